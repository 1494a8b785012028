/*
 * Sets shared game statics away from their start values, or registers resets of its own, then
 * calls resetAll and checks the result.
 */
#include "game/common/SharedStatics.h"
#include "game/combat/Damage.h"
#include "game/enemies/CarCheck.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/shell/GameManager.h"

#include <gtest/gtest.h>

namespace {

TEST(SharedStatics, ResetAllPutsEveryRegisteredStaticBackToItsStartValue) {
    GameManager::IsInitialized = true;
    // This one starts as true, so false is the changed value here.
    GameManager::NoAd = false;
    GameManager::gameplaytogarage = true;
    VX_MainMenuHandler::GarageOn = true;
    Damage::destroyOne = true;
    CarCheck::TotalCars = 7;
    int paused = 0;
    VX_GamePlayHandler::OnPaused.subscribe([&] { ++paused; });

    game::SharedStatics::resetAll();

    EXPECT_FALSE(GameManager::IsInitialized);
    EXPECT_TRUE(GameManager::NoAd);
    EXPECT_FALSE(GameManager::gameplaytogarage);
    EXPECT_FALSE(VX_MainMenuHandler::GarageOn);
    EXPECT_FALSE(Damage::destroyOne);
    EXPECT_EQ(CarCheck::TotalCars, 0);
    // A surviving subscriber would raise the count to 1.
    VX_GamePlayHandler::OnPaused.raise();
    EXPECT_EQ(paused, 0) << "subscribers of a finished test are gone";
}

TEST(SharedStatics, RunsTheResetsInTheOrderTheyRegistered) {
    // Static like the two registrations, whose resets can run again in later resetAll calls and
    // still need the list.
    static std::vector<int> order;
    static const game::SharedStatics first{[] { order.push_back(1); }};
    static const game::SharedStatics second{[] { order.push_back(2); }};
    // Drops whatever earlier resets pushed, so only this call is measured.
    order.clear();
    game::SharedStatics::resetAll();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

} // namespace
