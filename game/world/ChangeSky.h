#pragma once
// Keeps the environment theme of the level and removes the other three: green country for
// levels 1, 5, 9 ... 57 and for infinity runs, jungle for 2, 6 ... 58, desert for 3, 7 ... 59,
// city for 4, 8 ... 60. Each theme brings its sky; green and jungle share the green light set.
#include "engine/core/Engine.h"
#include "engine/render/Material.h"

class ChangeSky : public engine::Behaviour {
public:
    HG_COMPONENT(ChangeSky)
    static inline engine::Ref<ChangeSky> Instance;

    enum class Theme { None, Green, Jungle, Desert, City };

    HG_FIELD(engine::Ref<engine::GameObject>, Greenenv);
    HG_FIELD(engine::Ref<engine::GameObject>, Jungle);
    HG_FIELD(engine::Ref<engine::GameObject>, Desert);
    HG_FIELD(engine::Ref<engine::GameObject>, City);
    HG_FIELD(engine::Ref<engine::GameObject>, GreenenvLight);
    HG_FIELD(engine::MaterialPtr, GreenenvM);
    HG_FIELD(engine::MaterialPtr, JungleM);
    HG_FIELD(engine::MaterialPtr, DesertM);
    HG_FIELD(engine::MaterialPtr, CityM);

    static void describe(engine::Operations<ChangeSky>& ops) {
        ops.operation("SkyChange", &ChangeSky::SkyChange);
    }

    // The theme of a level, as the levels 1 to 60 are listed; None for any other level in level mode.
    static Theme themeFor(int level, bool infinite);

    void start() override;
    void SkyChange();
};
