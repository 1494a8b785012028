#pragma once
// The world's inner lists, shared by the files that make up World: the hook lists, routines,
// delayed calls, destruction queues, scene operations and the objects by id. Only engine/core
// includes this.
#include "engine/core/RoutineTask.h"
#include "engine/core/World.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct World::Impl {
    std::vector<Component*> updates, fixedUpdates, lateUpdates, guis;
    std::vector<Component*> pendingStarts;

    // Forgets components that are about to be freed.
    void dropDyingComponents() {
        auto dying = [](Component* c) { return c->dying_; };
        for (auto* list : {&updates, &fixedUpdates, &lateUpdates, &guis, &pendingStarts})
            std::erase_if(*list, dying);
    }

    std::vector<std::unique_ptr<RoutineTask>> tasks;
    unsigned long long nextTaskId = 1;
    int routineDepth = 0;

    struct Delayed {
        Ref<Component> owner;
        std::string op;
        double due = 0;
        float interval = -1.f;
        unsigned long long seq = 0;
        bool cancelled = false;
    };
    std::vector<Delayed> delayed;
    unsigned long long nextSeq = 1;

    struct After {
        double due;
        unsigned long long seq;
        std::function<void()> fn;
    };
    std::vector<After> afters;

    // Objects taken out of the world but not yet freed: the hook lists are swept of their
    // components once for a whole batch of destroys, not once per object.
    std::vector<std::unique_ptr<GameObject>> graveyard;
    int batchDepth = 0;
    void beginBatch() { ++batchDepth; }
    void endBatch() {
        if (--batchDepth > 0) return;
        dropDyingComponents();
        auto freed = std::move(graveyard);
        graveyard.clear();
    }

    std::vector<Ref<GameObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;

    std::vector<AsyncOperationPtr> sceneOps;

    int buildDepth = 0;
    std::vector<Ref<GameObject>> pendingBuilt;

    std::unordered_map<uint64_t, GameObject*> byId;

    // Components by type, for the types someone has searched for (see componentsOfType).
    std::unordered_map<const TypeInfo*, std::vector<Ref<Component>>> byType;

    // Objects by tag ("Untagged" left out: nearly everything carries it). Tag searches run
    // every frame for targets, so they read this instead of walking every object.
    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> byTag;
    // Scratch for tag searches: the objects' paths end to end, where each one's path lies in it,
    // and the answer of a search for the first one.
    struct TagKey {
        size_t begin, length;
        GameObject* object;
    };
    std::vector<size_t> tagKeys;
    std::vector<TagKey> tagFound;
    std::vector<GameObject*> tagFirst;
    void untag(GameObject* go, const std::string& tag) {
        auto it = byTag.find(tag);
        if (it == byTag.end()) return;
        std::erase(it->second, go);
        if (it->second.empty()) byTag.erase(it);
    }
};

} // namespace engine
