#include "SceneFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraEffect.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatch.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

using namespace engine;

TEST_F(SceneFixture, SkyAtTheTopAndARedBoxInTheCentre) {
    box("Box", {0, 0, 0}, Color::red());
    draw();
    for (int x : {0, kW / 2, kW - 1}) {
        Pixel p = at(x, 0);
        EXPECT_NEAR(p.r, 40, 2);
        EXPECT_NEAR(p.g, 120, 2);
        EXPECT_NEAR(p.b, 220, 2);
    }
    Pixel c = at(kW / 2, kH / 2);
    EXPECT_GT(c.r, 120);
    EXPECT_LT(c.g, 40);
    EXPECT_LT(c.b, 40);
}

TEST_F(SceneFixture, HiddenOrDisabledOrCulledThingsAreNotDrawn) {
    auto& go = box("Box", {0, 0, 0}, Color::red());
    go.getComponent<MeshRenderer>()->setEnabled(false);
    draw();
    EXPECT_NEAR(at(kW / 2, kH / 2).b, 220, 2);
    go.getComponent<MeshRenderer>()->setEnabled(true);
    go.setActive(false);
    draw();
    EXPECT_NEAR(at(kW / 2, kH / 2).b, 220, 2);
    // Behind the camera: culled, not drawn mirrored.
    go.setActive(true);
    go.transform().setPosition({0, 0, -30});
    draw();
    EXPECT_NEAR(at(kW / 2, kH / 2).b, 220, 2);
    EXPECT_GE(renderer->stats().culled, 1);
}

// The sky's colour for a view direction, as the game's sky is meant to look: a gradient eased out
// of the haze above the horizon, a steeper one to the ground below, the sun's wide glow and its
// small disc.
Color skyFor(Vector3 dir, Color top, Color horizon, Color ground, Vector3 toSun, Color sun) {
    const float up = clamp01(dir.y * 1.6f);
    Color c = dir.y >= 0 ? lerp(horizon, top, up * (2 - up)) : lerp(horizon, ground, clamp01(-dir.y * 5));
    const float s = std::max(dot(dir, toSun), 0.f);
    const float disc = clamp01((s - 0.9990f) / (0.9997f - 0.9990f));
    const float glow = std::pow(s, 12.f) * 0.12f + disc * disc * (3 - 2 * disc) * 0.9f;
    return Color(c.r + sun.r * glow, c.g + sun.g * glow, c.b + sun.b * glow, 1);
}

TEST_F(SceneFixture, SkyShowsItsGradientTheSunsGlowAndItsDiscAcrossTheView) {
    const Color top(0.1f, 0.3f, 0.8f, 1), horizon(0.8f, 0.85f, 0.9f, 1), ground(0.3f, 0.25f, 0.2f, 1);
    RenderSettings::skybox = makeSkyMaterial("Sky", top, horizon, ground);
    const Vector3 toSun = Vector3(0.15f, 0.3f, 1.f).normalized();
    auto* sun = world.find("Sun");
    sun->transform().setRotation(Quaternion::lookRotation(-toSun));
    const Light& light = *sun->getComponent<Light>();
    const Color sunColor = light.color * light.intensity;
    camera->transform().setRotation(Quaternion::euler(-8, 0, 4)); // a little up, a little rolled
    draw();
    const Matrix4 inv = camera->viewProjection().inverse();
    const Vector3 eye = camera->transform().position();
    auto dirAt = [&](float x, float y) { // pixel centres, from the top-left
        const Vector4 f = inv * Vector4{(x + 0.5f) / kW * 2 - 1, 1 - (y + 0.5f) / kH * 2, 1, 1};
        return (Vector3(f.x, f.y, f.z) / f.w - eye).normalized();
    };
    int worst = 0, seenGround = 0, seenTop = 0;
    for (int y = 0; y < kH; y += 3)
        for (int x = 0; x < kW; x += 3) {
            const Vector3 d = dirAt(float(x), float(y));
            const Color want = skyFor(d, top, horizon, ground, toSun, sunColor);
            const Pixel got = at(x, y);
            const int wr = int(std::lround(clamp01(want.r) * 255)),
                      wg = int(std::lround(clamp01(want.g) * 255)),
                      wb = int(std::lround(clamp01(want.b) * 255));
            worst = std::max({worst, std::abs(got.r - wr), std::abs(got.g - wg), std::abs(got.b - wb)});
            seenGround += d.y < -0.05f;
            seenTop += d.y > 0.4f;
        }
    EXPECT_LE(worst, 3);
    EXPECT_GT(seenGround, 0); // the view takes in both sides of the horizon
    EXPECT_GT(seenTop, 0);
    // The disc: white hot at the sun, the plain glowing sky a few degrees off it.
    const Vector4 c =
        camera->viewProjection() * Vector4{eye.x + toSun.x, eye.y + toSun.y, eye.z + toSun.z, 1};
    const int sx = int((c.x / c.w * 0.5f + 0.5f) * kW), sy = int((0.5f - c.y / c.w * 0.5f) * kH);
    ASSERT_TRUE(sx > 5 && sx < kW - 5 && sy > 5 && sy < kH - 5) << sx << "," << sy;
    EXPECT_EQ(at(sx, sy).r, 255);
    EXPECT_EQ(at(sx, sy).b, 255);
    EXPECT_LT(at(sx, sy + 12).r, 240);
}

