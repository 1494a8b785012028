/*
 * Empties the current world in two passes and then asks the application to quit. The name match is
 * exact, so an object called "Dis2" goes too.
 */
#pragma once
// Clears the scene of everything but the objects named "Dis", then quits.
#include "engine/core/Engine.h"
#include "engine/services/Application.h"

#include <vector>

class Destrall : public engine::Behaviour {
public:
    HG_COMPONENT(Destrall)
    static void describe(engine::Operations<Destrall>& ops) {
        ops.operation("DestroyAll", &Destrall::DestroyAll);
    }

    void DestroyAll() {
        // Collecting first keeps the destruction out of the forEachObject() walk, which would
        // otherwise have its objects destroyed while it visits them.
        std::vector<engine::GameObject*> doomed;
        engine::World::current().forEachObject([&](engine::GameObject& go) {
            if (go.name() != "Dis") doomed.push_back(&go);
        });
        for (auto* go : doomed)
            engine::destroy(go);
        engine::Application::quit();
    }
};
