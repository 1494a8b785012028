#pragma once
// The running game: loaded scenes and their objects, the frame loop, time, routines, delayed
// calls and the engine systems (physics, input, audio, rendering) that hook into the loop.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

enum class LoadSceneMode { Single, Additive };

struct SceneInfo {
    std::string name;
    std::function<void()> build; // creates the scene's objects
};

struct Scene {
    int handle = -1;
    int buildIndex = -1;
    std::string name;
    bool loaded = false;
    std::vector<GameObject*> roots;
};

class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.f : 0.f; }
    int sceneIndex() const { return index_; }

private:
    friend class World;
    bool done_ = false;
    int index_ = -1;
    bool unload_ = false;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    long long requestedFrame_ = 0;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

// An engine service stepped by the frame loop. Every hook is optional.
class System {
public:
    virtual ~System() = default;
    virtual void beginFrame() {}       // 1: input events
    virtual void physicsStep(float) {} // 3: after fixedUpdate of every component
    virtual void afterUpdate() {}      // 4b: after update, before routines
    virtual void afterLateUpdate() {}  // 6b: audio, animation, particles
    virtual void render() {}           // 8: before onGUI
    virtual void afterGUI() {}         // 8b: after onGUI
    virtual void objectDestroyed(GameObject&) {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static World* currentOrNull();
    void makeCurrent();

    // Clock. The real clock reads the system's steady clock; a virtual clock advances by a set
    // frame time on each frame and never sleeps.
    void useRealClock();
    void useVirtualClock(double frameSeconds);
    double frameSeconds() const { return virtualFrame_; }
    bool virtualClock() const { return virtual_; }
    double realNow() const;

    // One frame of the loop.
    void frame();
    void frames(int n);
    // Frames until at least s seconds of game time have passed.
    void advance(double s);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    // Scenes.
    void setBuildTable(std::vector<SceneInfo> table);
    const std::vector<SceneInfo>& buildTable() const { return build_; }
    // Null (with a log line) for an index outside the build table.
    AsyncOperationPtr loadSceneAsync(int index, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperationPtr unloadSceneAsync(int index);
    // Loads at once (for start-up and tests): builds the scene inside the call.
    void loadSceneNow(int index, LoadSceneMode mode = LoadSceneMode::Single);
    const std::vector<Scene>& scenes() const { return scenes_; }
    const Scene* activeScene() const;
    int activeSceneIndex() const;
    bool isSceneLoaded(int index) const;
    const Scene* sceneByHandle(int handle) const;
    Event<const Scene&, LoadSceneMode> sceneLoaded;
    static constexpr int kDontDestroyHandle = 0;

    // Objects.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    GameObject& instantiate(const Template& t, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    GameObject& instantiate(const Template& t, Transform* parent = nullptr);
    void destroy(GameObject* go, float delay = 0.f);
    void destroy(Component* c, float delay = 0.f);
    void dontDestroyOnLoad(GameObject& go);
    GameObject* findById(uint64_t id) const;
    size_t objectCount() const { return objects_.size(); }

    // Finding, in loaded scenes (don't-destroy objects included).
    GameObject* find(std::string_view nameOrPath, bool includeInactive = false) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    // The same into a list kept by the caller, for searches made every frame.
    void findGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        forEachObject([&](GameObject& g) {
            if (found || (!includeInactive && !g.activeInHierarchy())) return;
            found = g.getComponent<T>();
        });
        return found;
    }
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachObject([&](GameObject& g) {
            if (!includeInactive && !g.activeInHierarchy()) return;
            for (auto* c : g.getComponents<T>())
                out.push_back(c);
        });
        return out;
    }
    // Every live component that is a `type` or made from one, on active and inactive objects
    // alike, woken or not, in no set order. The world keeps the list from the first search on,
    // so a search made several times a second walks no objects.
    std::vector<Component*> componentsOfType(const TypeInfo& type) const;
    template <class T> std::vector<T*> componentsOfType() const {
        std::vector<T*> out;
        for (Component* c : componentsOfType(engine::typeInfo<T>()))
            out.push_back(static_cast<T*>(c));
        return out;
    }
    // Every loaded object, depth first, scenes in load order (don't-destroy scene first).
    void forEachObject(const std::function<void(GameObject&)>& fn) const;

