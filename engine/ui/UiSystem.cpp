/*
 * Turns touches and the mouse into pointer events on game objects. Each frame routeInput feeds
 * pointerDown, pointerMove and pointerUp; a press raycasts the sorted draw list, walks up from the
 * graphic it hits to find the handlers, and remembers them in pointers_ until the release.
 * Handlers may destroy objects or press and release pointers themselves, so objects are held as
 * Refs and a Pointer is looked up again by id after an event has been sent.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"

#include <algorithm>

namespace engine {
namespace {

// Where an object sits in the drawing order: scene, root, then sibling indices down to it.
std::vector<int> orderKey(const GameObject& go) {
    // Collected from the object up to its root, then reversed. The second child of the first child
    // of the third root in the first scene gets {0, 2, 0, 1}. Its parent's key {0, 2, 0} is a
    // prefix of that and compares less, which puts parents below their children.
    std::vector<int> key;
    const Transform* t = &go.transform();
    for (; t->parent(); t = t->parent())
        key.push_back(int(t->siblingIndex()));
    const GameObject& root = t->gameObject();
    const auto& scenes = go.world().scenes();
    int sceneOrder = 0, rootIndex = 0;
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].handle == root.sceneHandle()) {
            sceneOrder = int(i);
            // A root missing from its scene's list gets the list's size as its index, so it sorts
            // after the listed roots.
            auto it = std::find(scenes[i].roots.begin(), scenes[i].roots.end(), &root);
            rootIndex = int(it - scenes[i].roots.begin());
        }
    key.push_back(rootIndex);
    key.push_back(sceneOrder);
    std::reverse(key.begin(), key.end());
    return key;
}

bool handles(const Component& c, uint32_t hook) {
    return (c.hooks() & hook) && c.isActiveAndEnabled() && !c.gameObject().destroyed();
}

} // namespace

GameObject* findPointerHandler(GameObject* from, uint32_t hook) {
    // Starts at the object itself. A null start skips the loop and gives null, so callers can pass
    // the result of a raycast that hit nothing.
    for (GameObject* g = from; g;
         g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        for (const auto& c : g->components())
            if (handles(*c, hook)) return g;
    return nullptr;
}

int sendPointerEvent(GameObject& go, uint32_t hook, const PointerEvent& e) {
    // The targets are gathered before any handler runs, because a handler may add or remove
    // components while the list is being walked. A component added meanwhile does not get this
    // event.
    std::vector<Ref<Component>> targets;
    for (const auto& c : go.components())
        if (handles(*c, hook)) targets.emplace_back(c.get());
    int n = 0;
    for (auto& r : targets) {
        Component* c = r.get();
        if (!c || !handles(*c, hook)) continue; // gone or switched off by an earlier handler
        ++n;
        // The cases match exact values, so hook must be a single Hook bit, not several combined.
        switch (hook) {
        case HookPointerDown:
            c->onPointerDown(e);
            break;
        case HookPointerUp:
            c->onPointerUp(e);
            break;
        case HookPointerClick:
            c->onPointerClick(e);
            break;
        case HookBeginDrag:
            c->onBeginDrag(e);
            break;
        case HookDrag:
            c->onDrag(e);
            break;
        case HookEndDrag:
            c->onEndDrag(e);
            break;
        default:
            break;
        }
    }
    return n;
}

std::vector<Graphic*> UiSystem::drawList() {
    // Dead references are dropped first, which is why r.get() can be used below without a null
    // check.
    std::erase_if(graphics_, [](const Ref<Graphic>& g) { return !g; });
    struct Entry {
        int sortOrder;
        std::vector<int> key;
        Graphic* g;
    };
    std::vector<Entry> entries;
    for (auto& r : graphics_) {
        Graphic* g = r.get();
        if (!g->visible()) continue;
        // The root canvas's sort order counts, not that of a nested canvas.
        entries.push_back({g->canvas()->rootCanvas().sortOrder, orderKey(g->gameObject()), g});
    }
    // Sort order decides first, then the hierarchy key. Graphics on the same object have equal
    // keys, and the stable sort leaves those in the order they were added.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.key < b.key;
    });
    std::vector<Graphic*> out;
    out.reserve(entries.size());
    for (auto& e : entries)
        out.push_back(e.g);
    return out;
}

Graphic* UiSystem::raycast(Vector2 screen) {
    auto list = drawList();
    // Walks from the top down, so the first match is the graphic drawn last. The list is rebuilt
    // and sorted for each call.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->containsScreenPoint(screen)) return *it;
    return nullptr;
}

UiSystem::Pointer* UiSystem::find(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

bool UiSystem::pointerHeld(int pointerId) const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [&](const Pointer& p) { return p.id == pointerId; });
}

void UiSystem::pointerDown(int id, Vector2 screen) {
    if (find(id)) pointerUp(id, screen); // a lost release: end the old press first
    Pointer p;
    p.id = id;
    p.pressPosition = p.position = screen;
    Graphic* hit = raycast(screen);
    GameObject* over = hit ? &hit->gameObject() : nullptr;
    GameObject* down = findPointerHandler(over, HookPointerDown);
    // An object with only a click handler still becomes the press target, so the release can be
    // compared with it; it gets no down event.
    p.press = down ? down : findPointerHandler(over, HookPointerClick);
    p.drag = findPointerHandler(over, HookDrag);
    // Stored before the event goes out, so a down handler that asks about this pointer or releases
    // it finds it.
    pointers_.push_back(p);
    if (down) {
        PointerEvent e{id, screen, {}, screen, false, down};
        sendPointerEvent(*down, HookPointerDown, e);
    }
}

void UiSystem::pointerMove(int id, Vector2 screen) {
    Pointer* p = find(id);
    if (!p) return;
    Vector2 delta = screen - p->position;
    p->position = screen;
    if (delta == Vector2{}) return;
    // Measured from the press, not from the last move: pressed at x = 100, a move to 106 does
    // nothing and a further move to 111 starts the drag, with a delta of 5. When one object took
    // both the press and the drag, as a slider does, it keeps the press and gets its up event at
    // the release.
    if (!p->dragging && p->drag && distance(screen, p->pressPosition) >= kDragThreshold) {
        p->dragging = true;
        // Copied because a handler may add or erase pointers, which can leave p dangling.
        Ref<GameObject> drag = p->drag;
        if (p->press != drag) {
            // The drag takes over: whatever took the press lets go without a click.
            if (auto* press = p->press.get()) {
                PointerEvent up{id, screen, delta, p->pressPosition, true, press};
                sendPointerEvent(*press, HookPointerUp, up);
            }
            p = find(id);
            if (!p) return;
            // With the press cleared, pointerUp does not send the same object a second up event.
            p->press.reset();
        }
        p->clickEligible = false;
        if (auto* d = drag.get()) {
            PointerEvent e{id, screen, delta, p->pressPosition, true, d};
            sendPointerEvent(*d, HookBeginDrag, e);
        }
        p = find(id);
        if (!p) return;
    }
    // The move that begins the drag also gets here, so a begin is followed by a first drag event
    // at once.
    if (p->dragging)
        if (auto* d = p->drag.get()) {
            PointerEvent e{id, screen, delta, p->pressPosition, true, d};
            sendPointerEvent(*d, HookDrag, e);
        }
}

void UiSystem::pointerUp(int id, Vector2 screen, bool canceled) {
    if (!find(id)) return;
    // The last stretch is sent as a move first, so a drag ends at the release point and a jump
    // past the threshold still cancels the click.
    pointerMove(id, screen);
    Pointer* found = find(id);
    if (!found) return;
    // Copied and erased before the handlers run: they see the pointer as no longer held, and a
    // nested pointerUp for the same id returns at once. Events then go out in the order up, click,
    // end drag; a canceled pointer skips only the click.
    Pointer p = *found;
    std::erase_if(pointers_, [&](const Pointer& q) { return q.id == id; });

    if (auto* press = p.press.get()) {
        PointerEvent e{id, screen, {}, p.pressPosition, p.dragging, press};
        sendPointerEvent(*press, HookPointerUp, e);
        // A click needs the release over the same control that took the press.
        Graphic* hit = raycast(screen);
        GameObject* clickAt = findPointerHandler(hit ? &hit->gameObject() : nullptr, HookPointerClick);
        // The press is read again because its up handler may have destroyed it.
        if (!canceled && p.clickEligible && clickAt && clickAt == p.press.get())
            sendPointerEvent(*clickAt, HookPointerClick, e);
    }
    if (p.dragging)
        if (auto* d = p.drag.get()) {
            PointerEvent e{id, screen, {}, p.pressPosition, true, d};
            sendPointerEvent(*d, HookEndDrag, e);
        }
}

void UiSystem::routeInput() {
    const auto touches = Input::touches(); // handlers may feed input; work on a copy
    for (const auto& t : touches) {
        switch (t.phase) {
        case TouchPhase::Began:
            pointerDown(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
            pointerMove(t.fingerId, t.position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // A finger that was never seen going down began and ended between two frames. Ending
            // at x = 205 with a delta of 5, it is pressed at 200 and released at 205, so a quick
            // tap still clicks.
            if (!find(t.fingerId)) {
                if (t.phase == TouchPhase::Canceled) break;
                pointerDown(t.fingerId, t.position - t.deltaPosition); // down and up in one frame
            }
            pointerUp(t.fingerId, t.position, t.phase == TouchPhase::Canceled);
            break;
        case TouchPhase::Stationary:
            break;
        }
    }
    // The mouse counts as a pointer only while no finger is on the screen (a desktop has no touches).
    if (!touches.empty()) return;
    const Vector2 m = Input::mousePosition();
    if (Input::mouseButtonDown(0)) {
        pointerDown(-1, m);
        mouseDown_ = true;
    }
    if (mouseDown_) pointerMove(-1, m);
    // A release counts only if its press was taken here; one that began while a finger was on the
    // screen is ignored.
    if (Input::mouseButtonUp(0) && mouseDown_) {
        pointerUp(-1, m);
        mouseDown_ = Input::mouseButton(0) && find(-1);
    }
}

void UiSystem::beginFrame() {
    // Runs before the input is routed, so handlers are called with the new GUI frame already
    // begun.
    GUI::beginFrame();
    routeInput();
}

} // namespace engine
