#pragma once
// The level buttons: passed levels in Red, the chosen level in Green with its marker and running
// animator. Picking an unlocked level makes it the level to play and moves the menu on to its
// next panel; a locked level changes nothing but the mode.
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"

#include <vector>

class LevelButtonSelect : public engine::Behaviour {
public:
    HG_COMPONENT(LevelButtonSelect)
    using Buttons = std::vector<engine::Ref<engine::GameObject>>;
    static constexpr size_t kDefaultButtons = 30;

    static inline engine::Ref<LevelButtonSelect> Instance;

    // The button of level n sits at n - 1.
    HG_FIELD(Buttons, Levels, kDefaultButtons);
    HG_FIELD(engine::Color, Red, 0.85f, 0.22f, 0.18f, 1.f);
    HG_FIELD(engine::Color, Green, 0.25f, 0.80f, 0.30f, 1.f);

    static void describe(engine::Operations<LevelButtonSelect>& ops);

    void start() override;
    void onDestroy() override;

    void SetLevelScreen();
    void SelectLevel(int num);

private:
    // A button's look: colour, label colour, animator and marker.
    void paint(engine::GameObject& button, engine::Color colour, bool current);
    engine::GameObject* button(int level) const;
};
