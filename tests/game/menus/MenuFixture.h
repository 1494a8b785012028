/*
 * Sets up a main menu in a test world and gives tests the helpers to read it back. The fixture's
 * constructor resets process-wide state, writes an eight-car JSON list into a temporary asset
 * folder and loads the first scene. A test then stores the keys it needs and calls open(), which
 * wires the menu and runs one frame; shownCars() reads through the pointer that open() sets, so it
 * must come after. adsReady() starts the ads manager on the two fakes and wipes their call
 * records, so a test sees only the calls it causes itself.
 */
#pragma once
// A main menu reduced to what its controller touches: the game manager, the tick marks, the two
// cash labels, the reward objects, the garage's eight car objects with their arrows and buttons,
// and a car list of our own prices.
#include "content/templates/Cars.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Ads.h"
#include "engine/services/Application.h"
#include "engine/services/FakeAds.h"
#include "game/ads/AdsManager.h"
#include "game/common/SharedStatics.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/shell/GameManager.h"
#include "support/TestWorld.h"

#include <fstream>
#include <gtest/gtest.h>

class MenuTest : public ::testing::Test {
protected:
    TestWorld world;
    TempDir assets;
    // The same two objects are handed to Ads::use, so a test can script the networks and read
    // their recorded calls through these pointers.
    std::shared_ptr<engine::FakeAdNetwork> net = std::make_shared<engine::FakeAdNetwork>();
    std::shared_ptr<engine::FakePartnerNetwork> partner = std::make_shared<engine::FakePartnerNetwork>();
    // Null until open() has run its first frame; shownCars() dereferences it without a check.
    VX_MainMenuHandler* menu = nullptr;
    engine::GameObject* panel = nullptr;

    // Car n (1..8) costs prices[n-1]; the first two are the starter cars.
    static constexpr int prices[8] = {0, 0, 2500, 5000, 9000, 15000, 25000, 40000};

    MenuTest() {
        engine::Prefs::openInMemory();
        engine::Application::reset();
        engine::Ads::use(net, partner);
        game::SharedStatics::resetAll();
        content::registerCarTemplates();
        engine::Resources::clear();
        std::filesystem::create_directories(assets.path() / "VX_Assets");
        std::ofstream list(assets.path() / "VX_Assets" / "VX_PlayerCars.json");
        list << R"({"cars":[)";
        // The comma goes before every entry but the first, which keeps the array valid JSON. For i
        // = 2 the entry is {"playerCar":"Car3","unlocked":false,"price":2500}.
        for (int i = 0; i < 8; ++i)
            list << (i ? "," : "") << R"({"playerCar":"Car)" << i + 1 << R"(","unlocked":)"
                 << (i < 2 ? "true" : "false") << R"(,"price":)" << prices[i] << "}";
        list << "]}";
        // Closed, and so flushed to disk, before the asset root points at the folder; a reader
        // would otherwise risk a cut-off list.
        list.close();
        engine::Resources::setRoot(assets.path());
        std::vector<engine::SceneInfo> table;
        // MainMenu comes first because the scene loaded below is index 0. The builders are empty,
        // so a test's objects come from the test itself.
        for (const char* name : {"MainMenu", "Gameplay", "Loading", "InformationPanel", "CutScene"})
            table.push_back({name, [] {}});
        world.setBuildTable(table);
        world.loadSceneNow(0);
    }
    // The body runs before the members are destroyed, so the fakes are let go and the statics
    // reset while the world still exists.
    ~MenuTest() override {
        engine::Ads::useHouseAds();
        engine::Resources::clear();
        game::SharedStatics::resetAll();
    }

    engine::GameObject& object(const std::string& name, bool active = true) {
        auto& go = world.spawn(name);
        go.setActive(active);
        return go;
    }

