#pragma once
// A game object: name, tag, layer, active flag, transform and components. Owned by its scene.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name, uint64_t id);
    ~GameObject() override;

    uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string n);
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer);
    // How many times any object, in any world, has moved to another layer: what keeps its own
    // copy of objects' layers (the physics queries') knows from it when to read them again.
    static uint64_t layerChanges() { return layerChanges_; }
    GameObject& tagged(std::string t) { return setTag(std::move(t)), *this; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    // The loaded scene this object belongs to (its handle, see World::scenes()).
    int sceneHandle() const { return scene_; }
    World& world() const { return *world_; }
    // Names from the root, joined by "/".
    std::string path() const;
    bool destroyed() const { return pendingDestroy_; }

    template <class T, class... A> T& add(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        attach(std::move(c), &engine::typeInfo<T>(), hookMaskOf<T>());
        return ref;
    }
    // The first live component that is a T. Scripts ask for the same few types every frame, so
    // each answer (a missing one too) is kept until the object's components change.
    template <class T> T* getComponent() const {
        const void* key = &lookupKey<T>;
        for (const auto& l : lookups_)
            if (l.key == key) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (const auto& c : components_)
            if (!c->dying_)
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found = t;
                    break;
                }
        if (lookups_.capacity() == 0) lookups_.reserve(4); // a new object is often asked for several
        lookups_.push_back({key, found});
        return found;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->dying_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : transform_.children())
            if (auto* t = ch->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : getComponents<T>())
            out.push_back(t);
        for (auto* ch : transform_.children())
            ch->gameObject().getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        getComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* getComponentInParent() const {
        for (const GameObject* g = this; g;
             g = g->transform_.parent() ? &g->transform_.parent()->gameObject() : nullptr)
            if (auto* t = g->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // By-name messages: every component of this object that has the operation gets it.
    // Returns how many received it.
    int sendMessage(std::string_view op, const Value& arg = {},
                    SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
    // The same for this object and every object below it.
    int broadcastMessage(std::string_view op, const Value& arg = {},
                         SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
    // The same for this object and every object above it.
    int sendMessageUpwards(std::string_view op, const Value& arg = {},
                           SendMessageOptions options = SendMessageOptions::DontRequireReceiver);

private:
    friend class World;
    friend class Transform;
    friend class Component;
    void attach(std::unique_ptr<Component> c, const TypeInfo* info, uint32_t hooks);
    // Called whenever a component joins, starts dying or leaves.
    void componentsChanged() { lookups_.clear(); }
    int deliver(std::string_view op, const Value& arg);
    void refreshActiveInHierarchy();

    World* world_;
    uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    static inline uint64_t layerChanges_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool constructing_ = false;        // built inside a template or scene builder, not yet woken
    unsigned long long buildMark_ = 0; // the last build that woke it, to tell its members apart
    int scene_ = -1;
    size_t slot_ = 0; // index in the world's object table
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;

    // One address per looked-up type.
    template <class T> static inline const char lookupKey = 0;
    struct Lookup {
        const void* key;
        void* found; // a T*, or null
    };
    mutable std::vector<Lookup> lookups_;
};

template <class T> T* Component::getComponent() const { return gameObject_->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return gameObject_->getComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::getComponentInParent() const {
    return gameObject_->getComponentInParent<T>();
}

} // namespace engine
