/*
 * Checks where UI elements end up on screen, at what scale they are drawn and in what order. The
 * table-driven test sets the screen and canvas first, then places one element and compares its
 * rectangle with hand-worked pixels. The remaining tests nest panels, because position and scale
 * pass from the canvas through each parent to the child. They build their elements with the shared
 * fixture, whose canvas is laid out for 1280x720.
 */
#include "UiFixture.h"
#include "support/CaseName.h"

using namespace engine;

namespace {
struct LayoutCase {
    const char* what;
    int screenW, screenH;
    // 0 scales the canvas by the width ratio to the reference and 1 by the height ratio. The rows
    // that set expand get the smaller ratio whatever stands here.
    float match;
    // The size is added to the span between the anchors. With equal anchors it is the whole size;
    // for the stretched bar, -40 on a 1280 wide span leaves 1240.
    Vector2 anchorMin, anchorMax, pivot, size, pos;
    // In screen pixels, with x and y at the lower-left corner and y growing upward.
    Rect expected;
    bool expand = false;
};
// GoogleTest finds this through the type's namespace, so it has to stay beside LayoutCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { testing_support::printCaseName(c.what, os); }
} // namespace

// WithParamInterface only adds the parameter. TestWithParam would bring in a second testing::Test
// base next to the one UiFixture already has.
class LayoutTest : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, ScreenRectFollowsAnchorsPivotAndCanvasScale) {
    const auto& c = GetParam();
    Screen::setSize(c.screenW, c.screenH);
    canvas.matchWidthOrHeight = c.match;
    canvas.expand = c.expand;
    auto& go = world.spawn("Element", {}, &canvasObject.transform());
    auto& r = go.add<RectTransform>();
    // Size and position are in canvas units, so the canvas scale multiplies both before they reach
    // the screen.
    r.anchors(c.anchorMin, c.anchorMax).pivotAt(c.pivot).sized(c.size).at(c.pos);
    Rect got = r.screenRect();
    EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.what;
    EXPECT_NEAR(got.width, c.expected.width, 1e-3f) << c.what;
    EXPECT_NEAR(got.height, c.expected.height, 1e-3f) << c.what;
}

// Two rows worked through. Top-right corner: 2560x1440 is twice the reference, so the scale is 2,
// 100x50 becomes 200x100 and the -10 offset becomes -20, which puts x at 2560 - 20 - 200 = 2340
// and y at 1440 - 20 - 100 = 1320. Tall screen: the ratios are 1080 / 1280 = 0.84375 and 2400 /
// 720 = 3.33, the smaller one wins, and a 100 unit square is 84.375 pixels wide, starting at 1080
// - 84.375 = 995.625.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutTest,
                         ::testing::Values(LayoutCase{"centred at reference size",
                                                      1280,
                                                      720,
                                                      0.5f,
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {200, 100},
                                                      {0, 0},
                                                      {540, 310, 200, 100}},
                                           LayoutCase{"top-right corner, twice the reference",
                                                      2560,
                                                      1440,
                                                      0.5f,
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {100, 50},
                                                      {-10, -10},
                                                      {2560 - 220, 1440 - 120, 200, 100}},
                                           LayoutCase{"stretched bar with margins",
                                                      1280,
                                                      720,
                                                      0.5f,
                                                      {0, 0},
                                                      {1, 0},
                                                      {0.5f, 0},
                                                      {-40, 30},
                                                      {0, 5},
                                                      {20, 5, 1240, 30}},
                                           LayoutCase{"wider phone, matching height",
                                                      1560,
                                                      720,
                                                      1.f,
                                                      {1, 0.5f},
                                                      {1, 0.5f},
                                                      {1, 0.5f},
                                                      {100, 100},
                                                      {0, 0},
                                                      {1460, 310, 100, 100}},
                                           LayoutCase{"wider phone, matching width",
                                                      2560,
                                                      720,
                                                      0.f,
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {100, 100},
                                                      {0, 0},
                                                      {0, 0, 200, 200}},
                                           // Expanded, the smaller ratio rules: the height on a
                                           // wide phone, the width on a tall screen.
                                           LayoutCase{"wide phone, expanded",
                                                      2400,
                                                      1080,
                                                      0.5f,
                                                      {0, 1},
                                                      {0, 1},
                                                      {0, 1},
                                                      {100, 50},
                                                      {10, -10},
                                                      {15, 990, 150, 75},
                                                      true},
                                           LayoutCase{"tall screen, expanded",
                                                      1080,
                                                      2400,
                                                      0.5f,
                                                      {1, 0},
                                                      {1, 0},
                                                      {1, 0},
                                                      {100, 100},
                                                      {0, 0},
                                                      {995.625f, 0, 84.375f, 84.375f},
                                                      true}));

