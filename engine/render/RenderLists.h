#pragma once
// The components a frame draws from: renderers, particle systems, static batches, lights and
// cameras join their world's lists when they are switched on and leave when they are switched off
// (or their object is hidden or destroyed), as colliders join the physics world. The renderer reads
// these short lists instead of walking every object for every camera.
#include "engine/core/World.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class StaticBatch;

// Members in no set order; each is in at most once.
template <class T> class Registered {
public:
    void add(T* c) {
        if (index_.emplace(c, items_.size()).second) items_.push_back(c);
    }
    void remove(T* c) {
        auto it = index_.find(c);
        if (it == index_.end()) return;
        const size_t i = it->second;
        index_.erase(it);
        if (i + 1 != items_.size()) {
            items_[i] = items_.back();
            index_[items_[i]] = i;
        }
        items_.pop_back();
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
    std::unordered_map<T*, size_t> index_;
};

class RenderLists : public System {
public:
    Registered<MeshRenderer> meshRenderers;
    Registered<LineRenderer> lineRenderers;
    Registered<ParticleSystem> particleSystems;
    Registered<StaticBatch> staticBatches;
    Registered<Light> lights;
    Registered<Camera> cameras;
    uint64_t cameraSwitches = 0; // cameras switched on so far: equal depths draw in that order

    // Joins `c` to its world's list, or leaves it (a world being torn down keeps no lists).
    template <class T> static RenderLists& join(T& c, Registered<T> RenderLists::*list) {
        auto& lists = c.gameObject().world().template system<RenderLists>();
        (lists.*list).add(&c);
        return lists;
    }
    template <class T> static void leave(T& c, Registered<T> RenderLists::*list) {
        if (auto* l = c.gameObject().world().template findSystem<RenderLists>()) (l->*list).remove(&c);
    }
};

} // namespace engine
