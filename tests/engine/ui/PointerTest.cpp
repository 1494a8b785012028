/*
 * Checks which element a touch reaches and what that element then reports as click, press, release
 * or drag. Points are offsets from the canvas centre, which the fixture's at() turns into screen
 * positions. Some tests call the pointer functions directly, others queue touches or mouse input
 * that the next world frame delivers, and the automation tests go through helpers that find the
 * point themselves. Bound buttons call methods on the shared calls object by name, and the tests
 * read its counters afterwards.
 */
#include "engine/input/Input.h"
#include "engine/ui/UiAutomation.h"

#include "UiFixture.h"

using namespace engine;

namespace {
// A swipe strip like the level pages: takes drags.
struct Strip : Behaviour {
    int begins = 0, drags = 0, ends = 0;
    float travelled = 0.f;
    void onBeginDrag(const PointerEvent&) override { ++begins; }
    void onDrag(const PointerEvent& e) override {
        ++drags;
        // Measured from where the finger went down, not from where the drag was recognised, so the
        // distance covered before the threshold is included.
        travelled = e.position.x - e.pressPosition.x;
    }
    void onEndDrag(const PointerEvent&) override { ++ends; }
};
} // namespace

TEST_F(UiFixture, TapOnOverlappingElementsReachesOnlyTheTopMost) {
    auto& under = button("Under", {0, 0});
    auto& over = button("Over", {50, 0});
    under.bindClick(calls, "SelectLevel", 1);
    over.bindClick(calls, "SelectLevel", 2);

    tap({20, 0}); // inside both
    EXPECT_EQ(calls.lastLevel, 2);
    // Under reaches at least 90 units left of the centre, while Over sits 50 further right and
    // ends before this point.
    tap({-90, 0}); // inside the lower one only
    EXPECT_EQ(calls.lastLevel, 1);
}

TEST_F(UiFixture, NonInteractableButtonIgnoresTheTapAndStillCoversWhatIsBelow) {
    auto& under = button("Under", {0, 0});
    auto& over = button("Over", {0, 0});
    under.bindClick(calls, "Play");
    over.bindClick(calls, "Play");
    // A disabled button still takes the touch. If it let the tap through, Under would count a play
    // here.
    over.setInteractable(false);
    tap({0, 0});
    EXPECT_EQ(calls.play, 0);
    over.setInteractable(true);
    tap({0, 0});
    EXPECT_EQ(calls.play, 1);
}

TEST_F(UiFixture, PanelWithoutRaycastTargetLetsTapsThrough) {
    auto& b = button("Play", {0, 0});
    b.bindClick(calls, "Play");
    auto& glass = panel("Glass", {0, 0}, {400, 400});
    glass.getComponent<Image>()->raycastTarget = false;
    tap({0, 0});
    EXPECT_EQ(calls.play, 1);
    glass.getComponent<Image>()->raycastTarget = true;
    tap({0, 0});
    EXPECT_EQ(calls.play, 1);
}

TEST_F(UiFixture, TapOnAButtonsLabelClicksTheButton) {
    auto& b = button("Play", {0, 0});
    b.bindClick(calls, "Play");
    auto& label = world.spawn("Label", {}, &b.transform());
    // The label fills the button and lies on top of it, so the touch lands on the text first and
    // has to be passed up to the parent that handles clicks.
    label.add<RectTransform>().stretch();
    label.add<Text>().text = "PLAY";
    tap({0, 0});
    EXPECT_EQ(calls.play, 1);
}

TEST_F(UiFixture, ReleaseAwayFromTheButtonIsNoClick) {
    auto& b = button("Play", {0, 0});
    b.bindClick(calls, "Play");
    ui().pointerDown(0, at({0, 0}));
    ui().pointerUp(0, at({400, 300}));
    EXPECT_EQ(calls.play, 0);
}

TEST_F(UiFixture, HoldButtonReleasesEvenAfterBecomingNonInteractable) {
    // Input is global, so touches left by another test would leak in; the reset at the end
    // protects the tests that follow.
    Input::reset();
    auto& fire = button("Fire", {0, 0});
    fire.bindPress(calls, "IsFirePress").bindRelease(calls, "IsFireRelease");
    world.frame();
    Input::touchDown(4, at({0, 0}));
    world.frame();
    EXPECT_EQ(calls.fire, 1);
    EXPECT_TRUE(fire.isPressed());
    // The release must still arrive, or whatever the press started would go on with no finger on
    // the button.
    fire.setInteractable(false); // the missile bar emptied while the finger is down
    world.frames(3);
    Input::touchUp(4, at({0, 0}));
    world.frame();
    EXPECT_EQ(calls.released, 1);
    Input::reset();
}

