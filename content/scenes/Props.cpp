#include "content/scenes/Props.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace content::props {
namespace {
const engine::Color kAsphalt{0.22f, 0.23f, 0.25f, 1.f};
const engine::Color kShoulder{0.32f, 0.32f, 0.33f, 1.f};
const engine::Color kMark{0.95f, 0.95f, 0.90f, 1.f};
const engine::Color kEdgeMark{0.98f, 0.80f, 0.15f, 1.f};
const engine::Color kGrass{0.36f, 0.58f, 0.25f, 1.f};
const engine::Color kBarrier{0.75f, 0.76f, 0.78f, 1.f};
const engine::Color kSkyTop{0.30f, 0.55f, 0.90f, 1.f};
const engine::Color kHorizon{0.80f, 0.88f, 0.95f, 1.f};
constexpr float kVergeWidth = 40.f;
constexpr float kDashLength = 6.f, kDashGap = 6.f;

engine::MaterialPtr vertexColoured() {
    static auto m = engine::makeMaterial("VertexColour");
    return m;
}
} // namespace

engine::GameObject& meshObject(const std::string& name, engine::MeshPtr mesh, engine::Vector3 position,
                               engine::Transform* parent) {
    auto& go = engine::createObject(name, parent);
    go.transform().setLocalPosition(position);
    go.add<engine::MeshFilter>().mesh = std::move(mesh);
    go.add<engine::MeshRenderer>().setSharedMaterial(vertexColoured());
    return go;
}

engine::MeshPtr roadPieceMesh() {
    static engine::MeshPtr mesh = [] {
        engine::MeshBuilder b;
        const float half = kRoadWidth * 0.5f, mid = kPieceLength * 0.5f;
        b.color(kAsphalt).box({0, -0.1f, mid}, {kLaneWidth * kLanes, 0.2f, kPieceLength});
        b.color(kShoulder);
        for (float side : {-1.f, 1.f})
            b.box({side * (half - 0.75f), -0.1f, mid}, {1.5f, 0.2f, kPieceLength});
        b.color(kEdgeMark);
        for (float side : {-1.f, 1.f})
            b.box({side * kLaneWidth * kLanes * 0.5f, 0.005f, mid}, {0.15f, 0.02f, kPieceLength});
        b.color(kMark);
        for (int lane = 1; lane < kLanes; ++lane) {
            const float x = (float(lane) - kLanes * 0.5f) * kLaneWidth;
            for (float z = 0; z < kPieceLength; z += kDashLength + kDashGap)
                b.box({x, 0.005f, z + kDashLength * 0.5f}, {0.15f, 0.02f, kDashLength});
        }
        b.color(kBarrier);
        for (float side : {-1.f, 1.f}) {
            b.box({side * (half + 0.2f), 0.55f, mid}, {0.15f, 0.35f, kPieceLength});
            for (float z = 2; z < kPieceLength; z += 4)
                b.box({side * (half + 0.3f), 0.3f, z}, {0.12f, 0.6f, 0.12f});
        }
        b.color(kGrass);
        for (float side : {-1.f, 1.f})
            b.box({side * (half + kVergeWidth * 0.5f), -0.25f, mid}, {kVergeWidth, 0.3f, kPieceLength});
        return b.share("RoadPiece");
    }();
    return mesh;
}

engine::GameObject& roadPiece(const std::string& name, float z, engine::Transform* parent) {
    auto& go = meshObject(name, roadPieceMesh(), {0, 0, z}, parent);
    go.setTag("Road");
    // The ground is wider than the road so a car that leaves it still lands on something.
    auto& ground = go.add<engine::BoxCollider>();
    ground.size = {kRoadWidth + 2 * kVergeWidth, 1.f, kPieceLength};
    ground.center = {0, -0.5f, kPieceLength * 0.5f};
    return go;
}