TEST_F(SceneFixture, StaticBatchMergesChildrenAndFollowsChanges) {
    auto& root = world.spawn("Scenery", {0, 0, 0});
    root.add<StaticBatch>();
    auto paint = makeMaterial("Paint", Color::green());
    auto mesh = MeshBuilder().box({}, {1, 1, 1}).share("block");
    std::vector<GameObject*> blocks;
    for (int i = 0; i < 6; ++i) {
        auto& b = world.spawn("Block", {float(i) - 2.5f, -2.f, 0.f}, &root.transform());
        b.add<MeshFilter>().mesh = mesh;
        b.add<MeshRenderer>().setSharedMaterial(paint);
        blocks.push_back(&b);
    }
    draw();
    int merged = renderer->stats().drawCalls;
    EXPECT_GT(at(kW / 2, kH / 2 + 30).g, 100); // the row of blocks below the centre
    // Six blocks of one material are one draw; without the batch they are six.
    world.destroy(root.getComponent<StaticBatch>()); // gone at the end of the next frame
    world.frame();
    draw();
    EXPECT_EQ(renderer->stats().drawCalls, merged + 5);
    root.add<StaticBatch>();

    // Moving a child below the root rebuilds the merge.
    blocks[3]->transform().setLocalPosition({0.5f, 2.f, 0.f});
    blocks[2]->setActive(false);
    draw();
    EXPECT_GT(at(kW / 2, kH / 2 - 25).g, 100);
    // Moving the root carries the whole batch.
    root.transform().setPosition({0, 50, 0});
    draw();
    EXPECT_NEAR(at(kW / 2, kH / 2 + 30).b, 220, 3);
}

// A long mesh (a merged stretch of scenery) draws only the part of it in view, and looks the
// same as the pieces it was made of.
TEST_F(SceneFixture, ALongMeshDrawsOnlyThePartInViewAndLooksLikeItsPieces) {
    camera->transform().setPosition({0, 1, -5});
    camera->farClipPlane = 60;
    auto post = [](MeshBuilder& b, int i) {
        b.color(Color(0.2f + 0.003f * float(i), 0.5f, 0.3f))
            .box({i % 2 ? 2.5f : -2.5f, 0, float(i) * 1.5f}, {0.6f, 1.f + float(i % 3) * 0.5f, 0.6f});
    };
    constexpr int kPosts = 200; // 300 m of posts along the road
    MeshBuilder all;
    for (int i = 0; i < kPosts; ++i)
        post(all, i);
    auto row = all.share("row");
    ASSERT_GE(row->triangleCount(), 2048u);
    auto paint = makeMaterial("Paint", Color::white());
    auto& whole = world.spawn("Row");
    whole.add<MeshFilter>().mesh = row;
    whole.add<MeshRenderer>().setSharedMaterial(paint);
    draw();
    const auto wholePixels = pixels;
    EXPECT_LT(renderer->stats().triangles, int(row->triangleCount()) / 2);
    EXPECT_GT(at(kW / 2 - 60, kH / 2 + 20).g, 60); // the near posts are there

    whole.setActive(false);
    for (int i = 0; i < kPosts; ++i) {
        MeshBuilder one;
        post(one, i);
        auto& go = world.spawn("Post");
        go.add<MeshFilter>().mesh = one.share("post");
        go.add<MeshRenderer>().setSharedMaterial(paint);
    }
    draw();
    int differ = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
        differ += pixels[i] != wholePixels[i];
    EXPECT_EQ(differ, 0);
}

