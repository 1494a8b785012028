#pragma once
// The five scenes reduced to what the shell touches: the game manager and the menu controller with
// its cash label and two garage cars in the main menu, the loading panel, the cut scene and the
// gameplay controller.
#include "engine/prefs/Prefs.h"
#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/FakeAds.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/common/SharedStatics.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingPanelHandler.h"
#include "game/shell/sceneshift.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

class ShellTest : public ::testing::Test {
protected:
    TestWorld world;
    std::shared_ptr<engine::FakeAdNetwork> net = std::make_shared<engine::FakeAdNetwork>();
    std::shared_ptr<engine::FakePartnerNetwork> partner = std::make_shared<engine::FakePartnerNetwork>();

    ShellTest() {
        engine::Prefs::openInMemory();
        engine::Application::reset();
        engine::Ads::use(net, partner);
        game::SharedStatics::resetAll();
        engine::Analytics::reset();
        world.setBuildTable({
            {"MainMenu",
             [] {
                 engine::createObject("GameManager").add<GameManager>();
                 auto& menu = engine::createObject("VX_MainMenuHandler").add<VX_MainMenuHandler>();
                 menu.currency = &engine::createObject("CashText").add<engine::Text>();
                 menu.createdCars = {&engine::createObject("MenuCar1"), &engine::createObject("MenuCar2")};
             }},
            {"Gameplay", [] { engine::createObject("VX_GamePlayHandler").add<VX_GamePlayHandler>(); }},
            {"Loading",
             [] {
                 auto& panel = engine::createObject("LoadingPanel");
                 auto& picture = engine::createObject("CutSceneLoading", &panel.transform());
                 picture.setActive(false);
                 auto& h = panel.add<LoadingPanelHandler>();
                 h.cutsceneloading = &picture;
             }},
            {"InformationPanel", [] { engine::createObject("InformationPanel"); }},
            {"CutScene",
             [] {
                 auto& root = engine::createObject("CutScene");
                 auto& actors = engine::createObject("CutSceneActors");
                 actors.setActive(false);
                 auto& cam = engine::createObject("WaitingCamera");
                 auto& skip = engine::createObject("SkipButton");
                 skip.setActive(false);
                 auto& s = root.add<sceneshift>();
                 s.objects = {&actors};
                 s.camera1 = &cam;
                 s.skipButton = &skip;
             }},
        });
        world.loadSceneNow(0);
        world.frames(1); // the game manager starts
    }
    ~ShellTest() override { engine::Ads::useHouseAds(); }

    GameManager& gm() { return *GameManager::Instance; }

    // Frames until the scene change is over (or a minute of game time has passed).
    void finishLoad() {
        for (int i = 0; i < 60 * 60 && gm().loading(); ++i)
            world.frame();
        ASSERT_FALSE(gm().loading());
    }
    double realNow() const { return world.time().realtimeSinceStartup; }
    // The last ad call about the rectangle banner ("R"): the run start after a load shows the
    // standard banner on its own.
    std::string lastRectangleCall() const {
        for (auto it = net->calls.rbegin(); it != net->calls.rend(); ++it)
            if (it->size() > 2 && it->compare(it->size() - 2, 2, " R") == 0) return *it;
        return {};
    }
    // Run starts of the gameplay controller, as it reports them.
    static int started() {
        int n = 0;
        for (const auto& e : engine::Analytics::sent())
            n += e.rfind("level_start", 0) == 0;
        return n;
    }
};
