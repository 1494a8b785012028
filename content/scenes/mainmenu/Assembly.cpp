// Scene 0: the game manager and the ad settings, which live on from here, and the main menu: the
// stage with the garage cars, the screens and the panels, all run by the menu controller.
#include "content/StoreLinks.h"
#include "content/scenes/SceneBuilders.h"
#include "content/scenes/mainmenu/MainMenuParts.h"
#include "content/sound/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "game/ads/InitializeAdsManager.h"
#include "game/menus/InformationPanel.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/shell/GameManager.h"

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

void shell() {
    auto& gmObject = engine::createObject("GameManager");
    auto& voice = gmObject.add<engine::AudioSource>();
    voice.playOnAwake = false;
    gmObject.add<InformationPanel>();
    gmObject.add<GameManager>().PlayStartVoice = &voice;

    auto& ads = engine::createObject("InitializeAdsManager").add<InitializeAdsManager>();
    ads.TestAds = kTestAds;
    ads.myBannerPosition = kBannerPosition;
    ads.testBannerID1 = kTestBanner;
    ads.testBannerID2 = kTestRect;
    ads.testIntersID = kTestInterstitial;
    ads.testRewardedID = kTestRewarded;
    ads.PartnerGameId = kPartnerGameId;
    ads.PartnerInterstitialAdUnitId = kPartnerInterstitial;
    ads.PartnerRewardedAdUnitId = kPartnerRewarded;
}
} // namespace

void buildMainMenuScene() {
    using namespace mainmenu;
    shell();

    // The controller carries the menu music it plays.
    auto& controller = engine::createObject("VX_MainMenuHandler");
    auto& music = controller.add<engine::AudioSource>();
    music.clip = sound::menuMusic();
    music.loop = true;
    auto& menu = controller.add<VX_MainMenuHandler>();
    menu.rateUsUrl = links::kOwnStorePage;
    menu.moreGamesUrl = links::kDeveloperPage;
    menu.privacyPolicyUrl = links::kPrivacyPolicy;
    menu.promoUrls = links::kMenuPromotions;

    const Showroom showroom = buildShowroom(menu);
    auto& canvas = menuCanvas("MenuCanvas", kMenuSort);
    auto& root = canvas.gameObject().transform();
    auto& orbit = buildGaragePanel(root, menu, showroom);
    buildLevelPanel(root, menu);
    buildModePanel(root, menu);
    buildMainPanel(root, menu, orbit);
    wireGarageLists(root, menu);
    buildCashBar(menu);
    buildModalPanels(menu);
    buildSettingsPanel(menu);
    buildDailyRewardClock();
    buildTutorialHints();
    buildPrivacyPanel(menu);
}

} // namespace content
