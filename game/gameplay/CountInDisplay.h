#pragma once
// The count-in over the road: 3, 2, 1 while the run waits for the player, GO once the car is
// theirs, gone when the run counts as started. It shows the gameplay controller's count-in and
// never changes its timing.
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/ui/Text.h"

class VX_PlayerHandler;

class CountInDisplay : public engine::Behaviour {
public:
    HG_COMPONENT(CountInDisplay)
    HG_FIELD(engine::Ref<engine::Text>, label);
    // Game seconds since the car spawned; below 0 while no count-in runs.
    HG_FIELD(float, elapsed, -1.f);

    static void describe(engine::Operations<CountInDisplay>&) {}

    void onEnable() override;
    void onDisable() override;
    void update() override;

    // What the count-in shows `seconds` into it: "3", "2", "1", "GO", or "" once it is over.
    static std::string shownAt(float seconds);

private:
    unsigned long long spawnedToken_ = 0;
};
