/*
 * Checks how level buttons are painted and picked, and how the strip of level pages follows a drag
 * and settles. The button tests store the highest unlocked level and the current level, let
 * LevelButtonSelect paint from them, and read back colour, label, marker and animator. Picking a
 * level writes the stored keys and also switches the menu's panels, so these tests need a running
 * menu. The page tests need no menu: they send pointer events straight to PageSwiper and let time
 * pass until it has eased into place.
 */
#include "MenuFixture.h"

#include "engine/anim/Animator.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/LevelButtonSelect.h"
#include "game/menus/PageSwiper.h"

namespace {

using engine::Color;

// kLocked is what build() paints on each button, so finding it later means the component left that
// button alone.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kLocked{0.3f, 0.3f, 0.3f, 1};
const Color kBlack{0, 0, 0, 1}, kWhite{1, 1, 1, 1};

// Ten level buttons as the level pages hold them: image, animator, marker, number label.
class LevelButtons : public MenuTest {
protected:
    LevelButtonSelect* levels = nullptr;
    void build(int level, int current) {
        set("PrivacyPolicy", 100);
        set("level", level);
        // This must come before Currentlevel is stored: with consent given, the menu start copies
        // level over it, and build(5, 3) would end up with 5 as the current level.
        open(); // the menu proposes "level" ...
        set("Currentlevel", current);
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->addState("Pulse");
        auto& go = world.spawn("LevelButtons");
        go.setActive(false);
        levels = &go.add<LevelButtonSelect>();
        levels->Red = kRed;
        levels->Green = kGreen;
        // The component starts with thirty empty entries; without this the ten buttons would be
        // appended behind them.
        levels->Levels.clear();
        for (int n = 1; n <= 10; ++n) {
            auto& b = world.spawn("Level" + std::to_string(n), {}, &go.transform());
            b.add<engine::Image>().color = kLocked;
            b.add<engine::Animator>().setController(controller);
            // Switched off so that a running animator later can only be the component's doing.
            b.getComponent<engine::Animator>()->setEnabled(false);
            // Child order matters: marked() reads child 0 and label() reads child 1.
            world.spawn("Marker", {}, &b.transform()).setActive(false);
            world.spawn("Number", {}, &b.transform()).add<engine::Text>().color = kWhite;
            levels->Levels.push_back(&b);
        }
        // A successful pick shows the first list and hides the second, so these two objects reveal
        // whether the menu moved on.
        menu->LevelSelectionOpen = {&object("CarPicker", false)};
        menu->LevelSelectionClose = {&object("LevelPages")};
        // Activated last, with buttons, colours and keys ready, followed by a frame for the first
        // paint.
        go.setActive(true);
        world.frames(1);
    }
    // Takes the level number, which starts at 1, while the list starts at 0.
    engine::GameObject& button(int n) { return *levels->Levels[size_t(n - 1)]; }
    Color colour(int n) { return button(n).getComponent<engine::Image>()->color; }
    Color label(int n) {
        return button(n).transform().child(1)->gameObject().getComponent<engine::Text>()->color;
    }
    bool marked(int n) { return button(n).transform().child(0)->gameObject().activeSelf(); }
    bool pulsing(int n) { return button(n).getComponent<engine::Animator>()->enabled(); }
    void expectPassed(int n) {
        EXPECT_EQ(colour(n), kRed) << n;
        EXPECT_EQ(label(n), kWhite) << n;
        EXPECT_FALSE(marked(n)) << n;
        EXPECT_FALSE(pulsing(n)) << n;
    }
    void expectCurrent(int n) {
        EXPECT_EQ(colour(n), kGreen) << n;
        EXPECT_EQ(label(n), kBlack) << n;
        EXPECT_TRUE(marked(n)) << n;
        EXPECT_TRUE(pulsing(n)) << n;
    }
};

// Painting runs up to the current level, not the highest unlocked one: with 5 unlocked and 3
// current, buttons 4 and 5 keep their locked colour too.
TEST_F(LevelButtons, PassedLevelsRedTheCurrentGreenAndLockedOnesUntouched) {
    build(5, 3);
    expectPassed(1);
    expectPassed(2);
    expectCurrent(3);
    for (int n = 4; n <= 10; ++n)
        EXPECT_EQ(colour(n), kLocked) << n;
}

// At first 1 to 3 are red and 4 is green. Picking 2 repaints 1 and 2 and turns the old current
// button 4 red, with its marker and animator off. Button 3 keeps the red it had, and 5 was not
// painted at all.
TEST_F(LevelButtons, PickingAnUnlockedLevelMakesItCurrentAndMovesOnToTheCarPicker) {
    build(5, 4);
    set("Infinite", 1);
    levels->SelectLevel(2);
    EXPECT_EQ(key("Currentlevel"), 2);
    EXPECT_EQ(key("Infinite"), 0);
    EXPECT_TRUE(shown("CarPicker"));
    EXPECT_FALSE(shown("LevelPages"));
    expectPassed(1);
    expectCurrent(2);
    EXPECT_EQ(colour(3), kRed) << "left as it was";
    expectPassed(4);
    EXPECT_EQ(colour(5), kLocked);
}

// Level 6 is one past the highest unlocked level, 5. Infinite is cleared even for this refused
// pick, while the current level, the panels and the colours stay as they were.
TEST_F(LevelButtons, ALockedLevelOnlyLeavesInfinityMode) {
    build(5, 5);
    set("Infinite", 1);
    levels->SelectLevel(6);
    EXPECT_EQ(key("Infinite"), 0);
    EXPECT_EQ(key("Currentlevel"), 5);
    EXPECT_FALSE(shown("CarPicker"));
    EXPECT_TRUE(shown("LevelPages"));
    expectCurrent(5);
    EXPECT_EQ(colour(6), kLocked);
}

// The value 75 is stored after the menu has started, so it is the pick itself that brings it down
// to 60. Level 9 is well inside the limit and is accepted in the same call.
TEST_F(LevelButtons, AHighestLevelPastSixtyIsCappedByTheNextPick) {
    build(5, 5);
    set("level", 75);
    levels->SelectLevel(9);
    EXPECT_EQ(key("level"), 60);
    EXPECT_EQ(key("Currentlevel"), 9);
    expectCurrent(9);
}

TEST_F(LevelButtons, AcceptingThePrivacyPolicyRepaintsTheButtons) {
    build(5, 3);
    set("PrivacyPolicy", 0);
    // Accepting writes the defaults, which makes level 1 current although 3 was. Button 2 is still
    // red from the first paint.
    menu->PrivacyPolicyAccept();
    expectCurrent(1);
    EXPECT_EQ(colour(2), kRed) << "the repaint stops at the highest unlocked level";
}

// With no menu started and no keys stored, the component takes the Instance role but paints
// nothing.
TEST(LevelButtonsAlone, NothingHappensBeforeTheFirstRunDefaults) {
    TestWorld world;
    engine::Prefs::openInMemory();
    auto& b = world.spawn("Level1");
    b.add<engine::Image>().color = kLocked;
    auto& levels = world.spawn("LevelButtons").add<LevelButtonSelect>();
    EXPECT_EQ(levels.Levels.size(), 30u) << "a new component starts with thirty empty entries";
    levels.Levels = {&b};
    world.frames(1);
    EXPECT_EQ(b.getComponent<engine::Image>()->color, kLocked);
    EXPECT_EQ(LevelButtonSelect::Instance.get(), &levels);
}

// Four pages on a strip one screen wide each.
class Pages : public ::testing::Test {
protected:
    TestWorld world;
    PageSwiper* swiper = nullptr;
    engine::RectTransform* strip = nullptr;
    Pages() {
        // Fixes the page width at 1280 pixels, on which the drag lengths and page positions below
        // are based.
        engine::Screen::setSize(1280, 720);
        auto& canvas = world.spawn("Canvas");
        canvas.add<engine::RectTransform>().stretch();
        canvas.add<engine::Canvas>();
        auto& s = world.spawn("Strip", {}, &canvas.transform());
        strip = &s.add<engine::RectTransform>().stretch();
        swiper = &s.add<PageSwiper>();
        swiper->totalPages = 4;
        world.frames(1);
    }
    float x() const { return strip->screenPosition().x; }
    // A drag of `fraction` screen widths (positive: the finger moves left), let go at once.
    void swipe(float fraction) {
        // A fraction of 0.2 gives a drag from 900 to 644, which is 256 pixels to the left.
        // Positive fractions lead to the next page, negative ones to the previous page.
        const float from = 900.f, to = from - fraction * 1280.f;
        engine::PointerEvent e;
        e.pressPosition = {from, 300};
        e.position = {to, 300};
        e.dragging = true;
        swiper->onDrag(e);
        swiper->onEndDrag(e);
    }
};

TEST_F(Pages, TheStripFollowsTheFingerAndSettlesOnAPageOnlyPastTheThreshold) {
    const float home = x();
    engine::PointerEvent e;
    e.pressPosition = {900, 300};
    e.position = {700, 300};
    // There is no onEndDrag here, so the strip stays 200 pixels off. The first swipe below must
    // still settle on the page's own place and not on this offset.
    swiper->onDrag(e);
    EXPECT_FLOAT_EQ(x(), home - 200);

    struct Step {
        float fraction;
        int page;
    };
    // A drag of 0.19 falls back to page 1, and 0.2 is already enough for page 2. Even 0.9 moves on
    // by a single page. The second -0.5 stays on page 1 and the final 0.6 on page 4, since there
    // is nothing beyond either end.
    for (const auto& s : {Step{0.19f, 1}, Step{0.2f, 2}, Step{-0.5f, 1}, Step{-0.5f, 1}, Step{0.9f, 2},
                          Step{0.3f, 3}, Step{0.3f, 4}, Step{0.6f, 4}}) {
        swipe(s.fraction);
        world.advance(0.6f);
        EXPECT_EQ(swiper->currentPage, s.page) << s.fraction;
        // Page 3, for instance, rests two widths, or 2560 pixels, left of home.
        EXPECT_NEAR(x(), home - 1280.f * float(s.page - 1), 0.5f) << s.fraction;
    }
}

TEST_F(Pages, SettlingEasesOverHalfASecond) {
    const float home = x();
    swipe(0.5f);
    world.advance(0.25f);
    const float halfway = x();
    EXPECT_LT(halfway, home - 200.f);
    // The target is home - 1280, so after 0.25 seconds the strip must still have more than 200
    // pixels to go; a jump straight to the page would fail here.
    EXPECT_GT(halfway, home - 1080.f);
    // Brings the total to 0.55 seconds, just past the end of the easing.
    world.advance(0.3f);
    EXPECT_NEAR(x(), home - 1280.f, 0.5f);
    swiper->PreviousPage();
    world.advance(0.6f);
    EXPECT_NEAR(x(), home, 0.5f) << "the arrow beside the pages does what a swipe does";
}

} // namespace
