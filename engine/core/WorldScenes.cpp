// The world's scenes: the build table, loads and unloads, the active scene.
#include "engine/core/World.h"
#include "engine/core/WorldImpl.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace engine {

// ---------------------------------------------------------------- scenes

void World::setBuildTable(std::vector<SceneInfo> table) { build_ = std::move(table); }

// The pointer aims into scenes_, so adding or erasing a scene can leave it dangling. Code that
// must outlive such a change keeps the handle and looks the scene up again.
Scene* World::sceneByHandleMut(int handle) {
    for (auto& s : scenes_)
        if (s.handle == handle) return &s;
    return nullptr;
}
const Scene* World::sceneByHandle(int handle) const {
    for (const auto& s : scenes_)
        if (s.handle == handle) return &s;
    return nullptr;
}

const Scene* World::activeScene() const { return sceneByHandle(activeHandle_); }
int World::activeSceneIndex() const {
    const Scene* s = activeScene();
    return s ? s->buildIndex : -1;
}
bool World::isSceneLoaded(int index) const {
    for (const auto& s : scenes_)
        if (s.handle != kDontDestroyHandle && s.buildIndex == index && s.loaded) return true;
    return false;
}

// A scene under construction wins over the active one, so objects made by an additive load's build
// function belong to the new scene even though the active scene has not changed.
int World::creationScene() const {
    if (buildingScene_ >= 0) return buildingScene_;
    if (activeHandle_ >= 0) return activeHandle_;
    return kDontDestroyHandle;
}

void World::attachToScene(GameObject& go, int handle) {
    Scene* s = sceneByHandleMut(handle);
    // An unknown handle falls back to the kDontDestroyHandle scene, which must be in scenes_
    // before anything is attached, as the result is used without a test.
    if (!s) s = sceneByHandleMut(kDontDestroyHandle);
    s->roots.push_back(&go);
    layoutChanged();
    // Takes s->handle, not the argument: after the fallback the two differ.
    setObjectScene(go, s->handle);
}

void World::detachFromScene(GameObject& go) {
    if (Scene* s = sceneByHandleMut(go.scene_)) std::erase(s->roots, &go);
    layoutChanged();
}

// Stamps the whole subtree. The roots list names just the top object, so descendants know their
// scene through this handle alone.
void World::setObjectScene(GameObject& go, int handle) {
    go.scene_ = handle;
    for (auto* c : go.transform_.children())
        setObjectScene(c->gameObject(), handle);
}

AsyncOperationPtr World::loadSceneAsync(int index, LoadSceneMode mode) {
    if (!inBuildTable(index)) return nullptr;
    return queueSceneOp(index, mode, false);
}

AsyncOperationPtr World::unloadSceneAsync(int index) {
    if (!isSceneLoaded(index)) {
        log("Scene with build index " + std::to_string(index) + " couldn't be unloaded: it is not loaded");
        return nullptr;
    }
    return queueSceneOp(index, LoadSceneMode::Single, true);
}

AsyncOperationPtr World::queueSceneOp(int index, LoadSceneMode mode, bool unload) {
    auto op = std::make_shared<AsyncOperation>();
    op->index_ = index;
    op->mode_ = mode;
    op->unload_ = unload;
    // processSceneOps() compares this frame number with the current one. The caller and the queue
    // share the operation, which is how the caller gets to see done_ change.
    op->requestedFrame_ = time_.frameCount;
    impl_->sceneOps.push_back(op);
    return op;
}

bool World::inBuildTable(int index) const {
    if (index >= 0 && index < int(build_.size())) return true;
    log("Scene with build index " + std::to_string(index) +
        " couldn't be loaded: it is not in the build table");
    return false;
}

