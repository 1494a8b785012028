#pragma once
// The level-fail panel: the level lost and the next one, and the small payout of a lost run; the
// skip-level button plays a rewarded video.
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

class LevelFailPanel : public engine::Behaviour {
public:
    HG_COMPONENT(LevelFailPanel)
    HG_FIELD(float, TotalFreecash, 0.f); // grows only through SaveFreeCash
    HG_FIELD(int, totalcash, 0);
    HG_FIELD(engine::Ref<engine::Text>, Total_Cash);
    HG_FIELD(engine::Ref<engine::Text>, Free_Cash);
    HG_FIELD(engine::Ref<engine::Text>, Current_Level);
    HG_FIELD(engine::Ref<engine::Text>, Next_Level);

    static inline engine::Ref<LevelFailPanel> Instance;

    static void describe(engine::Operations<LevelFailPanel>& ops);

    void start() override { Instance = this; }

    void DisplayLevel();
    void NextLevel1();
    void SaveFreeCash(float cash) { TotalFreecash += cash; }
    float SaveFreeCash() const { return TotalFreecash; }
};
