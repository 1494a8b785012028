#pragma once
// The infinity end panel: the cash the run earned, the same doubled, and the button that doubles
// it for a rewarded video. With `disable` set the button does nothing and the panel shows its
// paid state.
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/ui/Text.h"

class InfinityDoubleReward : public engine::Behaviour {
public:
    HG_COMPONENT(InfinityDoubleReward)
    static inline engine::Ref<InfinityDoubleReward> Instance;

    HG_FIELD(engine::Ref<engine::Text>, single);
    HG_FIELD(engine::Ref<engine::Text>, Double);
    HG_FIELD(engine::Ref<engine::GameObject>, Button);
    HG_FIELD(engine::Ref<engine::GameObject>, Cash1);
    HG_FIELD(engine::Ref<engine::GameObject>, Cash2);
    HG_FIELD(int, disable, 0);

    static void describe(engine::Operations<InfinityDoubleReward>& ops);

    void start() override;
    void update() override;
    void onDestroy() override;

    void InfinityDoubleRewards();

private:
    bool paidState_ = false; // the paid state credits the run's cash once, not every frame
};
