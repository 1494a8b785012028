/*
 * Builds a fixed showcase scene in one call: light, fog and sky first, then the camera, the
 * scenery, the vehicles and a mock HUD. Pieces that stay put hang under one batched parent, and
 * their positions derive from the default RoadLook, so a wider road pushes rails, trees and
 * buildings outward. Vehicles and drums get no such parent and remain separate objects. Seeds come
 * from loop counters, so the picture is the same on every run.
 */
#include "content/art/ArtTestScene.h"

#include "content/art/ArtObjects.h"
#include "content/art/Palette.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shell/Product.h"

namespace content::art {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

namespace {
void sky() {
    auto& sun = engine::createObject("Sun");
    sun.transform().setEulerAngles({38, -35, 0});
    auto& light = sun.add<engine::Light>();
    light.type = engine::LightType::Directional;
    light.color = {1.f, 0.95f, 0.85f, 1.f};
    light.intensity = 1.05f;
    engine::RenderSettings::ambientLight = {0.5f, 0.56f, 0.68f, 1.f};
    engine::RenderSettings::fog = true;
    // The same colour is passed to makeSkyMaterial below as its second colour. Change the two
    // together, or distant scenery fades to a tint the sky does not have.
    engine::RenderSettings::fogColor = {0.78f, 0.86f, 0.94f, 1.f};
    engine::RenderSettings::fogStartDistance = 90.f;
    engine::RenderSettings::fogEndDistance = 380.f;
    engine::RenderSettings::skybox = engine::makeSkyMaterial("ArtTestSky", {0.28f, 0.52f, 0.9f, 1.f},
                                                             {0.78f, 0.86f, 0.94f, 1.f}, palette::grass);
}

// Nothing here is wired to game state: the bar stays at 0.7 of its width and the button is only an
// image with a label. Each element uses one corner or edge for both anchor and pivot, so its
// offset is the margin from there, such as 30 in and 30 down for the health bar.
void hud() {
    auto& canvasObject = engine::createObject("Canvas");
    canvasObject.add<engine::Canvas>();
    auto& bar = engine::createObject("HealthBar", &canvasObject.transform());
    bar.add<engine::RectTransform>().anchors({0, 1}, {0, 1}).pivotAt({0, 1}).at({30, -30}).sized({300, 34});
    bar.add<engine::Image>().color = Color(0.1f, 0.1f, 0.12f, 0.7f);
    auto& fill = engine::createObject("Fill", &bar.transform());
    fill.add<engine::RectTransform>().stretch();
    auto& img = fill.add<engine::Image>();
    img.color = Color(0.3f, 0.85f, 0.3f, 1.f);
    img.filled(engine::FillMethod::Horizontal).setFillAmount(0.7f);
    auto& title = engine::createObject("Title", &canvasObject.transform());
    title.add<engine::RectTransform>()
        .anchors({0.5f, 1}, {0.5f, 1})
        .pivotAt({0.5f, 1})
        .at({0, -20})
        .sized({600, 60});
    auto& t = title.add<engine::Text>();
    t.text = product::kTitle;
    t.fontSize = 44;
    t.fontStyle = engine::FontStyle::Bold;
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.color = Color::white();
    auto& fire = engine::createObject("FireButton", &canvasObject.transform());
    fire.add<engine::RectTransform>().anchors({1, 0}, {1, 0}).pivotAt({1, 0}).at({-40, 40}).sized({150, 150});
    fire.add<engine::Image>().color = Color(0.85f, 0.2f, 0.15f, 0.85f);
    auto& label = engine::createObject("Label", &fire.transform());
    label.add<engine::RectTransform>().stretch();
    auto& lt = label.add<engine::Text>();
    lt.text = "FIRE";
    lt.fontSize = 34;
    lt.fontStyle = engine::FontStyle::Bold;
    lt.alignment = engine::TextAnchor::MiddleCenter;
    lt.color = Color::white();
}
} // namespace

void buildArtTestScene() {
    sky();
    auto& cam = engine::createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({-2.f, 7.5f, -14.f});
    cam.transform().setEulerAngles({14, 8, 0});
    auto& camera = cam.add<engine::Camera>();
    camera.fieldOfView = 62.f;
    camera.farClipPlane = 600.f;
    camera.keepWidth = true;
    // Bloom is attached but switched off, so the scene first shows without it.
    cam.add<engine::Bloom>().setEnabled(false);
    cam.add<engine::LensFlares>();

    // The road and everything that never moves: one batch.
    auto& stretch = engine::createObject("Scenery");
    stretch.add<engine::StaticBatch>();
    // The parent decides what is batched: a piece shown without s stays out of it, as the cars
    // further down do.
    engine::Transform* s = &stretch.transform();
    RoadLook road;
    for (int i = 0; i < 4; ++i)
        show("Road", roadPiece(road), {0, 0, float(i) * road.length - 20.f}, s);
    // Distance from the centre line to the outer side of the shoulder. Roadside pieces add their
    // own gap to it, so they keep clear of the road if the lanes change.
    const float edge = road.lanes * road.laneWidth * 0.5f + road.shoulder;
    for (int i = 0; i < 8; ++i) {
        show("Rail", guardRail(50.f), {-edge - 0.3f, 0, float(i) * 50.f - 20.f}, s);
        // The half turn makes the right rail show the road the same face as the left one.
        show("Rail", guardRail(50.f), {edge + 0.3f, 0, float(i) * 50.f - 20.f}, s,
             Quaternion::euler(0, 180, 0));
    }
    for (int i = 0; i < 6; ++i)
        show("Barrier", concreteBarrier(), {0, 0, 60.f + float(i) * 4.2f}, s);
    // Left side: country and jungle; right side: desert and town.
    for (int i = 0; i < 14; ++i) {
        // Rows stand 16 apart, from z 0 to 208. The remainders below stagger the distance from the
        // road, so pines cycle through 6, 9 and 12 past the edge instead of forming a straight
        // line.
        float z = float(i) * 16.f;
        unsigned seed = unsigned(i) + 1u;
        show("Pine", pineTree(seed), {-edge - 6.f - float(i % 3) * 3.f, 0, z}, s);
        show("Tree", leafyTree(seed), {-edge - 14.f - float(i % 2) * 4.f, 0, z + 7.f}, s);
        if (i % 3 == 0) show("Rock", rock(seed), {-edge - 4.f, 0, z + 4.f}, s);
        // The first six rows on the right are desert and the other eight are town. Town blocks are
        // pushed 20 further along, so the first stands at z 116, past the last cactus at 88.
        if (i < 6) {
            show("Palm", palm(seed), {edge + 5.f + float(i % 2) * 2.f, 0, z}, s);
            show("Cactus", cactus(seed), {edge + 10.f, 0, z + 8.f}, s);
            // Adding 40 gives these rocks seeds 41 to 46, apart from the 1 to 13 used on the left.
            show("Rock", rock(seed + 40u, true), {edge + 14.f, 0, z + 3.f}, s);
        } else {
            // The second argument runs from 3 to 8: seed 12 gives 3 and seed 11 gives 8.
            show("Block", cityBlock(seed, 3 + int(seed % 6)), {edge + 16.f + float(i % 2) * 6.f, 0, z + 20.f},
                 s);
            show("Lamp", streetLamp(), {edge + 1.f, 0, z}, s, Quaternion::euler(0, 180, 0));
        }
    }
    // Water beside the far road for the ship.
    engine::MeshBuilder water;
    // The top of the water lies at -0.3, just below ground level. Placed at x -95 and z 220 it
    // covers x -155 to -35 and z 120 to 320, which holds the ship at (-60, 150).
    water.color({0.16f, 0.42f, 0.62f, 1.f}).box({0, -0.4f, 0}, {120.f, 0.2f, 200.f});
    show("Water", water.share("Water"), {-95.f, 0, 220.f}, s);

    // Moving things: each its own draw.
    const CarLook looks[] = {
        {CarShape::Sports, {0.9f, 0.12f, 0.1f, 1.f}},  {CarShape::Sedan, {0.15f, 0.35f, 0.8f, 1.f}},
        {CarShape::Suv, {0.92f, 0.92f, 0.9f, 1.f}},    {CarShape::Pickup, {0.95f, 0.7f, 0.1f, 1.f}},
        {CarShape::Van, {0.3f, 0.3f, 0.34f, 1.f}},     {CarShape::Muscle, {0.1f, 0.55f, 0.3f, 1.f}},
        {CarShape::Police, {0.08f, 0.08f, 0.1f, 1.f}},
    };
    for (size_t i = 0; i < std::size(looks); ++i) {
        // Centres cars in four lanes: i % 4 gives -1.5, -0.5, 0.5 and 1.5 lane widths, and the
        // fifth car starts again at the left. The four is fixed here and does not follow
        // road.lanes.
        float lane = (float(i % 4) - 1.5f) * road.laneWidth;
        show("Car", car(looks[i]), {lane, 0, 6.f + float(i) * 9.f});
    }
    show("Motorbike", motorbike({0.1f, 0.1f, 0.12f, 1.f}, {0.6f, 0.1f, 0.1f, 1.f}), {-1.5f, 0, 2.f});
    show("Motorbike", motorbike({0.9f, 0.5f, 0.1f, 1.f}, {0.15f, 0.2f, 0.3f, 1.f}), {2.f, 0, 10.f});
    for (int i = 0; i < 3; ++i)
        show("Drum", drum(i == 1 ? Color(0.9f, 0.75f, 0.1f, 1.f) : Color(0.8f, 0.15f, 0.1f, 1.f)),
             {3.5f + float(i) * 0.7f, 0, 76.f});
    auto& heli = helicopter("Helicopter", palette::military, {6.f, 14.f, 40.f});
    // Only the root is turned; the body and both rotors follow as its children.
    heli.transform().setEulerAngles({6, -20, 0});
    show("Ship", ship(palette::hullGrey), {-60.f, 0, 150.f}, nullptr, Quaternion::euler(0, 25, 0));
    hud();
}

} // namespace content::art
