#include "GlFixture.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/UiDraw.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {
// A black camera view with a canvas at the frame's own size, so canvas units are pixels.
struct UiDrawFixture : GlFixture {
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        auto& cam = world.spawn("Cam").add<Camera>();
        cam.clearFlags = CameraClearFlags::SolidColor;
        cam.backgroundColor = Color::black();
        canvasObject = &world.spawn("Canvas");
        canvasObject->add<Canvas>().referenceResolution = {float(kW), float(kH)};
    }
    // An element of `size` whose centre is `pos` pixels from the screen centre.
    GameObject& element(Vector2 pos, Vector2 size) {
        auto& go = world.spawn("Element", {}, &canvasObject->transform());
        go.add<RectTransform>().at(pos).sized(size);
        return go;
    }
    // White "88", centred in the element.
    static Text& digits(GameObject& go, int fontSize) {
        auto& t = go.add<Text>();
        t.text = "88";
        t.fontSize = fontSize;
        t.alignment = TextAnchor::MiddleCenter;
        t.color = Color::white();
        return t;
    }
    // Lit pixels inside and outside a rect given in pixels from the top-left.
    void count(Rect r, int& inside, int& outside, int threshold = 40) const {
        inside = outside = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                Pixel p = at(x, y);
                if (p.r + p.g + p.b < threshold) continue;
                bool in = x >= r.x && x < r.xMax() && y >= r.y && y < r.yMax();
                (in ? inside : outside)++;
            }
    }
    GameObject* canvasObject = nullptr;
};
} // namespace

TEST_F(UiDrawFixture, TextDrawsInsideItsRectOnly) {
    digits(element({0, 0}, {120, 60}), 40);
    draw();
    int inside = 0, outside = 0;
    count(Rect(kW / 2 - 60, kH / 2 - 30, 120, 60), inside, outside);
    EXPECT_GT(inside, 200); // two digits of 40 px
    EXPECT_EQ(outside, 0);
    // Both digits: lit pixels on the left and on the right of the centre line.
    int left = 0, right = 0;
    count(Rect(0, 0, kW / 2, kH), left, right);
    EXPECT_GT(left, 80);
    EXPECT_GT(right, 80);
}

// Text inside a scaled panel shrinks with it and stays inside its shrunk rect.
TEST_F(UiDrawFixture, TextInAScaledPanelScalesWithIt) {
    auto& panel = element({0, 0}, {240, 120});
    auto& label = world.spawn("Label", {}, &panel.transform());
    label.add<RectTransform>().stretch();
    digits(label, 80);
    draw();
    int whole = 0, outside = 0;
    count(Rect(0, 0, kW, kH), whole, outside);
    ASSERT_GT(whole, 400);
    panel.transform().setLocalScale({0.5f, 0.5f, 1});
    draw();
    int inside = 0;
    count(Rect(kW / 2 - 60, kH / 2 - 30, 120, 60), inside, outside);
    EXPECT_EQ(outside, 0);
    // A quarter of the area, give or take the glyphs' edges.
    EXPECT_GT(float(inside), float(whole) * 0.15f);
    EXPECT_LT(float(inside), float(whole) * 0.4f);
}

