#include "engine/ui/GUI.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"

#include "UiFixture.h"

#include <cmath>
#include <limits>

using namespace engine;

TEST_F(UiFixture, FillAmountStaysWithinZeroAndOne) {
    auto& img = panel("Bar", {0, 0}, {100, 10}).getComponent<Image>()->filled(FillMethod::Horizontal);
    struct Case {
        float in, out;
    };
    for (Case c : {Case{0.4f, 0.4f}, Case{1.7f, 1.f}, Case{-0.2f, 0.f},
                   Case{std::numeric_limits<float>::quiet_NaN(), 0.f}}) {
        img.setFillAmount(c.in);
        EXPECT_FLOAT_EQ(img.fillAmount(), c.out) << c.in;
    }
}

TEST_F(UiFixture, SliderValueStaysInItsRange) {
    auto& go = panel("Health", {0, 0}, {200, 20});
    auto& s = go.add<Slider>();
    auto& fill = world.spawn("Fill", {}, &go.transform()).add<RectTransform>();
    s.fillRect = fill;
    s.setMaxValue(100);
    s.setValue(100);
    EXPECT_FLOAT_EQ(s.value(), 100.f);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 1.f);
    s.setValue(-17); // a hit beyond zero shows an empty bar
    EXPECT_FLOAT_EQ(s.value(), 0.f);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.f);
    s.setValue(60);
    s.setMaxValue(40); // shrinking the range pulls the value in
    EXPECT_FLOAT_EQ(s.value(), 40.f);
    s.wholeNumbers = true;
    s.setValue(12.6f);
    EXPECT_FLOAT_EQ(s.value(), 13.f);

    // A press sets the value where the finger is.
    s.wholeNumbers = false;
    ui().pointerDown(0, at({50, 0})); // three quarters along
    ui().pointerUp(0, at({50, 0}));
    EXPECT_NEAR(s.value(), 30.f, 1e-3f);
}

TEST_F(UiFixture, ATurnedSliderReadsTheFingerAlongItsDrawnLength) {
    auto& go = panel("Volume", {0, 0}, {200, 20});
    go.transform().setLocalRotation(Quaternion::euler(0, 0, 90)); // left to right turned bottom to top
    auto& s = go.add<Slider>();
    s.setMaxValue(100);
    ui().pointerDown(0, at({0, 50})); // three quarters up
    ui().pointerUp(0, at({0, 50}));
    EXPECT_NEAR(s.value(), 75.f, 1e-3f);
}

TEST_F(UiFixture, ScrollbarValueClampsToZeroAndOne) {
    auto& bar = panel("Scroll", {0, 0}, {20, 300}).add<Scrollbar>();
    bar.setValue(1.f / 60 - 0.02f);
    EXPECT_FLOAT_EQ(bar.value(), 0.f);
    bar.setValue(0.98f);
    EXPECT_FLOAT_EQ(bar.value(), 0.98f);
    bar.setValue(3.f);
    EXPECT_FLOAT_EQ(bar.value(), 1.f);
}

TEST(Gui, NeedleRotatesAroundTheDialCentreAndTheMatrixIsRestored) {
    GUI::beginFrame();
    auto dial = std::make_shared<Texture2D>(Texture2D{"dial", 128, 128, {}});
    auto needle = std::make_shared<Texture2D>(Texture2D{"needle", 64, 8, {}});
    GUI::drawTexture({10, 10, 128, 128}, dial);
    GuiMatrix saved = GUI::matrix();
    Vector2 centre{74, 74};
    GUIUtility::rotateAroundPivot(90.f, centre);
    GUI::drawTexture({centre.x, centre.y - 4, 64, 8}, needle);
    GUI::setMatrix(saved);

    const auto& cmds = GUI::commands();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].matrix, GuiMatrix{});
    // The needle's tip, 64 pixels right of the centre, ends up 64 pixels below it.
    Vector2 tip = cmds[1].matrix.apply({centre.x + 64, centre.y});
    EXPECT_NEAR(tip.x, centre.x, 1e-3f);
    EXPECT_NEAR(tip.y, centre.y + 64, 1e-3f);
    EXPECT_EQ(GUI::matrix(), GuiMatrix{});
    GUI::beginFrame();
    EXPECT_TRUE(GUI::commands().empty());
}