TEST_F(UiFixture, HoldButtonPressedWhileNotInteractableStillReportsPressAndRelease) {
    auto& missile = button("Missile", {0, 0});
    missile.bindPress(calls, "IsFirePress").bindRelease(calls, "IsFireRelease");
    // Blocks clicks but not the press and release pair, so a button that becomes usable under a
    // resting finger already knows it is held.
    missile.setInteractable(false); // its bar is still recharging
    ui().pointerDown(0, at({0, 0}));
    EXPECT_EQ(calls.fire, 1);
    missile.setInteractable(true); // the bar is full while the finger stays down
    ui().pointerUp(0, at({0, 0}));
    EXPECT_EQ(calls.released, 1);
}

TEST_F(UiFixture, CanceledTouchLetsGoWithoutAClick) {
    Input::reset();
    auto& b = button("Play", {0, 0});
    b.bindClick(calls, "Play").bindRelease(calls, "IsFireRelease");
    Input::touchDown(1, at({0, 0}));
    world.frame();
    // The last argument marks the touch as cancelled: the button is released, but lifting inside
    // it does not count as a click.
    Input::touchUp(1, at({0, 0}), true); // a call came in
    world.frame();
    EXPECT_EQ(calls.play, 0);
    EXPECT_EQ(calls.released, 1);
    Input::reset();
}

TEST_F(UiFixture, MouseActsAsAPointerWhenNoFingerIsDown) {
    Input::reset();
    auto& b = button("Play", {0, 0});
    b.bindClick(calls, "Play");
    Input::setMousePosition(at({0, 0}));
    Input::setMouseButton(0, true);
    // Both changes happen before a frame runs. Looking only at the button's state in that frame
    // would find it up and miss the click.
    Input::setMouseButton(0, false); // a quick click between two frames
    world.frame();
    EXPECT_EQ(calls.play, 1);
    Input::reset();
}

TEST_F(UiFixture, DragStartedOnAButtonGoesToTheStripAndDropsTheClick) {
    auto& stripObject = panel("Strip", {0, 0}, {1280, 400});
    auto& strip = stripObject.add<Strip>();
    auto& level = button("Level1", {0, 0}, {100, 100}, &stripObject);
    level.bindClick(calls, "SelectLevel", 1);

    ui().pointerDown(0, at({0, 0}));
    ui().pointerMove(0, at({-5, 0})); // under the threshold: still a tap
    EXPECT_EQ(strip.begins, 0);
    // Past the threshold the strip takes over the pointer. It gets one begin and one end, and the
    // button is let go without selecting its level.
    ui().pointerMove(0, at({-300, 0}));
    ui().pointerUp(0, at({-300, 0}));
    EXPECT_EQ(strip.begins, 1);
    EXPECT_EQ(strip.ends, 1);
    EXPECT_FLOAT_EQ(strip.travelled, -300.f);
    EXPECT_EQ(calls.lastLevel, 0);
    EXPECT_FALSE(level.isPressed());
}

TEST_F(UiFixture, AutomationTapsPressesAndDragsElements) {
    auto& play = button("Play", {0, 0});
    play.bindClick(calls, "Play");
    auto& fire = button("Fire", {400, 0});
    fire.bindPress(calls, "IsFirePress").bindRelease(calls, "IsFireRelease");

    // The helpers return an empty string on success and otherwise the reason for refusing.
    EXPECT_EQ(ui::tapObject(play.gameObject()), "");
    EXPECT_EQ(calls.play, 1);
    EXPECT_EQ(ui::pressObject(fire.gameObject()), "");
    EXPECT_EQ(calls.fire, 1);
    EXPECT_EQ(calls.released, 0);
    EXPECT_EQ(ui::releaseObject(fire.gameObject()), "");
    EXPECT_EQ(calls.released, 1);
    EXPECT_NE(ui::releaseObject(fire.gameObject()), ""); // nothing held

    auto& cover = panel("Cover", {0, 0}, {300, 300});
    // Cover spans 150 units each way from the centre and hides Play. The helper must refuse with a
    // reason instead of clicking the wrong element.
    EXPECT_EQ(ui::tapObject(play.gameObject()), "Canvas/Play is covered by Canvas/Cover");
    cover.setActive(false);
    play.gameObject().setActive(false);
    EXPECT_EQ(ui::tapObject(play.gameObject()), "Canvas/Play is not shown");
    EXPECT_EQ(calls.play, 1);

    auto& stripObject = panel("Strip", {0, -200}, {1280, 200});
    auto& strip = stripObject.add<Strip>();
    // One call makes the whole gesture including the release, so the strip has already seen its
    // end.
    EXPECT_EQ(ui::dragObject(stripObject, -256.f), "");
    EXPECT_EQ(strip.ends, 1);
    EXPECT_FLOAT_EQ(strip.travelled, -256.f);
}