TEST_F(UiDrawFixture, LongTextWrapsToTheRectWidth) {
    auto& t = element({0, 0}, {100, 200}).add<Text>();
    t.text = "Level Complete Well Done";
    t.fontSize = 20;
    t.color = Color::white();
    draw();
    int inside = 0, outside = 0;
    count(Rect(kW / 2 - 50, kH / 2 - 100, 100, 200), inside, outside);
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

// Shapes drawn the same way share a draw when nothing drawn between them reaches them; a shape
// over another still covers it.
TEST_F(UiDrawFixture, ShapesApartShareADrawAndOverlappingShapesKeepTheirOrder) {
    auto label = [&](Vector2 pos) -> Text& {
        auto& t = element(pos, {60, 40}).add<Text>();
        t.text = "WW";
        t.fontSize = 30;
        t.alignment = TextAnchor::MiddleCenter;
        t.color = Color::white();
        return t;
    };
    element({-80, 0}, {100, 100}).add<Image>().color = Color::red();
    label({-80, 0});
    element({-80, 0}, {70, 50}).add<Image>().color = Color::blue();   // hides the label under it
    label({80, 60});                                                  // apart: joins the first label's draw
    element({80, -60}, {60, 40}).add<Image>().color = Color::green(); // apart: joins the blue panel's
    draw();
    // The red panel's middle and rim, the labels, the blue panel's middle and rim (and the green
    // panel's with them): five draws for seven shapes drawn three ways.
    EXPECT_EQ(renderer->stats().drawCalls, 5);
    int white = 0;
    for (int y = kH / 2 - 20; y < kH / 2 + 20; ++y)
        for (int x = kW / 2 - 110; x < kW / 2 - 50; ++x)
            white += at(x, y).g > 100;
    EXPECT_EQ(white, 0) << "the label shows through the panel drawn over it";
    EXPECT_GT(at(kW / 2 - 80, kH / 2).b, 200);
    EXPECT_GT(at(kW / 2 - 80, kH / 2 - 45).r, 200); // the red panel round the blue one
    int lit = 0, outside = 0;
    count(Rect(kW / 2 + 50, kH / 2 - 80, 60, 40), lit, outside);
    EXPECT_GT(lit, 50); // the second label
    EXPECT_GT(at(kW / 2 + 80, kH / 2 + 60).g, 200);
}

// A plain panel: its colour over all of its middle, 10 px round corners and a one-pixel soft edge,
// pixel for pixel, whether the panel is small or large.
TEST_F(UiDrawFixture, APanelShowsItsRoundCornersAndSoftEdgeExactly) {
    const Color paint(0.9f, 0.5f, 0.2f, 0.8f);
    for (Vector2 size : {Vector2(36, 30), Vector2(200, 120)}) {
        auto& panel = element({0, 0}, size);
        panel.add<Image>().color = paint;
        draw();
        const float radius = std::min(10.f, 0.25f * std::min(size.x, size.y));
        int worst = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // The distance outside the rounded rect, as the panel's edge is worked out.
                const float px = std::fabs(float(x) + 0.5f - kW / 2.f),
                            py = std::fabs(float(y) + 0.5f - kH / 2.f);
                const float qx = px - (size.x / 2 - radius), qy = py - (size.y / 2 - radius);
                const float d = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) +
                                std::min(std::max(qx, qy), 0.f) - radius;
                const bool inside = px < size.x / 2 && py < size.y / 2;
                const float cover = inside ? clamp01(0.5f - d) : 0.f;
                const Pixel p = at(x, y);
                worst = std::max({worst, std::abs(p.r - int(std::lround(paint.r * paint.a * cover * 255))),
                                  std::abs(p.g - int(std::lround(paint.g * paint.a * cover * 255))),
                                  std::abs(p.b - int(std::lround(paint.b * paint.a * cover * 255)))});
            }
        EXPECT_LE(worst, 2) << size.x << "x" << size.y;
        world.destroy(&panel);
        world.frame();
    }
}

TEST_F(UiDrawFixture, FilledImagesCoverTheirFillAmount) {
    struct Case {
        FillMethod method;
        int origin;
        float fill;
        Rect lit; // where the fill must be, pixels from the top-left of the 100x100 image
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.5f, Rect(0, 0, 50, 100)},
        {FillMethod::Horizontal, 1, 0.25f, Rect(75, 0, 25, 100)},
        {FillMethod::Vertical, 0, 0.5f, Rect(0, 50, 100, 50)},
        // Clockwise from the bottom: half a turn covers the left half.
        {FillMethod::Radial360, 0, 0.5f, Rect(0, 0, 50, 100)},
        {FillMethod::Radial360, 2, 0.5f, Rect(50, 0, 50, 100)},
    };
    auto& go = element({0, 0}, {100, 100});
    auto& img = go.add<Image>();
    img.color = Color::white();
    for (const auto& c : cases) {
        img.filled(c.method, c.origin);
        img.setFillAmount(c.fill);
        draw();
        Rect lit(float(kW / 2 - 50) + c.lit.x, float(kH / 2 - 50) + c.lit.y, c.lit.width, c.lit.height);
        int inside = 0, outside = 0;
        count(lit, inside, outside, 200);
        float area = c.lit.width * c.lit.height;
        SCOPED_TRACE(int(c.method) * 10 + c.origin);
        EXPECT_GT(float(inside), area * 0.93f); // rounded corners take a little
        EXPECT_LT(outside, 60);                 // edge pixels only
    }
    img.setFillAmount(0.f);
    draw();
    int inside = 0, outside = 0;
    count(Rect(0, 0, kW, kH), inside, outside);
    EXPECT_EQ(inside, 0);
}

