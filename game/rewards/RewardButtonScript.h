#pragma once
// The collect button of a reward panel: the collect sound plays and the panel closes 1.2 seconds
// later.
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"

class RewardButtonScript : public engine::Behaviour {
public:
    HG_COMPONENT(RewardButtonScript)
    static constexpr float kCloseSeconds = 1.2f;

    HG_FIELD(engine::Ref<engine::GameObject>, RewardUi);
    HG_FIELD(engine::Ref<engine::GameObject>, CollectButtonSound);

    static void describe(engine::Operations<RewardButtonScript>& ops);

    void RewardButtonPress();

private:
    engine::Routine closePanel();
    void setSound(bool on);
};
