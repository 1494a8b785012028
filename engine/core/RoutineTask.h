#pragma once
// The frame loop's record of one started routine (engine-internal).
#include "engine/core/Routine.h"

namespace engine {

class Component;

struct RoutineTask {
    unsigned long long id = 0;
    Component* owner = nullptr;
    Routine::Handle leaf; // the innermost routine, the one that is waiting
    RoutineWait wait;
    bool running = false;
    bool cancelled = false;
    bool done = false;
    bool failed = false;
    // The world's count of ended tasks not yet swept from its list.
    unsigned* ended = nullptr;

    // Destroys every frame from the waiting routine up to the outermost one.
    void destroyChain() {
        Routine::Handle h = leaf;
        leaf = {};
        while (h) {
            Routine::Handle p = h.promise().parent;
            h.destroy();
            h = p;
        }
        if (!done && ended) ++*ended;
        done = true;
    }
};

} // namespace engine
