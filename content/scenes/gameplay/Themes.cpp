// The four environment themes of the run, each with its first scenery pieces, its sun, its air
// and its sound, and the night switch of its lights. The sky switch keeps the level's theme.
#include "content/templates/scenery/Themes.h"
#include "content/art/Palette.h"
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/sound/Ambience.h"
#include "content/templates/scenery/SceneryKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/world/ChangeBgSound.h"
#include "game/world/ChangeSky.h"
#include "game/world/EnvironmentLook.h"
#include "game/world/LevelBaseAudio.h"
#include "game/world/NightMode.h"

#include <vector>

namespace content::gameplay {
namespace {
using engine::Color;
using engine::Vector3;

struct Sky {
    // The three colours go to the sky material; the horizon is used a second time as the fog
    // colour, so changing it also changes the look of distant scenery.
    Color top, horizon, ground;
};
struct Sun {
    Color color;
    float intensity;
    // Euler angles in degrees, applied to the light's own object; a directional light takes only
    // its direction from them, so no position is needed.
    Vector3 euler;
};
struct Air {
    Color ambient;
    // Distances over which the fog thickens; each row keeps the start below the end, as in 120 to
    // 430 for the green country.
    float fogStart, fogEnd;
};
// A theme: its look, its sound, the first pieces of its scenery chains, and where the sky switch
// keeps its root and its sky.
struct ThemeLook {
    const char* name;
    Sky sky;
    Sun sun;
    Air air;
    // A function rather than a clip, as with the pieces below: the table is a namespace constant,
    // and nothing is made until the theme is built.
    engine::AudioClipPtr (*ambience)();
    std::vector<const engine::Template& (*)()> pieces;
    // Pointers to members let one loop fill a different pair of fields per row: with the City row,
    // `switcher.*look.root` is `switcher.City`.
    engine::Ref<engine::GameObject> ChangeSky::*root;
    engine::MaterialPtr ChangeSky::*skyMaterial;
};

// The values are matched to the fields by position, so a new field in the structs above has to be
// added at the same place in each row. The order of the rows is free, since the starting look is
// picked by field and not by index.
const ThemeLook kThemes[] = {
    {"Greenenv",
     {{0.3f, 0.55f, 0.9f, 1.f}, {0.8f, 0.88f, 0.95f, 1.f}, {0.36f, 0.58f, 0.25f, 1.f}},
     {{1.f, 0.96f, 0.88f, 1.f}, 1.1f, {50, -30, 0}},
     {{0.55f, 0.6f, 0.7f, 1.f}, 120.f, 430.f},
     sound::countryAmbience,
     {scenery::greenCountryPiece},
     &ChangeSky::Greenenv,
     &ChangeSky::GreenenvM},
    {"Jungle",
     {{0.35f, 0.55f, 0.7f, 1.f}, {0.72f, 0.8f, 0.74f, 1.f}, {0.2f, 0.4f, 0.17f, 1.f}},
     {{1.f, 0.95f, 0.8f, 1.f}, 1.f, {40, 20, 0}},
     {{0.45f, 0.55f, 0.45f, 1.f}, 60.f, 330.f},
     sound::jungleAmbience,
     {scenery::junglePiece},
     &ChangeSky::Jungle,
     &ChangeSky::JungleM},
    {"Desert",
     {{0.45f, 0.62f, 0.85f, 1.f}, {0.95f, 0.86f, 0.7f, 1.f}, {0.84f, 0.72f, 0.5f, 1.f}},
     {{1.f, 0.9f, 0.72f, 1.f}, 1.25f, {60, -60, 0}},
     {{0.7f, 0.62f, 0.52f, 1.f}, 40.f, 360.f},
     sound::desertAmbience,
     {scenery::desertRoadPiece, scenery::desertFarPiece},
     &ChangeSky::Desert,
     &ChangeSky::DesertM},
    {"City",
     {{0.42f, 0.5f, 0.62f, 1.f}, {0.74f, 0.76f, 0.8f, 1.f}, {0.36f, 0.37f, 0.39f, 1.f}},
     {{1.f, 0.93f, 0.85f, 1.f}, 0.95f, {35, 40, 0}},
     {{0.5f, 0.52f, 0.58f, 1.f}, 90.f, 450.f},
     sound::cityAmbience,
     {scenery::cityPiece},
     &ChangeSky::City,
     &ChangeSky::CityM},
};
constexpr float kAmbienceVolume = 0.35f;
const Color kMoon{0.55f, 0.62f, 0.85f, 1.f};

// Returns the object and not the light, because callers switch the whole object on or off.
engine::GameObject& directional(const std::string& name, engine::Transform& parent, Color color,
                                float intensity, Vector3 euler) {
    auto& go = engine::createObject(name, &parent);
    go.transform().setEulerAngles(euler);
    auto& light = go.add<engine::Light>();
    light.type = engine::LightType::Directional;
    light.color = color;
    light.intensity = intensity;
    return go;
}

// A theme's root with its sun, air, sound and night switch; the caller lays its scenery.
engine::GameObject& theme(const ThemeLook& look, engine::MaterialPtr& sky) {
    // Has two results: the root is returned, and the new sky material is written through the
    // reference into the caller's field.
    auto& root = engine::createObject(look.name);
    sky = engine::makeSkyMaterial(std::string(look.name) + "Sky", look.sky.top, look.sky.horizon,
                                  look.sky.ground);
    auto& air = root.add<EnvironmentLook>();
    // Fog in the horizon's colour makes far scenery fade into the sky without a visible edge.
    air.fogColor = look.sky.horizon;
    air.fogStart = look.air.fogStart;
    air.fogEnd = look.air.fogEnd;
    air.ambient = look.air.ambient;
    auto& sun = directional("Sun", root.transform(), look.sun.color, look.sun.intensity, look.sun.euler);
    auto& moon = directional("Moon", root.transform(), kMoon, 0.35f, {30, 150, 0});
    // Day is the starting state: the sun stays on and the moon off, in keeping with the two lists
    // given to the night switch.
    moon.setActive(false);
    auto& night = root.add<NightMode>();
    night.OnInNightMode = {&moon};
    night.OffInNightMode = {&sun};
    auto& sound = engine::createObject("Ambience", &root.transform()).add<engine::AudioSource>();
    sound.clip = look.ambience();
    sound.loop = true;
    sound.volume = kAmbienceVolume;
    return root;
}

void lay(const engine::Template& piece, engine::GameObject& themeRoot) {
    // As a child of the root, a piece is shown and hidden with its theme. Pieces of one theme
    // start at the same point, so the desert's road and far pieces lie together.
    engine::instantiate(piece, {scenery::kCopyX, 0.f, scenery::kFirstPieceStart},
                        EnvironmentRecreation::copyRotation(), &themeRoot.transform());
}

void levelAudio() {
    auto& go = engine::createObject("LevelBaseAudio");
    auto& choice = go.add<LevelBaseAudio>();
    auto& first = engine::createObject("Level1Background", &go.transform());
    auto& calm = first.add<engine::AudioSource>();
    calm.clip = sound::calmWind();
    calm.loop = true;
    calm.volume = kAmbienceVolume;
    // Both backgrounds start switched off, so neither is heard until one of the two objects is
    // activated.
    first.setActive(false);
    auto& other = engine::createObject("BackgroundSound", &go.transform());
    auto& bg = other.add<engine::AudioSource>();
    // No clip is set here; the two candidates are in the list on the same object.
    bg.loop = true;
    bg.volume = kAmbienceVolume;
    other.add<ChangeBgSound>().BgSound = {sound::roadRumble(), sound::calmWind()};
    other.setActive(false);
    choice.level1 = &first;
    choice.other_level = &other;
}
} // namespace

void buildThemes() {
    auto& switcher = engine::createObject("ChangeSky").add<ChangeSky>();

    for (const ThemeLook& look : kThemes) {
        // This has to run before the starting sky and air are set below, which read the fields it
        // fills.
        auto& root = theme(look, switcher.*look.skyMaterial);
        for (auto piece : look.pieces)
            lay(piece(), root);
        switcher.*look.root = &root;
    }

    // The soft fill light of the green lands, shown with the green and jungle themes.
    auto& fill = engine::createObject("GreenenvLight");
    directional("Fill", fill.transform(), {0.75f, 0.85f, 0.7f, 1.f}, 0.25f, {20, 160, 0});
    fill.setActive(false);
    switcher.GreenenvLight = &fill;

    // Until the run starts the scene shows the green country's sky and air.
    engine::RenderSettings::skybox = switcher.GreenenvM;
    switcher.Greenenv->getComponent<EnvironmentLook>()->Apply();
    levelAudio();
}

} // namespace content::gameplay
