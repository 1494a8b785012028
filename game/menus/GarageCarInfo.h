#pragma once
// What the garage tells about the car on the turntable: its name, its top speed, handling and
// braking from the car list as bars, whether the player owns it and whether it is the one chosen.
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class GarageCarInfo : public engine::Behaviour {
public:
    HG_COMPONENT(GarageCarInfo)
    // The fastest car of the list fills the speed bar.
    static constexpr float kTopSpeed = 250.f;

    HG_FIELD(std::vector<std::string>, carNames);
    HG_FIELD(engine::Ref<engine::Text>, nameLabel);
    HG_FIELD(engine::Ref<engine::Text>, speedLabel);
    HG_FIELD(engine::Ref<engine::Image>, speedBar);
    HG_FIELD(engine::Ref<engine::Image>, handlingBar);
    HG_FIELD(engine::Ref<engine::Image>, brakingBar);
    HG_FIELD(engine::Ref<engine::GameObject>, lockedBadge);
    HG_FIELD(engine::Ref<engine::GameObject>, ownedBadge);
    // Shown while the car on the turntable is the one the next run takes.
    HG_FIELD(engine::Ref<engine::GameObject>, selectedBadge);
    // A run starts only with a car the player owns.
    HG_FIELD(engine::Ref<engine::Button>, playButton);

    static void describe(engine::Operations<GarageCarInfo>&) {}

    void update() override;
};