void World::buildScene(int index, LoadSceneMode mode) {
    Scene s;
    s.handle = nextSceneHandle_++;
    s.buildIndex = index;
    s.name = build_[index].name;
    s.loaded = true;
    scenes_.push_back(s);
    layoutChanged();
    // Saved and put back rather than set to -1, so a build nested in another returns to the outer
    // scene.
    int prev = buildingScene_;
    buildingScene_ = s.handle;
    if (mode == LoadSceneMode::Single) {
        activeHandle_ = s.handle;
        time_.levelLoadTime = time_.time;
    }
    beginBuild();
    if (build_[index].build) build_[index].build();
    // Restored before endBuild(), so from there on creationScene() no longer names this scene on
    // account of the build; after an additive load it gives the active scene again.
    buildingScene_ = prev;
    endBuild();
    // The local s is a copy made before the build and has no roots. Listeners get the live entry,
    // if the build left it in place.
    if (const Scene* built = sceneByHandle(s.handle)) sceneLoaded.raise(*built, mode);
}

void World::unloadSceneNow(int handle) {
    Scene* s = sceneByHandleMut(handle);
    if (!s || handle == kDontDestroyHandle) return;
    // Works on a copy, because destroying objects can change the scene's own list. The alive()
    // test covers a root that went down with an earlier one.
    auto roots = s->roots;
    impl_->beginBatch();
    for (auto* r : roots)
        if (r->alive()) destroyNow(*r);
    impl_->endBatch();
    std::erase_if(scenes_, [handle](const Scene& sc) { return sc.handle == handle; });
    layoutChanged();
    // The first remaining loaded scene in scenes_ order takes over. With none left the handle
    // stays -1 until buildScene() sets it.
    if (activeHandle_ == handle) {
        activeHandle_ = -1;
        for (const auto& sc : scenes_)
            if (sc.handle != kDontDestroyHandle && sc.loaded) {
                activeHandle_ = sc.handle;
                break;
            }
    }
}

void World::loadSceneNow(int index, LoadSceneMode mode) {
    // Checked before anything is unloaded, so a bad index leaves the current scenes standing.
    if (!inBuildTable(index)) return;
    if (mode == LoadSceneMode::Single) {
        // Handles are gathered first because unloadSceneNow() erases from scenes_, which would
        // break a loop over it.
        std::vector<int> handles;
        for (const auto& sc : scenes_)
            if (sc.handle != kDontDestroyHandle) handles.push_back(sc.handle);
        for (int h : handles)
            unloadSceneNow(h);
    }
    buildScene(index, mode);
}

void World::processSceneOps() {
    // The queue is moved out so that requests made by code running below land in the emptied
    // member, not in the list being walked. A request from frame 10 is put back while frameCount
    // is 10 and runs at 11.
    auto ops = std::move(impl_->sceneOps);
    impl_->sceneOps.clear();
    for (auto& op : ops) {
        // A request made during this frame completes on the next one, so no caller ever sees
        // its load finish in the frame that asked for it.
        if (op->requestedFrame_ >= time_.frameCount) {
            impl_->sceneOps.push_back(op);
            continue;
        }
        if (op->unload_) {
            // The last scene stays: there must always be one to put new objects in.
            int loadedCount = 0, handle = -1;
            for (const auto& sc : scenes_) {
                if (sc.handle == kDontDestroyHandle) continue;
                ++loadedCount;
                // If the same build index is loaded twice, the earliest entry is the one unloaded.
                if (handle < 0 && sc.buildIndex == op->index_) handle = sc.handle;
            }
            if (handle >= 0 && loadedCount > 1)
                unloadSceneNow(handle);
            else if (handle >= 0)
                log("Unloading the last loaded scene is not supported");
        } else {
            loadSceneNow(op->index_, op->mode_);
        }
        // Set for a refused unload too: it means the request was dealt with, not that it
        // succeeded.
        op->done_ = true;
    }
}

// ---------------------------------------------------------------- free functions

AsyncOperationPtr loadSceneAsync(int index, LoadSceneMode mode) {
    return World::current().loadSceneAsync(index, mode);
}
AsyncOperationPtr unloadSceneAsync(int index) { return World::current().unloadSceneAsync(index); }
int activeSceneIndex() { return World::current().activeSceneIndex(); }

} // namespace engine