TEST_F(SceneFixture, EffectsChangeTheFrameOnlyWhileEnabled) {
    box("Box", {0, 0, 0}, Color::white());
    auto& bloom = camera->gameObject().add<Bloom>();
    bloom.threshold = 0.3f;
    bloom.intensity = 1.f;
    bloom.setEnabled(false);
    draw();
    Pixel edgeOff = at(kW / 2 + 62, kH / 2); // just outside the box
    bloom.setEnabled(true);
    draw();
    Pixel edgeOn = at(kW / 2 + 62, kH / 2);
    EXPECT_GT(edgeOn.r + edgeOn.g, edgeOff.r + edgeOff.g + 20); // the glow spills over the edge
    bloom.setEnabled(false);

    // Motion blur: a box that jumps away leaves a trace of itself for a moment.
    auto& blur = camera->gameObject().add<MotionBlur>();
    blur.blurAmount = 0.8f;
    auto* box = world.find("Box");
    box->transform().setPosition({-4, 0, 0});
    draw();
    box->transform().setPosition({4, 0, 0});
    draw();
    // Where the box was: x = -4 at 10 m, with a 60 degree view of aspect 4:3.
    int oldX = int(kW / 2 * (1.f - 4.f / (std::tan(30.f * kDeg2Rad) * 10.f * float(kW) / kH)));
    EXPECT_GT(at(oldX, kH / 2).r, 70); // the sky's red is 40; the white box's trace lifts it
    blur.setEnabled(false);
    draw();
    EXPECT_NEAR(at(oldX, kH / 2).r, 40, 3);
}

TEST_F(SceneFixture, ScreenshotWritesAPng) {
    box("Box", {0, 0, 0}, Color::red());
    TempDir dir;
    std::string error;
    auto path = (dir.path() / "shot.png").string();
    EXPECT_FALSE(renderer->screenshot(path, &error)); // nothing drawn yet
    EXPECT_FALSE(error.empty());
    draw();
    ASSERT_TRUE(renderer->screenshot(path, &error)) << error;
    std::ifstream f(path, std::ios::binary);
    char sig[8] = {};
    f.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    EXPECT_FALSE(renderer->screenshot((dir.path() / "missing" / "shot.png").string(), &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

TEST_F(SceneFixture, ParticlesAndLinesDrawOverTheSky) {
    auto& smoke = world.spawn("Smoke", {0, 0, 0});
    auto& ps = smoke.add<ParticleSystem>();
    ps.emission.rateOverTime = 0.f;
    ps.startSpeed = 0.f;
    ps.startLifetime = 100.f;
    ps.startSize = 3.f;
    ps.shape.shape = ParticleShape::Point;
    ps.startColor = Color(1, 1, 0, 1);
    ps.emit(1);
    auto& beam = world.spawn("Beam").add<LineRenderer>();
    beam.positions = {{-5, 2, 0}, {5, 2, 0}};
    beam.startWidth = beam.endWidth = 0.5f;
    beam.startColor = beam.endColor = Color::green();
    draw();
    Pixel puff = at(kW / 2, kH / 2); // the soft puff is fullest at its centre
    EXPECT_GT(puff.r, 200);
    EXPECT_GT(puff.g, 200);
    EXPECT_LT(puff.b, 60);
    int beamY = int(kH / 2 - 2.f / (std::tan(30.f * kDeg2Rad) * 10.f) * kH / 2);
    Pixel line = at(kW / 4, beamY);
    EXPECT_GT(line.g, 200);
    EXPECT_LT(line.r, 60);
    ps.clear();
    beam.setEnabled(false);
    draw();
    EXPECT_NEAR(at(kW / 2, kH / 2).b, 220, 2);
    EXPECT_NEAR(at(kW / 4, beamY).b, 220, 2);
}

TEST_F(SceneFixture, ACameraOnPartOfTheScreenClearsAndDrawsOnlyThere) {
    auto& inset = world.spawn("Mirror", {0, 0, -10}).add<Camera>();
    inset.rect = Rect(0.5f, 0.f, 0.5f, 1.f); // the right half
    inset.depth = 1.f;
    inset.clearFlags = CameraClearFlags::SolidColor;
    inset.backgroundColor = Color::green();
    draw();
    Pixel left = at(10, 10), right = at(kW - 10, 10);
    EXPECT_NEAR(left.r, 40, 2); // the main camera's sky stays on the left
    EXPECT_NEAR(left.b, 220, 2);
    EXPECT_EQ(right.r, 0);
    EXPECT_EQ(right.g, 255);
    // Gone, it draws no more: the main camera's sky fills the right half again.
    world.destroy(&inset.gameObject());
    draw();
    draw();
    EXPECT_NEAR(at(kW - 10, 10).b, 220, 2);
}
