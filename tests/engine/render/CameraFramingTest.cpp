// A camera that keeps its width: landscape screens draw the field of view as set, a screen
// narrower than 16:9 widens the vertical view until the view across is 16:9's, and the screen
// points and rays the game aims with follow the same view as the picture.
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using namespace engine;

namespace {

constexpr float kSetFov = 50.f;
constexpr float kDepth = 20.f;
const float kHalfUp = std::tan(kSetFov * 0.5f * kDeg2Rad) * kDepth; // top edge at the set view
const float kHalfAcross16x9 = kHalfUp * 16.f / 9.f;                 // side edge at 16:9

struct Shape {
    int width, height;
    bool keepWidth;
    bool sidesFit; // else the top fits: the edge the view is fitted to
};

void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.width << "x" << s.height << (s.keepWidth ? "" : " as set");
}

class CameraFraming : public ::testing::TestWithParam<Shape> {
protected:
    TestWorld world;
    Camera& cam = world.spawn("Cam").add<Camera>(); // at the origin, looking along +z
    CameraFraming() {
        Screen::setSize(GetParam().width, GetParam().height);
        cam.fieldOfView = kSetFov;
        cam.keepWidth = GetParam().keepWidth;
    }
    ~CameraFraming() override { Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
};

TEST_P(CameraFraming, SeesTheSetHeightAndAtLeastTheWidthOf16x9) {
    const Shape s = GetParam();
    const float w = float(s.width), h = float(s.height);
    const Vector3 side = cam.worldToScreenPoint({kHalfAcross16x9, 0.f, kDepth});
    const Vector3 top = cam.worldToScreenPoint({0.f, kHalfUp, kDepth});
    if (s.sidesFit) {
        EXPECT_NEAR(side.x, w, 0.05f) << "the view across is 16:9's";
        EXPECT_LT(top.y, h) << "the view up widened";
        EXPECT_GT(cam.shownFieldOfView(cam.aspect()), kSetFov);
    } else {
        EXPECT_NEAR(top.y, h, 0.05f) << "the view up is as set";
        // Landscape draws exactly the set view: the same picture as a camera that does not keep.
        EXPECT_EQ(cam.shownFieldOfView(cam.aspect()), kSetFov);
        if (s.keepWidth) {
            EXPECT_LE(side.x, w + 0.05f) << "the sides of 16:9 are cut off";
        }
    }
    // Aiming through a screen point walks the same view: the ray through the screen's corner
    // meets the projected corner's world point.
    Vector3 origin, dir;
    cam.screenPointToRay({w, h}, origin, dir);
    const Vector3 corner = origin + dir * (kDepth / dir.z);
    const Vector3 back = cam.worldToScreenPoint(corner);
    EXPECT_NEAR(back.x, w, 0.05f);
    EXPECT_NEAR(back.y, h, 0.05f);
    const Vector3 onScreen = cam.screenToWorldPoint(side);
    EXPECT_NEAR(onScreen.x, kHalfAcross16x9, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CameraFraming,
                         ::testing::Values(Shape{1280, 720, true, false}, Shape{2400, 1080, true, false},
                                           Shape{1024, 768, true, true}, Shape{1080, 2400, true, true},
                                           Shape{1080, 2400, false, false}, Shape{1024, 768, false, false}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) +
                                    (info.param.keepWidth ? "" : "_asSet");
                         });

// A wide set view on a very tall screen still draws: widened, but never past what a
// projection can hold.
TEST(CameraFramingLimits, AWideViewOnAVeryTallScreenStaysDrawable) {
    TestWorld world;
    auto& cam = world.spawn("Cam").add<Camera>();
    cam.keepWidth = true;
    cam.fieldOfView = 150.f;
    const float shown = cam.shownFieldOfView(0.1f);
    EXPECT_GE(shown, 150.f);
    EXPECT_LE(shown, 179.f);
    // No view to fit (a zero-height part of the screen): the set view.
    EXPECT_EQ(cam.shownFieldOfView(0.f), 150.f);
}

} // namespace