    // Systems, created on first use.
    // A system is looked up many times a frame (every ray and overlap asks for the physics): by a
    // slot its type draws once, not by hashing the type's name.
    template <class S> S& system() {
        const size_t slot = systemSlot<S>();
        if (slot < systemSlots_.size() && systemSlots_[slot]) return static_cast<S&>(*systemSlots_[slot]);
        auto s = std::make_unique<S>();
        S& ref = *s;
        systems_.emplace(std::type_index(typeid(S)), std::move(s));
        systemOrder_.push_back(&ref);
        if (slot >= systemSlots_.size()) systemSlots_.resize(slot + 1, nullptr);
        systemSlots_[slot] = &ref;
        return ref;
    }
    template <class S> S* findSystem() const {
        const size_t slot = systemSlot<S>();
        return slot < systemSlots_.size() ? static_cast<S*>(systemSlots_[slot]) : nullptr;
    }

    // Routines and delayed calls (used through Component).
    RoutineId startRoutine(Component& owner, Routine r);
    void stopRoutine(Component& owner, RoutineId id);
    void stopRoutines(Component& owner);
    size_t routineCount() const;
    void invoke(Component& owner, std::string_view op, float delay, float interval);
    void cancelInvoke(Component& owner, std::string_view op);
    bool isInvoking(const Component& owner, std::string_view op) const;
    // Runs fn after `delay` seconds of game time unless the owner is gone by then.
    void after(float delay, std::function<void()> fn);

    // Building: objects created between begin and end wake together when the outermost build ends.
    void beginBuild();
    void endBuild();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    struct Impl;
    std::unique_ptr<Impl> impl_;

    void registerComponent(Component& c);
    void retag(GameObject& go, std::string tag);
    // Tagged objects a walk over the loaded scenes would meet, in the order it meets them.
    void tagged(std::string_view tag, bool firstOnly, std::vector<GameObject*>& out) const;
    void orderTagged(const std::vector<GameObject*>& objects, std::vector<GameObject*>& out) const;
    // Child lists, scene roots or the scenes changed: tagged objects may meet a walk in another order.
    void layoutChanged();
    void syncObject(GameObject& go);
    void syncTree(GameObject& go);
    void syncComponent(Component& c);
    void runPendingStarts();
    void runHook(uint32_t hook);
    void fixedStep();
    void runRoutines(bool fixedPhase);
    void runDelayed();
    void processSceneOps();
    void destroyNow(GameObject& go);
    void teardown(GameObject& go);
    void endOfFrameDestroy();
    void attachToScene(GameObject& go, int handle);
    void detachFromScene(GameObject& go);
    void setObjectScene(GameObject& go, int handle);
    int creationScene() const;
    Scene* sceneByHandleMut(int handle);
    void unloadSceneNow(int handle);
    AsyncOperationPtr queueSceneOp(int index, LoadSceneMode mode, bool unload);
    bool inBuildTable(int index) const;
    void stopTasks(Component& owner, unsigned long long id);
    void buildScene(int index, LoadSceneMode mode);

    TimeState time_;
    bool virtual_ = true;
    double virtualFrame_ = 1.0 / 60.0;
    double virtualNow_ = 0.0;
    double lastReal_ = 0.0;
    double clockOrigin_ = 0.0;
    double fixedAccumulator_ = 0.0;

    std::vector<SceneInfo> build_;
    std::vector<Scene> scenes_;
    int activeHandle_ = -1;
    int nextSceneHandle_ = 1;
    int buildingScene_ = -1;

    std::vector<std::unique_ptr<GameObject>> objects_;
    uint64_t nextId_ = 1;

    std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
    std::vector<System*> systemOrder_;
    std::vector<System*> systemSlots_; // by the slot of each system's type
    static size_t nextSystemSlot();
    template <class S> static size_t systemSlot() {
        static const size_t slot = nextSystemSlot();
        return slot;
    }
};

// Free functions over the current world, as game code uses them.
GameObject& createObject(std::string name, Transform* parent = nullptr);
GameObject& instantiate(const Template& t, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject& instantiate(const Template& t, Transform* parent = nullptr);
void destroy(GameObject* go, float delay = 0.f);
void destroy(Component* c, float delay = 0.f);
inline void destroy(GameObject& go, float delay = 0.f) { destroy(&go, delay); }
void dontDestroyOnLoad(GameObject& go);
GameObject* find(std::string_view nameOrPath);
GameObject* findWithTag(std::string_view tag);
std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
void findGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);
template <class T> T* findObjectOfType(bool includeInactive = false) {
    return World::current().findObjectOfType<T>(includeInactive);
}
template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) {
    return World::current().findObjectsOfType<T>(includeInactive);
}
AsyncOperationPtr loadSceneAsync(int index, LoadSceneMode mode = LoadSceneMode::Single);
AsyncOperationPtr unloadSceneAsync(int index);
int activeSceneIndex();

} // namespace engine
