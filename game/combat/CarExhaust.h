#pragma once
// An exhaust of the player's car: smoke while the engine runs, and while the nitro button is held
// boost-coloured flames with their roar, the car's boost air, and the wide camera view.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/vehicle/VehicleExhaust.h"
#include "game/combat/NosScript.h"

class CarExhaust : public engine::VehicleExhaust {
public:
    HG_COMPONENT(CarExhaust)
    static constexpr float kNormalView = 70.f, kNitroView = 90.f;

    HG_FIELD(engine::Ref<NosScript>, NosRun);
    HG_FIELD(engine::Ref<engine::ParticleSystem>, flame);
    HG_FIELD(engine::Ref<engine::ParticleSystem>, smoke);
    HG_FIELD(engine::Color, flameColor, 1.f, 0.55f, 0.15f, 1.f);
    HG_FIELD(engine::Color, boostFlameColor, 0.35f, 0.55f, 1.f, 1.f);
    HG_FIELD(engine::Ref<engine::AudioSource>, flameSound);

    static void describe(engine::Operations<CarExhaust>& ops) { ops.inherit<engine::VehicleExhaust>(); }

    void start() override;

protected:
    void exhaust(const State& s) override;
};
