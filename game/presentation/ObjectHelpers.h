#pragma once
// One-shot helpers on scene objects: start a particle effect, hide the object from a control,
// keep a waypoint marker out of sight.
#include "engine/core/Engine.h"

// Plays the particle system on its object whenever the object is shown.
class playthis : public engine::Behaviour {
public:
    HG_COMPONENT(playthis)
    static void describe(engine::Operations<playthis>&) {}
    void onEnable() override;
};

// A control's way of hiding the object it sits on.
class parentdisbale : public engine::Behaviour {
public:
    HG_COMPONENT(parentdisbale)
    static void describe(engine::Operations<parentdisbale>& ops) {
        ops.operation("DisableParent", &parentdisbale::DisableParent);
    }
    void DisableParent() { gameObject().setActive(false); }
};

// A route point: its marker mesh is for laying the route out, not for play.
class Waypoint : public engine::Behaviour {
public:
    HG_COMPONENT(Waypoint)
    static void describe(engine::Operations<Waypoint>&) {}
    void start() override;
};
