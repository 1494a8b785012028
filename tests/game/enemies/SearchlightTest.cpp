/*
 * Tests the helicopter's searchlight, which pays a bonus while the car's mark is inside its cone
 * and, on the escape level, fills a progress bar that wins the level. The fixture builds the
 * handler, bonus label and level-end panel; searchlight() then stores the level and builds the
 * light, the car and the mark. Most tests call the trigger methods by hand as enter, stays and
 * exit, which makes step counts exact, and one drives through the physics world. The win flag,
 * level and currency are shared with the director, and the last tests check that a level pays out
 * once whichever of the two wins it.
 */
#include "EnemiesFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Ads.h"
#include "engine/services/FakeAds.h"
#include "engine/ui/Slider.h"
#include "game/enemies/helicopterLight.h"
#include "game/gameplay/LevelCompletePanel.h"
#include "game/gameplay/VX_GamePlayHandler.h"

namespace {

using engine::Prefs;

// No transitions are needed, since the tests read the "Open" bool and not the state.
engine::AnimatorControllerPtr openClose() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameter("Open", engine::ParameterType::Bool);
    c->addState("Closed");
    return c;
}
// Hover, then each "Change" moves the escape on by one state.
engine::AnimatorControllerPtr escape() {
    auto c = std::make_shared<engine::AnimatorController>();
    // A trigger is used up by the transition it fires, so one "Change" cannot carry the escape
    // through both steps.
    c->parameter("Change", engine::ParameterType::Trigger);
    const int hover = c->addState("Hover"), low = c->addState("Low"), away = c->addState("Away");
    c->transition(hover, low, {{"Change", engine::ConditionMode::If, 0.f}});
    c->transition(low, away, {{"Change", engine::ConditionMode::If, 0.f}});
    return c;
}

class SearchlightTest : public EnemiesTest {
protected:
    VX_GamePlayHandler* gp = nullptr;
    engine::Slider* progress = nullptr;
    engine::Animator *label = nullptr, *escapeAnim = nullptr;
    engine::Text *bonus = nullptr, *freeCash = nullptr;
    LevelCompletePanel* panel = nullptr;
    engine::GameObject *cash = nullptr, *onAir = nullptr, *car = nullptr;
    engine::MaterialPtr cone = engine::makeMaterial("Cone");
    helicopterLight* light = nullptr;

    explicit SearchlightTest() {
        engine::Physics::setGravity({});
        // The fake networks are installed before any game object is spawned, so ad calls made
        // during a win or on the panel stay inside the test.
        engine::Ads::use(std::make_shared<engine::FakeAdNetwork>(),
                         std::make_shared<engine::FakePartnerNetwork>());
        gp = &world.spawn("VX_GamePlayHandler").add<VX_GamePlayHandler>();
        progress = &world.spawn("LevelProgress").add<engine::Slider>();
        gp->levelProgess = progress;
        auto& bonusLabel = world.spawn("BonusCash");
        // This must remain the label's first child, because that is where the light looks for the
        // text it writes the bonus to.
        bonus = &world.spawn("Amount", {}, &bonusLabel.transform()).add<engine::Text>();
        label = &bonusLabel.add<engine::Animator>();
        label->setController(openClose());
        gp->BonusCashInOut = &bonusLabel;
        auto& p = world.spawn("LevelComplete");
        panel = &p.add<LevelCompletePanel>();
        freeCash = &world.spawn("Free_Cash", {}, &p.transform()).add<engine::Text>();
        panel->Free_Cash = freeCash;
    }

    // The light's cone over the road at z 0..10, a cash pickup in it, and the car's "OnAir" mark.
    helicopterLight& searchlight(int level) {
        // The level is stored before the light is created, so the light finds it from its first
        // frame on.
        Prefs::setInt(SavedState::Currentlevel, level);
        Prefs::setInt(SavedState::level, level);
        auto& cone_ = world.spawn("Searchlight", {0, 1, 5});
        cone_.add<engine::Rigidbody>().setIsKinematic(true);
        auto& box = cone_.add<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {4, 2, 10};
        auto& l = cone_.add<helicopterLight>();
        l.material = cone;
        cash = &world.spawn("Cash");
        // Hidden at first, so finding it active shows that the light revealed it.
        cash->setActive(false);
        l.Cash = {cash};
        // Two things carry similar names: the light's OnAir field holds this drawn pool on the
        // road, while the "OnAir" tag below belongs to the mark on the car.
        onAir = &world.spawn("LightPool");
        onAir->add<engine::MeshRenderer>();
        l.OnAir = onAir;
        auto& esc = world.spawn("EscapeRig");
        escapeAnim = &esc.add<engine::Animator>();
        escapeAnim->setController(escape());
        l.Level3HeliAnimation = escapeAnim;
        // At z -30 the car is well outside the cone's 0 to 10, so physics reports no contact until
        // a test drives it in.
        car = &world.spawn("Car", {0, 1, -30});
        car->add<engine::Rigidbody>().setIsKinematic(true);
        auto& mark = world.spawn("OnAir", {0, 1, -30}, &car->transform()).tagged("OnAir");
        auto& markBox = mark.add<engine::BoxCollider>();
        markBox.isTrigger = true;
        markBox.size = {1, 0.5f, 1};
        // One frame lets the light start up, so tests may call its trigger methods straight away.
        world.frames(1);
        light = &l;
        return l;
    }
    // The car has no collider of its own, so the first one found in its hierarchy is the mark's.
    engine::Collider& mark() { return *car->getComponentInChildren<engine::Collider>(true); }
    void drive(engine::Vector3 to) { car->transform().setPosition(to); }
};

