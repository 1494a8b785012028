/*
 * Dresses a car model once, on creation, for the scene it belongs to, then decides its shadow
 * again in each frame. awake finds the car's own scene by handle and derives the visible parts and
 * the scale from it, while update asks for the world's active scene, so the two can differ when
 * several scenes are loaded. LightsOn and LightsOff switch the fake light afterwards, which awake
 * leaves off.
 */
#include "game/menus/RemoveCarhairCrossInMainMenu.h"

#include "game/menus/VX_MainMenuHandler.h"

namespace {
constexpr const char* kWideCar = "Car4(Clone)"; // the widest body is shown a little smaller
constexpr float kMenuScale = 2.f, kMenuScaleWide = 1.5f;
constexpr float kRoadScale = 3.f, kRoadScaleWide = 1.1f;

// A reference that yields no object is skipped, so a car may lack some parts.
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* go = o.get()) go->setActive(on);
}

const engine::Scene* sceneOf(const engine::GameObject& go) {
    for (const auto& s : go.world().scenes())
        if (s.handle == go.sceneHandle()) return &s;
    return nullptr;
}
} // namespace

// The name must match exactly, clone suffix included: Car4(Clone) gets 1.5 here and 1.1 on the
// road, other names 2 and 3.
float RemoveCarhairCrossInMainMenu::menuScale(const std::string& carName) {
    return carName == kWideCar ? kMenuScaleWide : kMenuScale;
}
float RemoveCarhairCrossInMainMenu::roadScale(const std::string& carName) {
    return carName == kWideCar ? kRoadScaleWide : kRoadScale;
}

void RemoveCarhairCrossInMainMenu::describe(engine::Operations<RemoveCarhairCrossInMainMenu>& ops) {
    ops.computed("Instance", [](const RemoveCarhairCrossInMainMenu&) { return Instance; });
    ops.operation("LightsOn", &RemoveCarhairCrossInMainMenu::LightsOn)
        .operation("LightsOff", &RemoveCarhairCrossInMainMenu::LightsOff);
}

void RemoveCarhairCrossInMainMenu::awake() {
    Instance = this;
    const engine::Scene* scene = sceneOf(gameObject());
    const bool inMenu = scene && scene->name == kMenuScene;
    show(Headlight, inMenu);
    show(collider1, inMenu);
    show(FakeLight, false);
    show(Air, !inMenu);
    const std::string& name = gameObject().name();
    const float scale = inMenu ? menuScale(name) : roadScale(name);
    transform().setLocalScale({scale, scale, scale});
}

void RemoveCarhairCrossInMainMenu::update() {
    bool on = VX_MainMenuHandler::ShadowCheck;
    if (!on) {
        const engine::Scene* active = gameObject().world().activeScene();
        on = active && active->name == kShadowScene;
    }
    show(Shadow, on);
}

void RemoveCarhairCrossInMainMenu::onDestroy() {
    // A later car's awake may have taken Instance over, so only its current holder clears it.
    if (Instance.get() == this) Instance.reset();
}

void RemoveCarhairCrossInMainMenu::LightsOn() { show(FakeLight, true); }
void RemoveCarhairCrossInMainMenu::LightsOff() { show(FakeLight, false); }
