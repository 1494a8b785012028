#pragma once
// The lock over the level buttons the player has not reached: each button's third child shows
// while its level is above the highest unlocked one. Repaints only when that level changes.
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"

class LevelButtonSelect;

class LevelLocks : public engine::Behaviour {
public:
    HG_COMPONENT(LevelLocks)
    HG_FIELD(engine::Ref<LevelButtonSelect>, levels);

    static void describe(engine::Operations<LevelLocks>&) {}

    void update() override;

private:
    int shownFor_ = -1;
};
