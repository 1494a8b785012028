/*
 * Builds a fresh scene before each test and hands the shared services back afterwards. Services
 * and statics are reset first, then the car list is written to a temporary folder, then the
 * objects are spawned, and one frame runs so that their start-up code is done. A test then usually
 * calls StartGameplay and reads the car through handler() and car(), the enemies through the sent
 * list and the ad calls through the fake network.
 */
#pragma once
// A gameplay scene cut down to what the run start and the player car touch: the controller with
// its spawn point, canvases and HUD objects, a road pool, a car list of one small car, the wave
// director with a level of one car and one helicopter (their templates record what was sent), and
// the level-fail panel.
#include "engine/audio/AudioListener.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "engine/services/FakeAds.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDashboard.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/ads/AdsManager.h"
#include "game/common/SharedStatics.h"
#include "game/enemies/CarCheck.h"
#include "game/gameplay/LevelFailPanel.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/gameplay/VX_RoadPooling.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

class GameplayTest : public ::testing::Test {
protected:
    TestWorld world;
    TempDir assets;
    // The fake is shared with the ad service, and the test keeps its own handle to read the
    // recorded calls.
    std::shared_ptr<engine::FakeAdNetwork> net = std::make_shared<engine::FakeAdNetwork>();
    std::shared_ptr<engine::FakePartnerNetwork> partner = std::make_shared<engine::FakePartnerNetwork>();
    VX_GamePlayHandler* gp = nullptr;
    CarCheck* director = nullptr;
    LevelFailPanel* failPanel = nullptr;
    engine::GameObject* spawnPoint = nullptr;
    engine::GameObject* enemyBg = nullptr;
    engine::GameObject* arrow = nullptr;
    engine::GameObject* toEnable = nullptr;

    // What the director sent, in order.
    static inline std::vector<std::string> sent;
    // The template functions capture nothing, so they can write only to a static list. It lasts
    // from test to test, and the constructor has to empty it.
    static inline const engine::Template kEnemyCar{"EnemyCar",
                                                   [](engine::GameObject&) { sent.push_back("EnemyCar"); }};
    static inline const engine::Template kHelicopter{
        "Helicopter", [](engine::GameObject&) { sent.push_back("Helicopter"); }};

    static inline const engine::Template kTestCar{
        "TestCar", [](engine::GameObject& root) {
            root.setTag("Player");
            auto& body = root.add<engine::Rigidbody>();
            body.setUseGravity(false);
            root.add<engine::BoxCollider>().size = {2, 1, 4};
            auto& h = root.add<VX_PlayerHandler>();
            // Gives the handler eight hit effects, Hit0 to Hit7, that build empty objects.
            for (int i = 0; i < 8; ++i)
                h.EffectOfHit.push_back({"Hit" + std::to_string(i), [](engine::GameObject&) {}});
        }};

    GameplayTest() {
        engine::Prefs::openInMemory();
        engine::Ads::use(net, partner);
        engine::Analytics::reset();
        engine::AudioListener::setPause(false);
        game::SharedStatics::resetAll();
        sent.clear();

        engine::registerTemplate(kTestCar);
        std::filesystem::create_directories(assets.path() / "VX_Assets");
        // Written through a temporary stream, which closes at the end of the statement; the file
        // is therefore complete before the resources are pointed at its folder.
        std::ofstream(assets.path() / "VX_Assets" / "VX_PlayerCars.json")
            << R"({"cars":[{"playerCar":"TestCar","price":0,"unlocked":true}]})";
        // Drops whatever an earlier test loaded, so the car list is read anew from the temporary
        // folder.
        engine::Resources::clear();
        engine::Resources::setRoot(assets.path());

        auto& ads = AdsManager::Instance();
        ads.BannerID = "B", ads.RectBannerID = "R";
        ads.InitializeAds();
        // Setting up the ads makes calls of its own; they are wiped so that a test sees just the
        // ones it causes.
        net->calls.clear();

        director = &world.spawn("CarCheck").add<CarCheck>();
        // A single level row with one car and one helicopter, so a complete wave leaves exactly
        // two entries in the sent list.
        LevelsInfo row;
        row.SimpleEnemycarNo = 1;
        row.JahzOrHeli = true;
        row.Heli = 1;
        director->LevelsInformation = {row};
        director->SimpleEnemycar = kEnemyCar;
        director->heli = kHelicopter;
        failPanel = &world.spawn("LevelFailPanel").add<LevelFailPanel>();
        world.spawn("Road").add<VX_RoadPooling>();
        world.spawn("Dashboard").add<engine::VehicleDashboard>();
        spawnPoint = &world.spawn("SpawnPoint", {0, 0.5f, 3});
        enemyBg = &world.spawn("EnemyKillBG");
        arrow = &world.spawn("Arrow");
        // Objects that a run should reveal start hidden, and the canvases start disabled, so that
        // a test can see the change.
        arrow->setActive(false);
        toEnable = &world.spawn("Traffic");
        toEnable->setActive(false);
        auto& hud = world.spawn("GameplayCanvas").add<engine::Canvas>();
        hud.setEnabled(false);
        auto& over = world.spawn("GameOverCanvas").add<engine::Canvas>();
        over.setEnabled(false);

        // The controller comes last, when everything it is given already exists.
        auto& go = world.spawn("VX_GamePlayHandler");
        gp = &go.add<VX_GamePlayHandler>();
        gp->spawnLocation = &spawnPoint->transform();
        gp->gameplayCanvas = &hud;
        gp->gameoverCanvas = &over;
        gp->Enemy_kill_BG = enemyBg;
        gp->Arrow = arrow;
        gp->ObjectsToEnable = {toEnable};
        world.frames(1);
    }
    ~GameplayTest() override {
        // The fakes belong to this fixture, so the ad service is switched away from them before
        // they go, and the resource root returns to the project's assets.
        engine::Ads::useHouseAds();
        engine::Resources::clear();
        engine::Resources::setRoot(HG_SOURCE_DIR "/assets");
    }

    // This and car() dereference without a check: use them only once a run has spawned a car.
    VX_PlayerHandler& handler() { return *gp->PlayerHandler; }
    engine::GameObject& car() { return *gp->player; }
};