TEST_F(SearchlightTest, TwoStaysInTheLightBankTheirBonusForTheLevelEnd) {
    auto& l = searchlight(3);
    EXPECT_EQ(cone->getColor("_TintColor"), l.DefaultColor);
    EXPECT_EQ(l.Bonus.get(), bonus) << "the first child of the bonus label";
    // One complete visit: the label opens, the cone changes colour and the cash appears, each stay
    // call adds 1, and the exit reverses the display and clears the running count. The second
    // visit shows its own 20, not 50, because that count restarts.
    auto stay = [&](int steps) {
        l.onTriggerEnter(mark());
        EXPECT_TRUE(label->getBool("Open"));
        EXPECT_EQ(cone->getColor("_TintColor"), l.NewColor);
        EXPECT_TRUE(cash->activeSelf());
        for (int i = 0; i < steps; ++i)
            l.onTriggerStay(mark());
        EXPECT_EQ(bonus->text, std::to_string(steps));
        l.onTriggerExit(mark());
        EXPECT_FALSE(label->getBool("Open"));
        EXPECT_FALSE(cash->activeSelf());
        EXPECT_EQ(cone->getColor("_TintColor"), l.DefaultColor);
        EXPECT_EQ(l.Bonuscash, 0);
    };
    stay(30);
    stay(20);
    // The exits move 30 and then 20 into the total, and the panel is brought up to date with it.
    EXPECT_EQ(l.total_bonusCash, 50);
    EXPECT_EQ(panel->TotalFreecash, 50);
    EXPECT_EQ(freeCash->text, "50");
    EXPECT_FLOAT_EQ(progress->value(), 0.f) << "progress is the escape level's alone";
}

TEST_F(SearchlightTest, AfterTheWinTheLightBanksNothingMore) {
    auto& l = searchlight(3);
    l.onTriggerEnter(mark());
    for (int i = 0; i < 10; ++i)
        l.onTriggerStay(mark());
    l.onTriggerExit(mark());
    ASSERT_EQ(panel->TotalFreecash, 10);
    // The flag is raised between two identical visits of ten steps, so a panel at 20 would mean
    // the second was banked after the payout.
    CarCheck::Wingame = true; // paid out with the 10
    l.onTriggerEnter(mark());
    for (int i = 0; i < 10; ++i)
        l.onTriggerStay(mark());
    l.onTriggerExit(mark());
    EXPECT_EQ(panel->TotalFreecash, 10);
    EXPECT_EQ(freeCash->text, "10") << "the panel shows what it paid";
}

TEST_F(SearchlightTest, CashShowsOnlyWhileTheLightsPoolIsDrawn) {
    auto& l = searchlight(3);
    // Only the pool's renderer is turned off. The cash depends on it, while the bonus label still
    // opens.
    onAir->getComponent<engine::MeshRenderer>()->setEnabled(false);
    l.onTriggerEnter(mark());
    EXPECT_FALSE(cash->activeSelf());
    EXPECT_TRUE(label->getBool("Open"));
}

TEST_F(SearchlightTest, OnlyTheOnAirMarkCounts) {
    auto& l = searchlight(3);
    // Placed in the middle of the cone and passed to the handlers directly, so only its tag can
    // keep it from counting.
    auto& other = world.spawn("Traffic", {0, 1, 5}).tagged("Civilian");
    auto& box = other.add<engine::BoxCollider>();
    l.onTriggerEnter(box);
    l.onTriggerStay(box);
    EXPECT_FALSE(label->getBool("Open"));
    EXPECT_EQ(l.Bonuscash, 0);
}

