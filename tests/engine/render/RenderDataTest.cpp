/*
 * Checks the state that materials, renderers, cameras, lights and sky settings hand to the
 * renderer, by asserting on values rather than on a drawn picture. Tests that need objects spawn
 * them in a TestWorld of their own, so cameras and render lists start empty. Screen and
 * RenderSettings are static and not tied to a world, which is why their values are set or reset
 * explicitly. The later tests follow components into and out of RenderLists as they are switched,
 * hidden and destroyed, and pin the order in which cameras are returned.
 */
#include "engine/render/Camera.h"
#include "engine/render/CameraEffect.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderLists.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/StaticBatch.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine;

// Both renderers start on one shared asset. The first material() call on A gives A a private copy,
// and from then on A's sharedMaterial() returns that copy, while B and the asset keep the original
// red.
TEST(Renderer, OwnMaterialCopyLeavesTheSharedOneAlone) {
    TestWorld world;
    auto shared = makeMaterial("Paint", Color::red());
    auto& a = world.spawn("A").add<MeshRenderer>();
    auto& b = world.spawn("B").add<MeshRenderer>();
    a.setSharedMaterial(shared);
    b.setSharedMaterial(shared);

    a.material()->setColor(Color::blue());
    EXPECT_EQ(shared->color(), Color::red());
    EXPECT_EQ(b.sharedMaterial()->color(), Color::red());
    EXPECT_EQ(a.sharedMaterial()->color(), Color::blue());
    EXPECT_EQ(a.material(), a.material()); // one copy, not a new one per call

    // Setting a tint on the shared asset reaches every renderer still using it.
    shared->setColor("_TintColor", Color(0.5f, 0.5f, 0.5f, 1));
    // drawColor() multiplies the main colour by the tint channel by channel: red (1, 0, 0, 1)
    // times (0.5, 0.5, 0.5, 1) gives (0.5, 0, 0, 1).
    EXPECT_EQ(b.sharedMaterial()->drawColor(), Color(0.5f, 0, 0, 1));
}

// Reading an unset property gives a default that depends on its name, white for the tint and black
// for emission, so neither changes the look. The read must not store that default: hasProperty()
// still answers false afterwards.
TEST(Material, UnsetPropertiesReadAsAFreshShaderShowsThem) {
    Material m("Plain");
    EXPECT_EQ(m.getColor("_TintColor"), Color::white());
    EXPECT_EQ(m.getColor("_EmissionColor"), Color::black());
    EXPECT_FALSE(m.hasProperty("_TintColor"));
    EXPECT_EQ(m.mainTexture(), nullptr);
}

// Bounds are the world-axis box around the mesh after scale, then rotation, then position. The
// scale of 2 acts on the local x side before the turn, so it ends up along world z.
TEST(MeshRenderer, WorldBoundsFollowTheTransform) {
    TestWorld world;
    auto& go = world.spawn("Box", {5, 0, 0});
    go.transform().setLocalScale({2, 1, 1});
    go.transform().setRotation(Quaternion::euler(0, 90, 0));
    go.add<MeshFilter>().mesh = MeshBuilder().box({0, 0, 1}, {1, 1, 4}).share("box");
    auto& r = go.add<MeshRenderer>();
    // Centre x is 5 from the position plus 1 from the turned offset, so 6. Size x is the 4-long
    // side with scale 1, and size z is the 1-wide side times 2.
    Bounds b = r.bounds();
    // The 4-long z side turned onto x; the local +1 z offset lands on +x.
    EXPECT_NEAR(b.center.x, 6.f, 1e-4f);
    EXPECT_NEAR(b.size().x, 4.f, 1e-4f);
    EXPECT_NEAR(b.size().z, 2.f, 1e-4f);
}

TEST(Camera, MainIsTheFirstEnabledTaggedCamera) {
    TestWorld world;
    EXPECT_EQ(Camera::main(), nullptr);
    auto& untagged = world.spawn("Other").add<Camera>();
    auto& off = world.spawn("Off").tagged("MainCamera").add<Camera>();
    // The only tagged camera is now disabled, so main() answers null and does not fall back to the
    // enabled untagged one.
    off.setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    auto& main = world.spawn("Main").tagged("MainCamera").add<Camera>();
    EXPECT_EQ(Camera::main(), &main);
    // Deactivating the object counts like disabling the component. The other tagged camera is
    // still off, so no candidate is left.
    main.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    (void)untagged;
}