TEST_F(UiDrawFixture, HiddenCanvasDrawsNothingAndSortOrderPutsOverlaysOnTop) {
    auto& back = element({0, 0}, {100, 100}).add<Image>();
    back.color = Color::red();
    auto& overlayObject = world.spawn("Overlay");
    overlayObject.add<Canvas>().sortOrder = 3;
    overlayObject.getComponent<Canvas>()->referenceResolution = {float(kW), float(kH)};
    auto& top = world.spawn("Top", {}, &overlayObject.transform());
    top.add<RectTransform>().sized({40, 40});
    top.add<Image>().color = Color::blue();
    draw();
    EXPECT_GT(at(kW / 2, kH / 2).b, 200);
    EXPECT_GT(at(kW / 2 + 40, kH / 2).r, 200);
    canvasObject->getComponent<Canvas>()->setEnabled(false);
    draw();
    EXPECT_LT(at(kW / 2 + 40, kH / 2).r, 20);
}

TEST_F(UiDrawFixture, ImmediateGuiTexturesUseTopLeftPixels) {
    struct Dial : Behaviour {
        void onGUI() override {
            GUI::setColor(Color::green());
            GUI::drawTexture(Rect(10, 10, 30, 20), std::make_shared<Texture2D>());
        }
    };
    world.spawn("Dial").add<Dial>();
    draw();
    EXPECT_GT(at(20, 15).g, 200);
    EXPECT_LT(at(20, kH - 15).g, 20);
}

TEST(RadialFillRim, FollowsTheRectEdgeThroughItsCorners) {
    Rect r(0, 0, 100, 100);
    // Clockwise from the bottom over half a turn: bottom middle, bottom-left, top-left, top middle.
    auto rim = gl::radialFillRim(r, r.center(), 270.f, -180.f);
    ASSERT_EQ(rim.size(), 4u);
    EXPECT_NEAR(rim[0].x, 50.f, 1e-3f);
    EXPECT_NEAR(rim[0].y, 0.f, 1e-3f);
    EXPECT_NEAR(rim[1].x, 0.f, 1e-3f);
    EXPECT_NEAR(rim[1].y, 0.f, 1e-3f);
    EXPECT_NEAR(rim[2].y, 100.f, 1e-3f);
    EXPECT_NEAR(rim[3].x, 50.f, 1e-3f);
    EXPECT_NEAR(rim[3].y, 100.f, 1e-3f);
}

TEST_F(UiDrawFixture, AHeldButtonSinksAndDarkens) {
    auto& go = element({0, 0}, {100, 60});
    go.add<Image>().color = Color::white();
    go.add<Button>();
    draw();
    Pixel edge = at(kW / 2 - 48, kH / 2), middle = at(kW / 2, kH / 2);
    EXPECT_GT(edge.r, 200);
    world.system<UiSystem>().pointerDown(0, {float(kW / 2), float(kH / 2)});
    draw();
    EXPECT_LT(at(kW / 2 - 48, kH / 2).r, 20); // the rim has moved in
    EXPECT_LT(at(kW / 2, kH / 2).r, middle.r - 30);
    world.system<UiSystem>().pointerUp(0, {float(kW / 2), float(kH / 2)});
    draw();
    EXPECT_GT(at(kW / 2 - 48, kH / 2).r, 200);
}

// A bar pinned at its left end with a marker on its right end: turned a quarter about its pivot,
// it points up from the pin and carries the marker along.
TEST_F(UiDrawFixture, ATurnedElementTurnsAboutItsPivotAndCarriesItsChildren) {
    auto& bar = element({0, 0}, {100, 16});
    bar.getComponent<RectTransform>()->pivotAt({0.f, 0.5f});
    bar.add<Image>().color = Color::red();
    auto& marker = world.spawn("Marker", {}, &bar.transform());
    marker.add<RectTransform>().anchors({1, 0.5f}, {1, 0.5f}).sized({24, 24});
    marker.add<Image>().color = Color::green();
    const int cx = kW / 2, cy = kH / 2; // the pin, from the top-left
    struct Case {
        float degrees;
        int barX, barY, markX, markY; // a pixel on the bar and the marker's centre
    };
    for (const Case c : {Case{0, cx + 50, cy, cx + 100, cy}, Case{90, cx, cy - 50, cx, cy - 100},
                         Case{-90, cx, cy + 50, cx, cy + 100}, Case{180, cx - 50, cy, cx - 100, cy}}) {
        SCOPED_TRACE(c.degrees);
        bar.transform().setRotation(Quaternion::euler(0, 0, c.degrees));
        draw();
        EXPECT_GT(at(c.barX, c.barY).r, 200);
        EXPECT_GT(at(c.markX, c.markY).g, 200);
        EXPECT_LT(at(c.markX, c.markY).r, 40);
        // Nothing is left where the unturned bar lies, beyond the pin.
        if (c.degrees != 0) {
            EXPECT_EQ(at(cx + 70, cy).r, 0);
        }
    }
}
