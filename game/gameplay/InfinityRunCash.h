#pragma once
// The cash of an infinity run: it grows for every second the player's car stays alive after the
// count-in, is kept in "InfinityRupees" for the end panel, and is banked into "Currency" once when
// the car is destroyed. Level runs leave it alone.
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"

class VX_PlayerHandler;

class InfinityRunCash : public engine::Behaviour {
public:
    HG_COMPONENT(InfinityRunCash)
    HG_FIELD(float, cashPerSecond, 80.f);
    HG_FIELD(float, earned, 0.f);
    HG_FIELD(bool, banked, false);

    static void describe(engine::Operations<InfinityRunCash>&) {}

    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

private:
    void bank();
    bool infinityRun() const;
    unsigned long long diedToken_ = 0;
};
