#pragma once
// Carried by every car model so it looks right where it stands: in the main menu the headlights
// and the body collider are on and the car is shown large on the turntable; elsewhere the fake
// light and the air flow take over at road size. The shadow follows the garage view.
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"

#include <string>

class RemoveCarhairCrossInMainMenu : public engine::Behaviour {
public:
    HG_COMPONENT(RemoveCarhairCrossInMainMenu)
    static inline engine::Ref<RemoveCarhairCrossInMainMenu> Instance;

    HG_FIELD(engine::Ref<engine::GameObject>, Headlight);
    HG_FIELD(engine::Ref<engine::GameObject>, collider1);
    HG_FIELD(engine::Ref<engine::GameObject>, FakeLight);
    HG_FIELD(engine::Ref<engine::GameObject>, Air);
    HG_FIELD(engine::Ref<engine::GameObject>, Shadow);

    static constexpr const char* kMenuScene = "MainMenu";
    static constexpr const char* kShadowScene = "HighwarCarCreateScene";

    // The size a car is shown at in the menu and on the road, by its object's name.
    static float menuScale(const std::string& carName);
    static float roadScale(const std::string& carName);

    static void describe(engine::Operations<RemoveCarhairCrossInMainMenu>& ops);

    void awake() override;
    void update() override;
    void onDestroy() override;

    void LightsOn();
    void LightsOff();
};
