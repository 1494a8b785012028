/*
 * Picks one theme from the saved level and the infinite flag, then makes the scene match it.
 * SkyChange gets the theme from themeFor and walks a table of the four roots, destroying the
 * others and switching on the kept one with its look and sky. A destroyed root does not come back
 * on a later call.
 */
#include "game/world/ChangeSky.h"

#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSettings.h"
#include "game/shell/SavedState.h"
#include "game/world/EnvironmentLook.h"

ChangeSky::Theme ChangeSky::themeFor(int level, bool infinite) {
    // Tested before the level, so an infinite run gets green even when the saved level is 0.
    if (infinite) return Theme::Green;
    if (level < 1 || level > 60) return Theme::None;
    switch (level % 4) {
    case 1:
        return Theme::Green;
    case 2:
        return Theme::Jungle;
    case 3:
        return Theme::Desert;
    // Remainder 0 lands here: 60 % 4 is 0, while 7 % 4 is 3 and gives desert.
    default:
        return Theme::City;
    }
}

void ChangeSky::start() { Instance = this; }

void ChangeSky::SkyChange() {
    const bool infinite = engine::Prefs::getInt(SavedState::Infinite) != 0;
    const Theme theme = themeFor(engine::Prefs::getInt(SavedState::Currentlevel), infinite);
    // None matches no table entry, so without this return the loop would destroy all four roots.
    if (theme == Theme::None) return;

    struct Entry {
        Theme theme;
        engine::GameObject* root;
        const engine::MaterialPtr* sky;
    };
    const Entry entries[] = {{Theme::Green, Greenenv.get(), &GreenenvM},
                             {Theme::Jungle, Jungle.get(), &JungleM},
                             {Theme::Desert, Desert.get(), &DesertM},
                             {Theme::City, City.get(), &CityM}};
    for (const auto& e : entries) {
        if (e.theme != theme) {
            if (e.root) engine::destroy(e.root);
            continue;
        }
        if (e.root) {
            e.root->setActive(true);
            if (auto* look = e.root->getComponent<EnvironmentLook>()) look->Apply();
        }
        engine::RenderSettings::skybox = *e.sky;
    }
    if (theme == Theme::Green || theme == Theme::Jungle)
        if (auto* light = GreenenvLight.get()) light->setActive(true);
}
