#pragma once
// The 3D arrow above the player's car that points at the level's target, on the levels that have
// one (2, 9, 15, 21 and 27); on every other level it hides itself.
#include "engine/core/Engine.h"

#include <array>

class TargetIndicator : public engine::Behaviour {
public:
    HG_COMPONENT(TargetIndicator)
    static constexpr std::array<int, 5> kTargetLevels{2, 9, 15, 21, 27};
    static constexpr float kAhead = 6.f;

    HG_FIELD(engine::Ref<engine::Transform>, target);
    HG_FIELD(engine::Ref<engine::Transform>, relativePositionObj);
    HG_FIELD(float, height, 0.f);

    // The arrow of the loaded scenes, found on first use.
    static TargetIndicator* Instance();

    static void describe(engine::Operations<TargetIndicator>& ops);

    // The car is made at the run start, after the scene: the arrow takes it from its spawn report.
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    void onDestroy() override;
    void InitData(engine::Transform* playerTransform);
    void DisableArrow();

private:
    static inline engine::Ref<TargetIndicator> instance_;
    unsigned long long spawned_ = 0;
};
