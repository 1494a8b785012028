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

    // Set when a component is marked dying; a dying component never joins a hook list again, so
    // the lists need a sweep only after a component died, not at the end of every frame.
    bool componentsDying = false;
    // Forgets components that are about to be freed.
    void dropDyingComponents() {
        if (!componentsDying) return;
        componentsDying = false;
        auto dying = [](Component* c) { return c->dying_; };
        for (auto* list : {&updates, &fixedUpdates, &lateUpdates, &guis, &pendingStarts})
            std::erase_if(*list, dying);
    }

    std::vector<std::unique_ptr<RoutineTask>> tasks;
    // Ended tasks still in the list: the list is swept only when there are some.
    unsigned endedTasks = 0;
    // Set whenever a task may wait for a physics step; the physics phase skips the list while
    // none does (most routines wait for time or frames).
    bool fixedWaits = false;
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
    // Set when a call was cancelled or ran its only time: the list is swept only then. A call
    // whose owner went was cancelled as it went.
    bool delayedSpent = false;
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
    std::vector<std::unique_ptr<GameObject>> spareGraveyard; // keeps its room between batches
    int batchDepth = 0;
    void beginBatch() { ++batchDepth; }
    void endBatch() {
        if (--batchDepth > 0) return;
        dropDyingComponents();
        if (graveyard.empty()) return;
        auto freed = std::move(graveyard);
        graveyard = std::move(spareGraveyard);
        graveyard.clear();
        freed.clear();
        spareGraveyard = std::move(freed);
    }

    // Lists of an object and everything below it, lent while objects are torn down (a callback
    // may tear down others meanwhile), so a destroy does not allocate its lists anew.
    std::vector<std::unique_ptr<std::vector<GameObject*>>> trees;
    size_t treesLent = 0;
    struct LentTree {
        Impl& impl;
        std::vector<GameObject*>& list;
        explicit LentTree(Impl& m) : impl(m), list(m.lendTree()) {}
        ~LentTree() { --impl.treesLent; }
        LentTree(const LentTree&) = delete;
        LentTree& operator=(const LentTree&) = delete;
    };
    std::vector<GameObject*>& lendTree() {
        if (treesLent == trees.size()) trees.push_back(std::make_unique<std::vector<GameObject*>>());
        auto& list = *trees[treesLent++];
        list.clear();
        return list;
    }

    std::vector<Ref<GameObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;

    std::vector<AsyncOperationPtr> sceneOps;

    int buildDepth = 0;
    std::vector<Ref<GameObject>> pendingBuilt;
    unsigned long long buildMarks = 0;

    std::unordered_map<uint64_t, GameObject*> byId;

    // Components by type, for the types someone has searched for (see componentsOfType).
    std::unordered_map<const TypeInfo*, std::vector<Ref<Component>>> byType;

    // Objects by tag ("Untagged" left out: nearly everything carries it). Tag searches run
    // every frame for targets, so they read this instead of walking every object.
    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Tagged {
        std::vector<GameObject*> objects;
        // Those a walk over the loaded scenes meets, in the order it meets them, active or not;
        // kept until layoutVersion moves on.
        std::vector<GameObject*> inWalkOrder;
        unsigned long long orderedAt = 0;
    };
    std::unordered_map<std::string, Tagged, TagHash, std::equal_to<>> byTag;
    // Counts changes to what decides the walk order of tagged objects: child lists, scene roots,
    // the scenes themselves and who carries a tag. Starts above every orderedAt.
    unsigned long long layoutVersion = 1;
    // Scratch for ordering tagged objects: their paths end to end, and where each one's lies.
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
        ++layoutVersion;
        std::erase(it->second.objects, go);
        if (it->second.objects.empty()) byTag.erase(it);
    }
};

} // namespace engine