// Screen points are in pixels with y growing upwards, and their z is the distance in front of the
// camera, not a depth from 0 to 1. screenToWorldPoint() needs that z to find its way back.
TEST(Camera, ScreenPointsRoundTrip) {
    TestWorld world;
    Screen::setSize(1280, 720);
    auto& cam = world.spawn("Cam", {0, 2, -10}).add<Camera>();
    cam.fieldOfView = 60;
    // The point lies straight ahead of the camera, so it lands at half of 1280 by 720. Its z is 10
    // - (-10) = 20.
    Vector3 centre = cam.worldToScreenPoint({0, 2, 10});
    EXPECT_NEAR(centre.x, 640.f, 1e-2f);
    EXPECT_NEAR(centre.y, 360.f, 1e-2f);
    EXPECT_NEAR(centre.z, 20.f, 1e-3f);
    // Right and up in the world are right and up on the screen.
    Vector3 p = cam.worldToScreenPoint({3, 4, 10});
    EXPECT_GT(p.x, 640.f);
    EXPECT_GT(p.y, 360.f);
    Vector3 back = cam.screenToWorldPoint(p);
    EXPECT_NEAR(back.x, 3.f, 1e-3f);
    EXPECT_NEAR(back.y, 4.f, 1e-3f);
    EXPECT_NEAR(back.z, 10.f, 1e-3f);
    // The top of the view at 60 degrees: tan(30) * distance above the centre.
    Vector3 top = cam.worldToScreenPoint({0, 2 + std::tan(30.f * kDeg2Rad) * 20.f, 10});
    // fieldOfView is the full vertical angle, so half of it reaches the top edge. tan(30) * 20 is
    // about 11.55 above the centre, which must map to pixel row 720.
    EXPECT_NEAR(top.y, 720.f, 0.05f);
}

// Fields are read by name through typeInfo(), the route for code that does not know the
// component's type. The lookup also has to cover "enabled", and isA() has to recognise a base type
// by its name.
TEST(RenderData, InspectableFields) {
    TestWorld world;
    auto& go = world.spawn("Cam");
    auto& cam = go.add<Camera>();
    auto& bloom = go.add<Bloom>();
    auto& light = go.add<Light>();
    cam.fieldOfView = 72;
    bloom.setEnabled(false);
    light.intensity = 0.25f;
    // A missing field records a failure and yields an empty Dyn, so the null pointer is not
    // followed. EXPECT is used because ASSERT cannot return from a lambda that has a result.
    auto field = [](const Component& c, const char* name) {
        const FieldInfo* f = c.typeInfo().findField(name);
        EXPECT_NE(f, nullptr) << c.typeInfo().name << "." << name;
        return f ? f->get(&c) : Dyn();
    };
    EXPECT_NEAR(field(cam, "fieldOfView").asDouble(), 72.0, 1e-6);
    EXPECT_TRUE(field(cam, "enabled").asBool());
    EXPECT_FALSE(field(bloom, "enabled").asBool());
    EXPECT_TRUE(bloom.typeInfo().isA("CameraEffect"));
    EXPECT_NEAR(field(light, "intensity").asDouble(), 0.25, 1e-6);
    EXPECT_TRUE(field(light, "enabled").asBool());
    EXPECT_EQ(field(light, "color").items().size(), 4u);
}

TEST(LineRenderer, OutOfRangePointsAreIgnoredWithALogLine) {
    TestWorld world;
    auto& line = world.spawn("Trail", {0, 0, 5}).add<LineRenderer>();
    // With two points the valid indexes are 0 and 1, so 2 and -1 probe just past each end. Neither
    // write may grow the line or disturb point 1.
    line.setPositionCount(2);
    line.setPosition(1, {0, 0, 10});
    line.setPosition(2, {9, 9, 9});
    line.setPosition(-1, {9, 9, 9});
    EXPECT_TRUE(logging::contains("out of bounds"));
    EXPECT_EQ(line.getPosition(1), Vector3(0, 0, 10));
    // Points now count as local to the object: the object's z of 5 plus the point's 10 gives 15.
    line.useWorldSpace = false;
    EXPECT_EQ(line.worldPositions()[1], Vector3(0, 0, 15));
}