TEST_F(UiFixture, ChildRectsNestAndScaleWithTheirParent) {
    auto& parent = panel("Panel", {100, 0}, {400, 200});
    parent.transform().setLocalScale({0.5f, 0.5f, 1});
    auto& child = world.spawn("Bar", {}, &parent.transform());
    auto& r = child.add<RectTransform>();
    // Anchored along the parent's bottom edge with no extra width, so the bar takes the full 400
    // units. The parent's scale of 0.5 then makes it 200 wide and its 20 units of height 10.
    r.anchors({0, 0}, {1, 0}).pivotAt({0.5f, 0}).sized({0, 20});
    Rect got = r.screenRect();
    // The panel shows 200x100 around (740, 360); the bar is its bottom strip.
    EXPECT_NEAR(got.x, 640.f, 1e-3f);
    EXPECT_NEAR(got.y, 310.f, 1e-3f);
    EXPECT_NEAR(got.width, 200.f, 1e-3f);
    EXPECT_NEAR(got.height, 10.f, 1e-3f);

    // Setting a screen position has to undo the parent's offset and half scale; reading it back
    // shows that both directions agree.
    r.setScreenPosition({700, 400});
    EXPECT_NEAR(r.screenPosition().x, 700.f, 1e-3f);
    EXPECT_NEAR(r.screenPosition().y, 400.f, 1e-3f);
}

TEST_F(UiFixture, DrawingScaleIsTheElementsScaleTimesItsParents) {
    canvas.referenceResolution = {640, 360}; // the canvas's own scale is not part of it
    auto& outer = panel("Outer", {0, 0}, {400, 200});
    outer.transform().setLocalScale({0.5f, 0.5f, 1});
    auto& inner = panel("Inner", {0, 0}, {100, 100}, &outer);
    inner.transform().setLocalScale({3, 2, 1});
    auto& label = world.spawn("Label", {}, &inner.transform()).add<RectTransform>();
    EXPECT_NEAR(outer.getComponent<RectTransform>()->uiScale().y, 0.5f, 1e-5f);
    // Down the chain, x is 0.5 * 3 = 1.5 and y is 0.5 * 2 = 1. The label adds no scale of its own.
    EXPECT_NEAR(label.uiScale().x, 1.5f, 1e-5f);
    EXPECT_NEAR(label.uiScale().y, 1.f, 1e-5f);
}

TEST_F(UiFixture, DrawOrderFollowsCanvasSortOrderThenHierarchy) {
    auto& back = panel("Back", {0, 0}, {100, 100});
    panel("Front", {0, 0}, {100, 100});
    // Created after Front but drawn before it, because a child follows its parent ahead of the
    // parent's next sibling. Creation order alone would put Inner third.
    panel("Inner", {0, 0}, {50, 50}, &back);
    auto& overlayObject = world.spawn("Overlay");
    overlayObject.add<Canvas>().sortOrder = 5;
    auto& overlay = world.spawn("Popup", {}, &overlayObject.transform());
    overlay.add<RectTransform>();
    overlay.add<Image>();

    auto list = ui().drawList();
    std::vector<std::string> names;
    for (auto* g : list)
        names.push_back(g->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Back", "Inner", "Front", "Popup"}));

    // A disabled canvas takes its whole subtree out of the list, here three of the four elements.
    canvas.setEnabled(false);
    ASSERT_EQ(ui().drawList().size(), 1u); // only the overlay is left
}