TEST_F(UiFixture, AutomationHoldsSeveralButtonsAtOnce) {
    auto& fire = button("Fire", {400, 0});
    fire.bindPress(calls, "IsFirePress").bindRelease(calls, "IsFireRelease");
    auto& nitro = button("Nitro", {-400, 0});
    auto& play = button("Play", {0, 200});
    play.bindClick(calls, "Play");

    ASSERT_EQ(ui::pressObject(fire.gameObject()), "");
    ASSERT_EQ(ui::pressObject(nitro.gameObject()), "");
    // Each held button needs a pointer of its own. A second press on the same one is refused, and
    // releasing one leaves the others down.
    EXPECT_NE(ui::pressObject(nitro.gameObject()), ""); // held already
    EXPECT_EQ(ui::tapObject(play.gameObject()), "");
    EXPECT_EQ(calls.play, 1);
    EXPECT_TRUE(fire.isPressed()); // the other fingers did not let go of it
    EXPECT_EQ(calls.released, 0);

    EXPECT_EQ(ui::releaseObject(nitro.gameObject()), "");
    EXPECT_FALSE(nitro.isPressed());
    EXPECT_TRUE(fire.isPressed());
    EXPECT_NE(ui::releaseObject(nitro.gameObject()), "");
    EXPECT_EQ(ui::releaseObject(fire.gameObject()), "");
    EXPECT_EQ(calls.released, 1);
}

// A turned element takes touches where it is drawn, not where its unturned rectangle lies; its
// children turn with it about its pivot, and automation aims at the drawn centre.
TEST_F(UiFixture, TouchesLandOnTurnedElementsWhereTheyAreDrawn) {
    auto& bar = button("Bar", {0, 0}, {400, 40});
    bar.bindClick(calls, "Play");
    // Standing, the 400x40 bar covers 20 units either side of the centre and 200 up and down. So
    // (0, -190) hits and (150, 0) misses.
    bar.transform().setLocalRotation(Quaternion::euler(0, 0, 90)); // standing up
    auto& dial = panel("Dial", {-400, 0}, {300, 300});
    dial.getComponent<Image>()->raycastTarget = false;
    dial.transform().setLocalRotation(Quaternion::euler(0, 0, 90));
    // A quarter turn takes the offset (100, 0) to (0, 100), so from the dial at (-400, 0) the knob
    // is drawn at (-400, 100).
    auto& knob = button("Knob", {100, 0}, {60, 60}, &dial); // right of the dial's centre, turned up
    knob.bindClick(calls, "SelectLevel", 7);
    struct Case {
        const char* where;
        Vector2 p;
        int play, level;
    };
    for (const Case c : {Case{"top of the standing bar", {0, 150}, 1, 0}, Case{"its foot", {0, -190}, 1, 0},
                         Case{"where the lying bar would be", {150, 0}, 0, 0},
                         Case{"the knob, turned above the dial's centre", {-400, 100}, 0, 7},
                         Case{"where the unturned knob would be", {-300, 0}, 0, 0}}) {
        calls.play = calls.lastLevel = 0;
        tap(c.p);
        EXPECT_EQ(calls.play, c.play) << c.where;
        EXPECT_EQ(calls.lastLevel, c.level) << c.where;
    }

    // Turned half round its left edge: the button is drawn to the left of its pivot.
    auto& flipped = button("Flipped", {0, -250}, {300, 40});
    flipped.getComponent<RectTransform>()->pivotAt({0, 0.5f});
    // The half turn about the left edge moves the centre from (150, -250) to (-150, -250).
    // Automation has to aim there, since the unturned centre is now empty.
    flipped.transform().setLocalRotation(Quaternion::euler(0, 0, 180));
    flipped.bindClick(calls, "SelectLevel", 9);
    EXPECT_EQ(ui::tapObject(flipped.gameObject()), "");
    EXPECT_EQ(calls.lastLevel, 9);
}

// A scaled panel scales where its children are and how big they are for touches too.
TEST_F(UiFixture, AScaledPanelScalesItsChildrensTouchRectangles) {
    auto& p = panel("Panel", {0, 0}, {800, 400});
    p.getComponent<Image>()->raycastTarget = false;
    p.transform().setLocalScale({0.5f, 0.5f, 1});
    auto& play = button("Play", {300, 0}, {200, 80}, &p); // shown 100 x 40 round (150, 0)
    play.bindClick(calls, "Play");
    struct Case {
        Vector2 p;
        bool hits;
    };
    // The shown button runs from 100 to 200 across and from -20 to 20 up. (195, 15) is just
    // inside, (210, 0) and (150, 30) are just outside, and (300, 0) is where the centre would be
    // without the panel's scale.
    for (const Case c : {Case{{150, 0}, true}, Case{{195, 15}, true}, Case{{210, 0}, false},
                         Case{{150, 30}, false}, Case{{300, 0}, false}}) {
        calls.play = 0;
        tap(c.p);
        EXPECT_EQ(calls.play, c.hits ? 1 : 0) << c.p.x << ", " << c.p.y;
    }
    EXPECT_EQ(ui::tapObject(play.gameObject()), "");
    EXPECT_EQ(calls.play, 1);
}
