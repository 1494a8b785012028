// Scene 0: the game manager, the ad settings and, for now, a simple menu with Play and Quit over
// a car on the road.
#include "content/scenes/Props.h"
#include "content/scenes/SceneBuilders.h"
#include "content/sound/Sounds.h"
#include "content/templates/Cars.h"
#include "content/ui/UiBuild.h"
#include "engine/audio/AudioSource.h"
#include "game/ads/InitializeAdsManager.h"
#include "game/menus/PlaceholderMenu.h"
#include "game/shell/GameManager.h"
#include "game/shell/Product.h"
#include "game/shell/exitfrom.h"

namespace content {
namespace {
// Test ids of both networks: production ids are set for a store build only.
constexpr bool kTestAds = true;
constexpr const char* kTestBanner = "test-banner";
constexpr const char* kTestRect = "test-rectangle";
constexpr const char* kTestInterstitial = "test-interstitial";
constexpr const char* kTestRewarded = "test-rewarded";
constexpr const char* kPartnerGameId = "highway-gunner-partner";
constexpr const char* kPartnerInterstitial = "Interstitial_Android";
constexpr const char* kPartnerRewarded = "Rewarded_Android";
// The top right corner belongs to the driving HUD's dashboard.
constexpr BannerPos kBannerPosition = BannerPos::Bottom;

const engine::Vector3 kShowcaseCar{0.f, 0.f, 12.f};
constexpr float kMusicVolume = 0.5f;
// Framed for a car at z 12; see the camera call below for how it follows the car.
const engine::Vector3 kMenuCamera{4.5f, 2.4f, 5.f};
const engine::Vector3 kMenuCameraEuler{10.f, -25.f, 0.f};
} // namespace

void buildMainMenuScene() {
    auto& gmObject = engine::createObject("GameManager");
    // Must not play when the scene loads; it stays silent until something starts it through the
    // manager's PlayStartVoice.
    auto& voice = gmObject.add<engine::AudioSource>();
    voice.playOnAwake = false;
    gmObject.add<GameManager>().PlayStartVoice = &voice;

    auto& ads = engine::createObject("InitializeAdsManager").add<InitializeAdsManager>();
    ads.TestAds = kTestAds;
    ads.myBannerPosition = kBannerPosition;
    ads.testBannerID1 = kTestBanner;
    // The rectangle goes into the second banner slot, so the two banner ids are not
    // interchangeable.
    ads.testBannerID2 = kTestRect;
    ads.testIntersID = kTestInterstitial;
    ads.testRewardedID = kTestRewarded;
    ads.PartnerGameId = kPartnerGameId;
    ads.PartnerInterstitialAdUnitId = kPartnerInterstitial;
    ads.PartnerRewardedAdUnitId = kPartnerRewarded;

    // Separate from the start voice's source, so the voice can sound over the music without
    // stopping its loop.
    auto& music = engine::createObject("MenuMusic").add<engine::AudioSource>();
    music.clip = sound::menuMusic();
    music.loop = true;
    music.volume = kMusicVolume;

    props::daylight();
    // The road begins at z -50, which is 55 m behind the camera at z 5, so its rear end stays well
    // out of the picture.
    for (int i = 0; i < 3; ++i)
        props::roadPiece("Road" + std::to_string(i), -50.f + props::kPieceLength * float(i), unsigned(i));
    // Models face +z, away from the camera. A turn of 150 degrees points the nose mostly back
    // towards -z, so the menu shows the car's front at an angle.
    props::carModel("ShowcaseCar", {art::CarShape::Sedan, {0.85f, 0.12f, 0.10f, 1.f}}, kShowcaseCar)
        .transform()
        .setEulerAngles({0, 150, 0});
    // Taking off 12 cancels the car's present z, so the camera stands exactly at kMenuCamera now
    // and shifts with the car if that is moved: a car at z 20 would put the camera at z 13.
    props::camera("Main Camera", kMenuCamera + kShowcaseCar - engine::Vector3{0, 0, 12}, kMenuCameraEuler);

    auto& canvas = ui::canvas("MenuCanvas");
    auto& root = canvas.gameObject().transform();
    // Needs no link to the game manager: Play looks it up at the moment of the tap.
    auto& menu = root.gameObject().add<PlaceholderMenu>();
    ui::label(root, "Title", product::titleCaps(), {0.5f, 1.f}, {0, -90}, {900, 110}, 72);
    ui::label(root, "Subtitle", "Drive. Shoot. Survive.", {0.5f, 1.f}, {0, -160}, {900, 50}, 30);
    ui::button(root, "PlayButton", "PLAY", {0.5f, 0.f}, {0, 150}, {320, 96}).bindClick(menu, "Play");
    auto& quit = ui::button(root, "QuitButton", "QUIT", {1.f, 0.f}, {-110, 60}, {180, 64},
                            ui::Palette::buttonDark, 24);
    // The exit component is added to the button's own object, so the button carries its whole
    // action with it.
    quit.bindClick(quit.gameObject().add<exitfrom>(), "Exit");
}

} // namespace content
