#pragma once
// What shows and hides with infinity mode, and the cash label of a run.
//
// ShowInInfinity and HideInInfinity switch their `target` every frame; they sit on an object that
// stays active, so a target they hid comes back as soon as the mode changes, without a reload.
// Without a target they switch their own object (which, once hidden, stays hidden).
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/shell/NumberFormat.h"
#include "game/shell/SavedState.h"
#include "game/world/AiCarEngine.h"

// The buttons that switch the infinity-only objects: "Infinity" 1 or 0.
class Infinity : public engine::Behaviour {
public:
    HG_COMPONENT(Infinity)
    static void describe(engine::Operations<Infinity>& ops) {
        ops.operation("infinityMode", &Infinity::infinityMode)
            .operation("UninfinityMode", &Infinity::UninfinityMode);
    }
    void infinityMode() { engine::Prefs::setInt(SavedState::Infinity, 1); }
    void UninfinityMode() { engine::Prefs::setInt(SavedState::Infinity, 0); }
};

namespace game {
// Shows `target` (or, without one, the switch's own object) as `on` says.
inline void switchShown(const engine::Ref<engine::GameObject>& target, engine::GameObject& own, bool on) {
    engine::GameObject* go = target ? target.get() : &own;
    if (go->activeSelf() != on) go->setActive(on);
}
} // namespace game

// Active exactly while the infinity-only objects are switched on ("Infinity" not 0).
class ShowInInfinity : public engine::Behaviour {
public:
    HG_COMPONENT(ShowInInfinity)
    HG_FIELD(engine::Ref<engine::GameObject>, target);
    static void describe(engine::Operations<ShowInInfinity>&) {}
    void update() override {
        game::switchShown(target, gameObject(), engine::Prefs::getInt(SavedState::Infinity) != 0);
    }
};

// Active exactly while the run is not an infinity run ("Infinite" not 1).
class HideInInfinity : public engine::Behaviour {
public:
    HG_COMPONENT(HideInInfinity)
    HG_FIELD(engine::Ref<engine::GameObject>, target);
    static void describe(engine::Operations<HideInInfinity>&) {}
    void update() override {
        game::switchShown(target, gameObject(), engine::Prefs::getInt(SavedState::Infinite) != 1);
    }
};

// The cash of the player, shown every frame.
class PlayModeCash : public engine::Behaviour {
public:
    HG_COMPONENT(PlayModeCash)
    static void describe(engine::Operations<PlayModeCash>&) {}
    void update() override {
        if (auto* t = getComponent<engine::Text>())
            t->text = game::formatN0(engine::Prefs::getInt(SavedState::Currency));
    }
};

// Holds a traffic car's engine for the infinity run's tuning; it changes nothing by itself.
class IncreaseAiSpeed : public engine::Behaviour {
public:
    HG_COMPONENT(IncreaseAiSpeed)
    HG_FIELD(engine::Ref<AiCarEngine>, aiCarEngine);
    static void describe(engine::Operations<IncreaseAiSpeed>&) {}
};
