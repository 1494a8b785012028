#pragma once
// The level-complete panel: pays the level's cash, shows it and its double, offers the double for
// a rewarded video, and picks the rate-us or the star panel that comes before it.
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

class LevelCompletePanel : public engine::Behaviour {
public:
    HG_COMPONENT(LevelCompletePanel)
    HG_FIELD(int, TotalFreecash, 0); // bonus cash of this run, from the helicopter light
    HG_FIELD(int, totalcash, 0);     // paid by this panel in this run
    HG_FIELD(engine::Ref<engine::Text>, Total_Cash);
    HG_FIELD(engine::Ref<engine::Text>, Double_Cash);
    HG_FIELD(engine::Ref<engine::Text>, Free_Cash);
    HG_FIELD(engine::Ref<engine::GameObject>, BeforeReward);
    HG_FIELD(engine::Ref<engine::GameObject>, AfterReward);
    HG_FIELD(engine::Ref<engine::GameObject>, AfterRewardFailed);
    // The star panel; its first child is the star animation the level end waits for.
    HG_FIELD(engine::Ref<engine::GameObject>, Stars);
    HG_FIELD(engine::Ref<engine::GameObject>, Rateus);

    static inline engine::Ref<LevelCompletePanel> Instance;
    static constexpr int kLevelCash = 5000;

    static void describe(engine::Operations<LevelCompletePanel>& ops);

    void start() override { Instance = this; }

    void TotalCash();
    void DoubleCash();
    void Starss();
    void DoubCashInCurrency();
    void DoubleCashafterReward();
    void levelFailed();
};
