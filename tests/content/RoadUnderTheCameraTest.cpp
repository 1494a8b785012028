// The real gameplay scene from the first frame of a run: in every view of the car camera the road
// reaches behind the camera, so its start (the edge, the thickness, the rail ends) is never in view.
#include "content/Scenes.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_RoadPooling.h"
#include "game/presentation/VX_CarCamera.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using namespace engine;

// Where the road starts behind the car: the rearmost piece of the pool.
float roadStart(const VX_RoadPooling& pool) {
    float start = std::numeric_limits<float>::max();
    for (const auto& piece : pool.pieces)
        if (auto* p = piece.get()) start = std::min(start, p->transform().position().z);
    return start;
}

// How far forward the camera's most backward-looking corner ray goes per metre: above 0, nothing
// behind the camera is in view.
float leastForward(const Camera& cam) {
    const auto& t = cam.transform();
    const float tanY = std::tan(cam.fieldOfView * 0.5f * kDeg2Rad);
    const float tanX = tanY * cam.aspect();
    float least = 1.f;
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f}) {
            const Vector3 ray = (t.forward() + t.right() * (sx * tanX) + t.up() * (sy * tanY)).normalized();
            least = std::min(least, ray.z);
        }
    return least;
}

TEST(RoadUnderTheCamera, EveryViewFromTheFirstFrameHasRoadBehindTheCamera) {
    TestWorld world(1.0 / 30.0);
    Prefs::openInMemory();
    Input::reset();
    Resources::setRoot(HG_SOURCE_DIR "/assets"); // the real car list
    world.setBuildTable(content::buildTable());
    world.loadSceneNow(SceneIndex::Gameplay);
    auto* pool = world.findObjectOfType<VX_RoadPooling>();
    auto* carCamera = world.findObjectOfType<VX_CarCamera>();
    ASSERT_TRUE(pool && carCamera);
    auto* cam = carCamera->gameObject().getComponent<Camera>();
    ASSERT_TRUE(cam);
    VX_GamePlayHandler::Instacne->StartGameplay();

    int moved = 0; // pieces moved to the front while this view was on
    float lastStart = roadStart(*pool);
    int frame = 0;
    auto check = [&](const char* view) {
        const Vector3 eye = cam->transform().position();
        ASSERT_GT(leastForward(*cam), 0.f) << view << ", frame " << frame << ": the view looks back";
        ASSERT_LT(roadStart(*pool), eye.z - 2.f) << view << ", frame " << frame << ": the road starts at "
                                                 << roadStart(*pool) << ", the camera is at " << eye.z;
        if (roadStart(*pool) != lastStart) ++moved, lastStart = roadStart(*pool);
        ++frame;
    };
    // The first frames, then each view for long enough to pass the end of a road piece.
    for (const char* view : {"behind the car", "high above the road", "on the hood"}) {
        moved = 0;
        for (int i = 0; i < 30 * 12; ++i) {
            world.frames(1);
            check(view);
        }
        EXPECT_GE(moved, 1) << view << ": the car drove past the end of a road piece";
        carCamera->ChangeCamera();
    }
}

} // namespace