engine::MeshPtr carMesh(const std::string& name, engine::Vector3 size, engine::Color paint) {
    engine::MeshBuilder b;
    const float w = size.x, h = size.y, l = size.z;
    const float wheelR = 0.36f, bodyBase = 0.28f;
    const float lower = h * 0.42f, cabin = h * 0.4f;
    const float cabinY = bodyBase + lower + cabin * 0.5f, cabinZ = -l * 0.06f, cabinL = l * 0.48f;
    const engine::Color dark{0.08f, 0.08f, 0.09f, 1.f};
    const engine::Color hub{0.6f, 0.62f, 0.65f, 1.f};
    const engine::Color glass{0.28f, 0.42f, 0.55f, 1.f};
    // Lower body with a slightly lower bonnet, then the cabin with its windows.
    b.color(paint).box({0, bodyBase + lower * 0.5f, 0}, {w, lower, l});
    b.taperedBox({0, cabinY, cabinZ}, {w * 0.84f, cabin, cabinL}, {0.1f, 0.22f});
    b.color(glass);
    b.box({0, cabinY, cabinZ + cabinL * 0.5f - 0.12f}, {w * 0.74f, cabin * 0.7f, 0.06f});
    b.box({0, cabinY, cabinZ - cabinL * 0.5f + 0.08f}, {w * 0.74f, cabin * 0.7f, 0.06f});
    for (float sx : {-1.f, 1.f})
        b.box({sx * w * 0.415f, cabinY, cabinZ}, {0.04f, cabin * 0.6f, cabinL * 0.7f});
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) {
            const engine::Vector3 c{sx * (w * 0.5f - 0.08f), wheelR, sz * l * 0.32f};
            b.color(dark).cylinder(c, {1, 0, 0}, wheelR, 0.3f, 14);
            b.color(hub).cylinder(c + engine::Vector3{sx * 0.16f, 0, 0}, {1, 0, 0}, wheelR * 0.5f, 0.03f, 10);
        }
    b.color(dark).box({0, bodyBase + 0.05f, l * 0.5f}, {w * 0.9f, 0.14f, 0.1f});
    b.box({0, bodyBase + 0.05f, -l * 0.5f}, {w * 0.9f, 0.14f, 0.1f});
    b.color({1.f, 0.95f, 0.75f, 1.f});
    for (float sx : {-1.f, 1.f})
        b.box({sx * w * 0.33f, bodyBase + lower * 0.7f, l * 0.5f}, {0.36f, 0.12f, 0.04f});
    b.color({0.85f, 0.08f, 0.06f, 1.f});
    for (float sx : {-1.f, 1.f})
        b.box({sx * w * 0.35f, bodyBase + lower * 0.7f, -l * 0.5f}, {0.32f, 0.1f, 0.04f});
    return b.share(name);
}

void daylight(engine::Vector3 sunEuler) {
    auto& sun = engine::createObject("Sun");
    sun.transform().setEulerAngles(sunEuler);
    auto& light = sun.add<engine::Light>();
    light.type = engine::LightType::Directional;
    light.color = {1.f, 0.96f, 0.88f, 1.f};
    light.intensity = 1.1f;
    engine::RenderSettings::ambientLight = {0.55f, 0.6f, 0.7f, 1.f};
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = kHorizon;
    engine::RenderSettings::fogStartDistance = 120.f;
    engine::RenderSettings::fogEndDistance = 420.f;
    auto sky = engine::makeMaterial("DaySky", kSkyTop);
    sky->setColor("_SkyColor", kSkyTop);
    sky->setColor("_HorizonColor", kHorizon);
    sky->setColor("_GroundColor", kGrass);
    engine::RenderSettings::skybox = sky;
}

engine::GameObject& camera(const std::string& name, engine::Vector3 position, engine::Vector3 euler,
                           float fieldOfView, engine::Transform* parent) {
    auto& go = engine::createObject(name, parent);
    go.setTag("MainCamera");
    go.transform().setPosition(position);
    go.transform().setEulerAngles(euler);
    auto& cam = go.add<engine::Camera>();
    cam.fieldOfView = fieldOfView;
    cam.farClipPlane = 600.f;
    return go;
}

} // namespace content::props