    // Builds the menu as a scene builder does (wired before it wakes) and runs its first frame.
    VX_MainMenuHandler& open() {
        world.spawn("GameManager").add<GameManager>();
        auto& root = world.spawn("VX_MainMenuHandler");
        root.setActive(false);
        auto& m = root.add<VX_MainMenuHandler>();
        root.add<engine::AudioSource>();
        panel = &object("PrivacyPolicyPanel", false);
        m.PrivacyPolicyPanel = panel;
        m.MusicOnTick = &object("MusicOnTick");
        m.MusicOffTick = &object("MusicOffTick");
        m.VolumeOnTick = &object("VolumeOnTick");
        m.VolumeOffTick = &object("VolumeOffTick");
        m.ControltiltTick = &object("ControltiltTick");
        m.ControlButtonTick = &object("ControlButtonTick");
        m.currency = &world.spawn("Cash").add<engine::Text>();
        m.CashText1 = &world.spawn("Cash1").add<engine::Text>();
        m.DailyReward = &object("DailyReward", false);
        m.infiniteBtn = &object("infiniteBtn", false);
        m.WatchVideo = &object("WatchVideo");
        // The order matters: createdCars[i] must be car i + 1, since shownCars() turns the index
        // straight into the car's number.
        for (int i = 1; i <= 8; ++i)
            m.createdCars.push_back(&object("Car" + std::to_string(i) + "(Clone)"));
        m.Poistive = &object("Poistive");
        m.Negetive = &object("Negetive");
        auto& buy = object("BuyButton");
        // A child of the buy button, found by this name in price().
        world.spawn("Price", {}, &buy.transform()).add<engine::Text>();
        m.buyCarButton = &buy;
        m.selectCarButton = &object("SelectButton");
        m.garageOn = {&object("FullGarage", false)};
        m.Garageoff = {&object("MenuPanel")};
        m.garagesimpleOn = {&object("SimpleGarage", false)};
        m.garagesimpleOff = {&object("MenuPanel2")};
        root.setActive(true);
        world.frames(1);
        menu = &m;
        return m;
    }

    // The search includes hidden objects, and the result is dereferenced, so the name must exist.
    // activeSelf is the object's own flag and ignores a hidden parent.
    bool shown(const char* name) { return world.find(name, true)->activeSelf(); }
    static int key(const std::string& k) { return engine::Prefs::getInt(k); }
    static void set(const std::string& k, int v) { engine::Prefs::setInt(k, v); }
    std::string price() { return world.find("Price", true)->getComponent<engine::Text>()->text; }
    // Which car objects are shown, as their numbers (1..8).
    std::vector<int> shownCars() {
        std::vector<int> out;
        for (size_t i = 0; i < menu->createdCars.size(); ++i)
            if (menu->createdCars[i]->activeSelf()) out.push_back(int(i) + 1);
        return out;
    }
};

// Both networks started with a video ready on each, the record of that start cleared.
inline AdsManager& adsReady(engine::FakeAdNetwork& net, engine::FakePartnerNetwork& partner) {
    // The fakes passed in must be the ones already given to Ads::use, or the manager starts on
    // other networks than those prepared here.
    auto& ads = AdsManager::Instance();
    ads.BannerID = "B";
    ads.RectBannerID = "R";
    ads.IntersID = "I";
    ads.myRewardedID = "V";
    ads.PartnerGameId = "G";
    ads.PartnerInterstitialAdUnitId = "PI";
    ads.PartnerRewardedAdUnitId = "PV";
    // Both flags are set before InitializeAds so that the fakes can answer during the start
    // itself.
    net.loadInstantly = true;
    partner.initInstantly = true;
    ads.InitializeAds();
    if (net.initDone) net.initDone();
    partner.initialized = true;
    if (auto v = net.lastRewarded()) v->loaded = true; // a shown video is gone until it reloads
    // Cleared last, after every step of the start that could have recorded a call.
    net.calls.clear();
    partner.calls.clear();
    return ads;
}
