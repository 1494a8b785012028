/*
 * Applies a game object's state changes, takes in its components and delivers messages by
 * operation name. Setters ignore a value that is already set; real changes go on to the world, the
 * parent transform or the layer counter. The message calls differ in which objects they pick, but
 * all hand over to deliver(), which counts the calls that succeed.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, uint64_t id)
    : world_(&world), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string n) {
    if (n == name_) return;
    name_ = std::move(n);
    // Paths through this object now lead elsewhere.
    if (Transform* p = transform_.parent()) p->childrenChanged();
}

void GameObject::setTag(std::string t) {
    // tag_ still holds the old tag when the world is called; nothing here assigns it.
    if (t != tag_) world_->retag(*this, std::move(t));
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log("A layer is 0 to 31; " + name_ + " was given " + std::to_string(layer));
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    ++layerChanges_;
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    bool was = activeInHierarchy_;
    refreshActiveInHierarchy();
    // Switching on a child of an inactive parent changes activeSelf_ only, so the world is not
    // called.
    if (was != activeInHierarchy_) world_->syncTree(*this);
}

void GameObject::refreshActiveInHierarchy() {
    Transform* p = transform_.parent();
    // Reads the parent's stored flag, so a parent must be refreshed before its children.
    activeInHierarchy_ = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    for (auto* c : transform_.children())
        c->gameObject().refreshActiveInHierarchy();
}

std::string GameObject::path() const {
    std::string p = name_;
    for (Transform* t = transform_.parent(); t; t = t->parent())
        p = t->gameObject().name() + "/" + p;
    return p;
}

void GameObject::attach(std::unique_ptr<Component> c, const TypeInfo* info, uint32_t hooks) {
    Component& ref = *c;
    ref.gameObject_ = this;
    ref.typeInfo_ = info;
    ref.hooks_ = hooks;
    // Room for a typical object's few components at once, not three growths.
    if (components_.capacity() == 0) components_.reserve(4);
    components_.push_back(std::move(c));
    // A stored null answer for this type must go before the world can run code that asks again.
    componentsChanged();
    world_->registerComponent(ref);
    world_->syncComponent(ref);
}

int GameObject::deliver(std::string_view op, const Value& arg) {
    std::vector<Component*> targets;
    // Collected first, since an operation may add components and reallocate components_.
    for (auto& c : components_)
        if (!c->dying_) targets.push_back(c.get());
    std::vector<Value> args;
    // The default `{}` has index 0 and sends no argument; an operation that takes one then fails
    // and is logged.
    if (arg.index() != 0) args.push_back(arg);
    int received = 0;
    for (Component* c : targets) {
        const OperationInfo* info = c->typeInfo().findOperation(op);
        if (!info) continue;
        std::optional<Dyn> result;
        std::string error;
        if (info->call(*c, args, result, error))
            ++received;
        else
            log("Failed to call " + c->typeInfo().name + "." + std::string(op) + " on " + name_ + ": " +
                error);
    }
    return received;
}

namespace {
// Zero also covers inactive objects and calls whose argument did not fit.
void noReceiver(std::string_view op, SendMessageOptions options, int received) {
    if (received == 0 && options == SendMessageOptions::RequireReceiver)
        log("SendMessage " + std::string(op) + " has no receiver!");
}
} // namespace

int GameObject::sendMessage(std::string_view op, const Value& arg, SendMessageOptions options) {
    int n = activeInHierarchy_ ? deliver(op, arg) : 0;
    noReceiver(op, options, n);
    return n;
}

int GameObject::broadcastMessage(std::string_view op, const Value& arg, SendMessageOptions options) {
    int n = 0;
    std::vector<GameObject*> all{this};
    // Loops by index because the list grows as it runs: this object, then its children, then
    // theirs.
    for (size_t i = 0; i < all.size(); ++i)
        for (auto* c : all[i]->transform_.children())
            all.push_back(&c->gameObject());
    std::vector<Ref<GameObject>> refs(all.begin(), all.end());
    // Tested again at its turn, since an earlier receiver may have destroyed or deactivated it.
    for (auto& r : refs)
        if (r && r->activeInHierarchy_) n += r->deliver(op, arg);
    noReceiver(op, options, n);
    return n;
}

int GameObject::sendMessageUpwards(std::string_view op, const Value& arg, SendMessageOptions options) {
    int n = 0;
    std::vector<Ref<GameObject>> refs;
    for (Transform* t = &transform_; t; t = t->parent())
        refs.emplace_back(&t->gameObject());
    // An inactive object is skipped, but active ones above it still receive.
    for (auto& r : refs)
        if (r && r->activeInHierarchy_) n += r->deliver(op, arg);
    noReceiver(op, options, n);
    return n;
}

} // namespace engine