TEST_F(SearchlightTest, DrivingUnderTheLightThroughThePhysicsWorldPaysAPointAStep) {
    auto& l = searchlight(3);
    drive({0, 1, 5});
    world.advance(1.0); // 50 physics steps
    EXPECT_TRUE(label->getBool("Open"));
    // The range allows up to two of the 50 steps to go unpaid around the entry.
    EXPECT_GE(l.Bonuscash, 48);
    EXPECT_LE(l.Bonuscash, 50);
    const int inside = l.Bonuscash;
    drive({0, 1, -30});
    world.advance(0.1);
    // The bonus shown inside the light must be banked whole: leaving the cone neither loses nor
    // adds a point.
    EXPECT_EQ(l.total_bonusCash, inside);
    EXPECT_FALSE(label->getBool("Open"));
}

// The middle of the bar moves the escape to "Low" at step 501, and the full bar wins at step 1001,
// 500 steps later. The car itself stays at z -30, so physics adds no stays to those made by hand.
// The 99 steps after the win would expose a second one as level 7 or a currency of 10000.
TEST_F(SearchlightTest, OnTheEscapeLevelAFullBarWinsOnceAfterTheMiddleAnimation) {
    auto& l = searchlight(CarCheck::kHelicopterEscapeLevel);
    Prefs::setInt(SavedState::Currency, 0);
    l.onTriggerEnter(mark());
    EXPECT_EQ(cone->getColor("_TintColor"), l.NewColor);
    EXPECT_FALSE(label->getBool("Open")) << "no bonus on the escape level";
    int firstChange = 0, won = 0;
    for (int step = 1; step <= 1100; ++step) {
        l.onTriggerStay(mark());
        world.frames(1); // the animator takes its trigger
        if (!firstChange && escapeAnim->currentStateName() == "Low") firstChange = step;
        if (!won && Prefs::getInt(SavedState::Currentlevel) == 6) won = step;
    }
    EXPECT_EQ(firstChange, 501);
    EXPECT_EQ(won, 1001);
    EXPECT_EQ(escapeAnim->currentStateName(), "Away");
    EXPECT_EQ(Prefs::getInt(SavedState::Currentlevel), 6) << "won once, however long it stays";
    EXPECT_EQ(Prefs::getInt(SavedState::Currency), 5000);
    EXPECT_TRUE(CarCheck::Wingame);
    l.onTriggerExit(mark());
    EXPECT_EQ(cone->getColor("_TintColor"), l.DefaultColor);
}

TEST_F(SearchlightTest, AnEscapeLevelTheDirectorHasWonIsNotWonAgainByTheLight) {
    auto& l = searchlight(CarCheck::kHelicopterEscapeLevel);
    CarCheck::Wingame = true;
    // Puts the light just short of a full bar with its mid-way animation flag cleared, instead of
    // running a thousand steps. The next stay would win if the flag set above did not prevent it.
    progress->setValue(0.999f);
    l.animationOnce = false;
    l.onTriggerStay(mark());
    l.onTriggerStay(mark());
    EXPECT_EQ(Prefs::getInt(SavedState::Currentlevel), CarCheck::kHelicopterEscapeLevel);
}

TEST_F(SearchlightTest, AnEscapeLevelTheLightHasWonIsNotWonAgainByTheLastKill) {
    auto& l = searchlight(CarCheck::kHelicopterEscapeLevel);
    Prefs::setInt(SavedState::Currency, 0);
    progress->setValue(0.999f);
    l.animationOnce = false;
    // A single stay fills the bar and wins, raising the stored level by one and paying 5000.
    l.onTriggerStay(mark());
    ASSERT_EQ(Prefs::getInt(SavedState::Currentlevel), CarCheck::kHelicopterEscapeLevel + 1);
    ASSERT_EQ(Prefs::getInt(SavedState::Currency), 5000);
    // The last enemies of both lines die just after, before the level-end panels take over.
    auto& director = world.spawn("CarCheck").add<CarCheck>();
    world.frames(1);
    CarCheck::Wingame = true; // what the light left
    // Both enemy lines are marked finished, which is when the director would declare a win. These
    // flags are set after its first frame, so its startup cannot overwrite them before winorNot()
    // reads them.
    CarCheck::CheckCarEnemy = CarCheck::CheckHeli = true;
    director.winorNot();
    EXPECT_EQ(Prefs::getInt(SavedState::Currentlevel), CarCheck::kHelicopterEscapeLevel + 1);
    // A second win would have made this 10000 and moved the level on by two.
    EXPECT_EQ(Prefs::getInt(SavedState::Currency), 5000) << "one payout";
}

} // namespace
