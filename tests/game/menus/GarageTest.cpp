/*
 * Drives the garage side of the main menu and checks stored keys, visible objects and car scale
 * after each step. A menu test writes its keys first and then calls open(), because the menu picks
 * up its starting car and view there; arrow, buy and select calls come after. Cars count from 1 in
 * object names and ownership keys but from 0 in carIndex and the stored selection, so the two
 * differ by one throughout. GarageOn, gameplaytogarage, ShadowCheck and animationchecker are
 * static and shared between tests, which is why they are set before use or put back afterwards.
 */
#include "MenuFixture.h"

#include "engine/anim/Animator.h"
#include "game/menus/CarsLockUnlocked.h"
#include "game/menus/CreateLiveMainMenu.h"
#include "game/menus/GarageAni.h"
#include "game/menus/RemoveCarhairCrossInMainMenu.h"
#include "game/shell/NumberFormat.h"

namespace {

using engine::Prefs;

// Builds the key under which ownership is stored, from the 1-based car number: owned(3) gives
// "Car3(Clone)Owned". The key must match the menu's own spelling exactly, or the lookups here
// would read a key nobody writes.
std::string owned(int car) { return "Car" + std::to_string(car) + "(Clone)Owned"; }

TEST_F(MenuTest, StarterCarsBecomeOwnedWhenShownAndOfferTheSelectButton) {
    set("PrivacyPolicy", 100);
    open();
    EXPECT_EQ(key(owned(1)), 1);
    EXPECT_TRUE(shown("SelectButton"));
    EXPECT_FALSE(shown("BuyButton"));
    EXPECT_EQ(price(), "");
    // Ownership of a starter car is written by showing it, so car 2 is checked only after the
    // arrow has moved to it.
    menu->PositiveCarIndex();
    EXPECT_EQ(key(owned(2)), 1);
    menu->PositiveCarIndex();
    EXPECT_EQ(key(owned(3)), 0) << "a car for sale is not given away";
    EXPECT_FALSE(shown("SelectButton"));
    EXPECT_TRUE(shown("BuyButton"));
    EXPECT_EQ(price(), "2,500");
    EXPECT_EQ(shownCars(), std::vector<int>{3});
}

// BuyCar() acts on the car on show, which open() takes from SelectedPlayerCarIndex; that index is
// one less than the car number.
TEST_F(MenuTest, BuyingNeedsTheWholePriceAndDoesNotSelectTheCar) {
    struct Case {
        int car, cash;
        bool bought;
        int cashAfter;
    };
    // Car 6 costs 15,000: the exact sum buys it and leaves 0, while 14,999 buys nothing and is
    // left untouched. Car 8 takes 40,000 out of 100,000, leaving 60,000. Car 3 with no cash shows
    // that a refused purchase cannot push the balance below zero.
    for (const auto& c : {Case{6, 15000, true, 0}, Case{6, 14999, false, 14999}, Case{8, 100000, true, 60000},
                          Case{3, 0, false, 0}}) {
        world.loadSceneNow(0);
        // Fresh preferences for each case. Car 6 is bought in the first case, and its ownership
        // key would otherwise make the second case start with a car already owned.
        Prefs::openInMemory();
        set("PrivacyPolicy", 100);
        set("Currency", c.cash);
        set("SelectedPlayerCarIndex", c.car - 1);
        open();
        menu->BuyCar();
        EXPECT_EQ(key(owned(c.car)), c.bought ? 1 : 0) << c.car << " " << c.cash;
        EXPECT_EQ(key("Currency"), c.cashAfter) << c.car << " " << c.cash;
        EXPECT_EQ(shown("SelectButton"), c.bought);
        EXPECT_EQ(shown("BuyButton"), !c.bought);
        if (!c.bought) {
            // A refused purchase leaves the price label up; prices is indexed from 0, so car 6 is
            // entry 5.
            EXPECT_EQ(price(), game::formatN0(prices[c.car - 1]));
        }
        EXPECT_EQ(key("SelectedPlayerCarIndex"), c.car - 1);
    }
}

// Index 3 is car 4, which costs 5,000. One payment turns 50,000 into 45,000; a second payment
// would show up as 40,000.
TEST_F(MenuTest, AnOwnedCarIsNeverPaidForAgain) {
    set("PrivacyPolicy", 100);
    set("Currency", 50000);
    set("SelectedPlayerCarIndex", 3);
    open();
    menu->BuyCar();
    menu->BuyCar();
    EXPECT_EQ(key("Currency"), 45000);
}

TEST_F(MenuTest, ArrowsBrowseAllEightCarsHideAtTheEndsAndWrapWhenCalledAnyway) {
    set("PrivacyPolicy", 100);
    open();
    EXPECT_FALSE(shown("Negetive")) << "the first car has nothing before it";
    EXPECT_TRUE(shown("Poistive"));
    // Seven presses lead from car 1 to car 8. Comparing the whole list of shown cars also proves
    // that the previous car was hidden at each step.
    for (int n = 2; n <= 8; ++n) {
        menu->PositiveCarIndex();
        EXPECT_EQ(shownCars(), std::vector<int>{n});
        EXPECT_TRUE(shown("Negetive"));
    }
    EXPECT_FALSE(shown("Poistive"));
    // The arrow is hidden here, but the method can still be called, so the index has to stay
    // within 0 to 7: from 7 it goes to 0, and backwards from 0 it goes to 7.
    menu->PositiveCarIndex();
    EXPECT_EQ(menu->carIndex, 0);
    EXPECT_EQ(shownCars(), std::vector<int>{1});
    menu->NegativeCarIndex();
    EXPECT_EQ(menu->carIndex, 7) << "and backwards from the first";
    EXPECT_TRUE(shown("Poistive"));
    menu->NegativeCarIndex();
    EXPECT_EQ(menu->carIndex, 6);
    EXPECT_EQ(key("SelectedPlayerCarIndex"), 0) << "browsing selects nothing";
    // Browsing moves only carIndex; SelectCar() is what copies it, here 6, into the stored
    // selection.
    menu->SelectCar();
    EXPECT_EQ(key("SelectedPlayerCarIndex"), 6);
}

TEST_F(MenuTest, GarageStartsOnTheSelectedCarAndOpensTheGarageItWasSentTo) {
    struct Case {
        int selected;
        bool garageOn, fromGameplay;
        bool full, simple, positive, negative;
    };
    // Index 7 is the last car, so only the backward arrow shows; index 0 has only the forward one,
    // and index 4 has both. GarageOn swaps MenuPanel for FullGarage, and gameplaytogarage alone
    // swaps MenuPanel2 for SimpleGarage. With both set, FullGarage wins and SimpleGarage stays
    // closed.
    for (const auto& c :
         {Case{7, false, false, false, false, false, true}, Case{0, true, false, true, false, true, false},
          Case{4, false, true, false, true, true, true}, Case{4, true, true, true, false, true, true}}) {
        world.loadSceneNow(0);
        set("PrivacyPolicy", 100);
        set("SelectedPlayerCarIndex", c.selected);
        // Both flags must be set before open(), since the menu uses them up while it starts.
        VX_MainMenuHandler::GarageOn = c.garageOn;
        GameManager::gameplaytogarage = c.fromGameplay;
        open();
        EXPECT_EQ(shownCars(), std::vector<int>{c.selected + 1});
        EXPECT_EQ(shown("FullGarage"), c.full);
        EXPECT_EQ(shown("MenuPanel"), !c.full);
        EXPECT_EQ(shown("SimpleGarage"), c.simple);
        EXPECT_EQ(shown("MenuPanel2"), !c.simple);
        EXPECT_EQ(shown("Poistive"), c.positive);
        EXPECT_EQ(shown("Negetive"), c.negative);
        EXPECT_FALSE(VX_MainMenuHandler::GarageOn);
        // GarageOn is cleared in each case, but gameplaytogarage is cleared only when it chose the
        // view. In the last row GarageOn takes precedence, so the other flag is still true
        // afterwards.
        EXPECT_EQ(GameManager::gameplaytogarage, c.fromGameplay && c.garageOn) << "the flag it used is spent";
        // The last row leaves this static flag set, and a later menu start would then open
        // SimpleGarage.
        GameManager::gameplaytogarage = false;
    }
}

// Sets up the display that advertises cars 3 to 8, with one object per car, all hidden at first.
// Tests call build() with the cars already owned and then activate the showcase object themselves.
class Showcase : public MenuTest {
protected:
    CarsLockUnlocked* showcase = nullptr;
    GarageOrbitCamera* orbit = nullptr;
    void build(std::initializer_list<int> ownedCars) {
        for (int n : ownedCars)
            set(owned(n), 1);
        orbit = &world.spawn("OrbitCam").add<GarageOrbitCamera>();
        auto& go = world.spawn("Showcase");
        // The object is inactive while the component is added and wired, so that it comes alive
        // only once its slots, camera and ownership keys are in place.
        go.setActive(false);
        showcase = &go.add<CarsLockUnlocked>();
        // Slot 0 belongs to car 3, hence the n - 3 below.
        engine::Ref<engine::GameObject>* slots[] = {&showcase->Car3, &showcase->Car4, &showcase->Car5,
                                                    &showcase->Car6, &showcase->Car7, &showcase->Car8};
        for (int n = 3; n <= 8; ++n)
            *slots[n - 3] = &object("Show" + std::to_string(n), false);
        showcase->OrbitCam = orbit;
    }
    // Lists the visible displays in ascending order, so a comparison with a single number also
    // fails if two are up together.
    std::vector<int> shownDisplays() {
        std::vector<int> out;
        for (int n = 3; n <= 8; ++n)
            if (shown(("Show" + std::to_string(n)).c_str())) out.push_back(n);
        return out;
    }
};

// Cars 3, 4 and 7 are owned, which leaves 5, 6 and 8 to show. The extra 0.05 seconds puts the
// checks just after a switch, at 3.05 and 6.05 seconds, instead of right on it.
TEST_F(Showcase, ShowsTheFirstCarNotOwnedThenTheNextEveryThreeSeconds) {
    build({3, 4, 7});
    showcase->gameObject().setActive(true);
    EXPECT_EQ(shownDisplays(), std::vector<int>{5});
    EXPECT_EQ(orbit->orbitKey, OrbitKey::None) << "dragging no longer orbits";
    world.advance(3.05f);
    EXPECT_EQ(shownDisplays(), std::vector<int>{6});
    world.advance(3.f);
    EXPECT_EQ(shownDisplays(), std::vector<int>{8}) << "owned car 7 is passed over";
    world.advance(6.f);
    EXPECT_EQ(shownDisplays(), std::vector<int>{5}) << "round again past the owned 3 and 4";
    showcase->gameObject().setActive(false);
    // Hiding the showcase gives the camera its drag control back, which enabling it had taken
    // away.
    EXPECT_EQ(orbit->orbitKey, OrbitKey::PrimaryPointer);
}

TEST_F(Showcase, WithEveryCarOwnedNothingIsSwitchedAndTheCycleGoesOn) {
    build({3, 4, 5, 6, 7, 8});
    showcase->gameObject().setActive(true);
    world.advance(10.f);
    EXPECT_TRUE(shownDisplays().empty());
    set(owned(8), 0);
    // Ownership is read again while the cycle runs, so clearing the key is enough and the showcase
    // needs no reactivation.
    world.advance(30.f);
    EXPECT_EQ(shownDisplays(), std::vector<int>{8}) << "a car sold back would show up again";
}

TEST(GarageViews, LiveMenuAndGarageSwapAndTheShadowFollows) {
    TestWorld world;
    auto& garage = world.spawn("Garage");
    auto& live = world.spawn("LiveMainMenu");
    garage.setActive(false);
    auto& view = world.spawn("GarageView");
    // Kept inactive until Garage and LiveMainMenu are assigned, because enabling the component is
    // what swaps them.
    view.setActive(false);
    auto& swap = view.add<CreateLiveMainMenu>();
    swap.Garage = &garage;
    swap.LiveMainMenu = &live;
    view.setActive(true);
    EXPECT_TRUE(garage.activeSelf());
    EXPECT_FALSE(live.activeSelf());
    EXPECT_TRUE(VX_MainMenuHandler::ShadowCheck);
    view.setActive(false);
    EXPECT_FALSE(garage.activeSelf());
    EXPECT_TRUE(live.activeSelf());
    EXPECT_FALSE(VX_MainMenuHandler::ShadowCheck);
    // Disabling the view left this static flag false, which would hide car shadows in later tests.
    VX_MainMenuHandler::ShadowCheck = true;
}

TEST(GarageViews, GaragePanelAnimationAlternatesAcrossPresses) {
    TestWorld world;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameter("Show", engine::ParameterType::Bool);
    controller->addState("Idle");
    auto& ui = world.spawn("GarageUI").add<engine::Animator>();
    ui.setController(controller);
    auto& ani = world.spawn("GarageAni").add<GarageAni>();
    ani.GarageUI = &ui;
    // The static flag decides what the next press does: true sets Show to true, false sets it to
    // false, and each press flips the flag. Two presses from true therefore open and close the
    // panel.
    GarageAni::animationchecker = true;
    ani.GarageAnimation();
    EXPECT_TRUE(ui.getBool("Show"));
    ani.GarageAnimation();
    EXPECT_FALSE(ui.getBool("Show"));
    GarageAni::animationchecker = false; // as a press in an earlier scene left it
    ani.GarageAnimation();
    EXPECT_FALSE(ui.getBool("Show"));
    EXPECT_TRUE(GarageAni::animationchecker);
}

// The scene and the car's name together decide the scale: car 4 is 1.5 in the menu but 1.1 on the
// road. Headlight and collider1 go on in the menu, Air on the road.
TEST(CarDisplay, LooksRightInTheMenuAndOnTheRoad) {
    struct Case {
        const char* scene;
        const char* car;
        float scale;
        bool headlight, air;
    };
    for (const auto& c : {Case{"MainMenu", "Car4(Clone)", 1.5f, true, false},
                          Case{"MainMenu", "Car2(Clone)", 2.f, true, false},
                          Case{"Gameplay", "Car4(Clone)", 1.1f, false, true},
                          Case{"Gameplay", "Car7(Clone)", 3.f, false, true}}) {
        TestWorld world;
        // A one-row build table makes the case's scene number 0. The builder keeps a reference to
        // c, which is fine because it runs within the same loop pass.
        world.setBuildTable(
            {{c.scene, [&c] {
                  auto& car = engine::createObject(c.car);
                  auto& a = car.add<RemoveCarhairCrossInMainMenu>();
                  for (auto* part : {&a.Headlight, &a.collider1, &a.FakeLight, &a.Air, &a.Shadow})
                      *part = &engine::createObject("Part", &car.transform());
              }}});
        world.loadSceneNow(0);
        world.frames(1);
        auto* car = world.find(c.car);
        ASSERT_TRUE(car);
        auto& a = *car->getComponent<RemoveCarhairCrossInMainMenu>();
        EXPECT_FLOAT_EQ(car->transform().localScale().x, c.scale) << c.scene << " " << c.car;
        EXPECT_EQ(a.Headlight->activeSelf(), c.headlight);
        EXPECT_EQ(a.collider1->activeSelf(), c.headlight);
        EXPECT_EQ(a.Air->activeSelf(), c.air);
        EXPECT_FALSE(a.FakeLight->activeSelf());
        EXPECT_EQ(RemoveCarhairCrossInMainMenu::Instance.get(), &a);
        // The shadow follows this flag frame by frame, so one frame has to run after each change
        // before it is checked.
        VX_MainMenuHandler::ShadowCheck = false;
        world.frames(1);
        EXPECT_FALSE(a.Shadow->activeSelf()) << "no scene of the game draws shadows outside the garage";
        VX_MainMenuHandler::ShadowCheck = true;
        world.frames(1);
        EXPECT_TRUE(a.Shadow->activeSelf());
        a.LightsOn();
        EXPECT_TRUE(a.FakeLight->activeSelf());
    }
}

} // namespace