TEST(RenderSettings, SkyColorsComeFromTheSkyMaterial) {
    // The settings are static, so a sky left by another test would show up here. After the reset
    // the sky takes the fog colour.
    RenderSettings::reset();
    Color top, horizon, ground;
    RenderSettings::skyColors(top, horizon, ground);
    EXPECT_EQ(top, RenderSettings::fogColor);
    RenderSettings::skybox = makeSkyMaterial("Sky", Color::blue(), Color::white(), Color::green());
    RenderSettings::skyColors(top, horizon, ground);
    EXPECT_EQ(top, Color::blue());
    EXPECT_EQ(ground, Color::green());
    RenderSettings::skybox = makeMaterial("Flat", Color::red()); // one colour throughout
    RenderSettings::skyColors(top, horizon, ground);
    EXPECT_EQ(horizon, Color::red());
    EXPECT_EQ(ground, Color::red());
    // Drops the red skybox again so it does not outlive this test.
    RenderSettings::reset();
}

// The renderer draws from the lists; what is switched off, hidden or destroyed must leave them
// and come back when shown again.
TEST(RenderLists, FollowSwitchingHidingAndDestroying) {
    TestWorld world;
    auto& root = world.spawn("Car");
    root.add<StaticBatch>();
    auto& body = world.spawn("Body", {}, &root.transform());
    auto& mesh = body.add<MeshRenderer>();
    auto& line = body.add<LineRenderer>();
    auto& smoke = body.add<ParticleSystem>();
    auto& lamp = body.add<Light>();
    auto& cam = world.spawn("Cam").add<Camera>();
    auto& lists = world.system<RenderLists>();
    // Counts matches instead of only looking for one, so a component listed twice shows up as 2.
    auto in = [](const auto& list, const auto* c) {
        return std::count(list.items().begin(), list.items().end(), c);
    };
    // The order is mesh, line, particles, light, static batch; the expected vectors below use the
    // same order.
    auto counts = [&] {
        return std::vector<long>{in(lists.meshRenderers, &mesh), in(lists.lineRenderers, &line),
                                 in(lists.particleSystems, &smoke), in(lists.lights, &lamp),
                                 in(lists.staticBatches, root.getComponent<StaticBatch>())};
    };
    using All = std::vector<long>;
    EXPECT_EQ(counts(), All({1, 1, 1, 1, 1}));
    EXPECT_EQ(in(lists.cameras, &cam), 1);

    mesh.setEnabled(false);
    lamp.setEnabled(false);
    EXPECT_EQ(counts(), All({0, 1, 1, 0, 1}));
    mesh.setEnabled(true);
    mesh.setEnabled(true); // once only
    EXPECT_EQ(counts(), All({1, 1, 1, 0, 1}));

    // Hiding the root empties the lists for the child's components too, since they are only active
    // while every parent is.
    root.setActive(false);
    EXPECT_EQ(counts(), All({0, 0, 0, 0, 0}));
    root.setActive(true);
    // The lamp was switched off by itself earlier, so showing the root again does not bring it
    // back; it needs its own switch.
    lamp.setEnabled(true);
    EXPECT_EQ(counts(), All({1, 1, 1, 1, 1}));

    world.destroy(&cam.gameObject());
    // The lists are checked after a frame has run, which gives the destruction time to be carried
    // out.
    world.frame();
    EXPECT_TRUE(lists.cameras.items().empty());
    world.destroy(&root);
    world.frame();
    EXPECT_TRUE(lists.meshRenderers.items().empty());
    EXPECT_TRUE(lists.particleSystems.items().empty());
}

// Lower depth comes first, so Top with depth 2 stays last although C was added after it. Cameras
// of equal depth keep the order in which they were enabled, not the order of creation.
TEST(Camera, AllCamerasByDepthThenTheOrderSwitchedOn) {
    TestWorld world;
    auto& a = world.spawn("A").add<Camera>();
    auto& b = world.spawn("B").add<Camera>();
    auto& top = world.spawn("Top").add<Camera>();
    top.depth = 2;
    auto& c = world.spawn("C").add<Camera>();
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&a, &b, &c, &top}));
    // Switched off and on again, A now comes after the others of its depth.
    a.setEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&b, &c, &top}));
    a.setEnabled(true);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&b, &c, &a, &top}));
}