namespace {
// A dial drawn from onGUI each frame, as the speedometer does.
struct Dial : Behaviour {
    TexturePtr face = std::make_shared<Texture2D>(Texture2D{"dial", 100, 100, {}});
    void onGUI() override {
        GUI::drawTexture({0, 0, 100, 100}, face);
        GUI::label({0, 0, 100, 20}, "120");
    }
};
} // namespace

TEST(Gui, CommandsOfAFrameAreThoseOfItsOnGuiPassOnly) {
    TestWorld world;
    auto& dial = world.spawn("Speedo").add<Dial>();
    world.frames(3);
    ASSERT_EQ(GUI::commands().size(), 2u); // not piled up over the frames
    EXPECT_EQ(GUI::commands()[1].text, "120");
    dial.setEnabled(false);
    world.frame();
    EXPECT_TRUE(GUI::commands().empty());
}

namespace {
// A slider over 0..100 and a scroll bar (0..1), read as a fraction of their length.
struct SliderTrack {
    Slider* s;
    explicit SliderTrack(GameObject& go) : s(&go.add<Slider>()) { s->setMaxValue(100); }
    TrackControl& control() { return *s; }
    float fraction() const { return s->value() / 100.f; }
};
struct ScrollbarTrack {
    Scrollbar* s;
    explicit ScrollbarTrack(GameObject& go) : s(&go.add<Scrollbar>()) {}
    TrackControl& control() { return *s; }
    float fraction() const { return s->value(); }
};
} // namespace

template <class Track> class TrackTest : public UiFixture {};
using Tracks = ::testing::Types<SliderTrack, ScrollbarTrack>;
TYPED_TEST_SUITE(TrackTest, Tracks);

// Both read the finger the same way: along their direction, from the press through the drag, and
// not at all once let go or while switched off.
TYPED_TEST(TrackTest, TheFingerSetsTheValueAlongItsDirection) {
    struct Case {
        TrackDirection direction;
        Vector2 press, drag; // canvas units from the track's centre
        float pressed, dragged;
    };
    const Case cases[] = {
        {TrackDirection::LeftToRight, {50, 0}, {-100, 0}, 0.75f, 0.f},
        {TrackDirection::RightToLeft, {50, 0}, {-50, 0}, 0.25f, 0.75f},
        {TrackDirection::BottomToTop, {0, -50}, {0, 150}, 0.25f, 1.f},
        {TrackDirection::TopToBottom, {0, -50}, {0, 50}, 0.75f, 0.25f},
    };
    for (const Case& c : cases) {
        const bool vertical = isVertical(c.direction);
        auto& go = this->panel("Track", {0, 0}, vertical ? Vector2{20, 200} : Vector2{200, 20});
        TypeParam track(go);
        track.control().direction = c.direction;
        auto& ui = this->ui();
        ui.pointerDown(0, UiFixture::at(c.press));
        EXPECT_NEAR(track.fraction(), c.pressed, 1e-3f) << int(c.direction);
        ui.pointerMove(0, UiFixture::at(c.drag));
        EXPECT_NEAR(track.fraction(), c.dragged, 1e-3f) << int(c.direction) << " past its end stays at it";
        ui.pointerUp(0, UiFixture::at(c.drag));
        EXPECT_FALSE(track.control().isPressed());

        track.control().setInteractable(false);
        ui.pointerDown(0, UiFixture::at(c.press));
        ui.pointerMove(0, UiFixture::at({0, 0}));
        ui.pointerUp(0, UiFixture::at({0, 0}));
        EXPECT_NEAR(track.fraction(), c.dragged, 1e-3f) << int(c.direction) << " switched off";
        go.setActive(false); // out of the next case's way
    }
}
