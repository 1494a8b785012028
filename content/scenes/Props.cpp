/*
 * Builds the surroundings that scenes share: road pieces, car models, daylight and cameras. Both
 * kinds of road piece go through one helper that adds the ground, the rails and their colliders;
 * the wooded kind then plants trees from its seed, so the same seed gives the same piece. Road and
 * rail meshes are made on first use and shared by later pieces. Daylight also writes global render
 * settings, so it affects more than the sun it creates.
 */
#include "content/scenes/Props.h"

#include "content/art/ArtObjects.h"
#include "content/art/Palette.h"
#include "content/art/Scenery.h"
#include "engine/audio/AudioListener.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/common/Layers.h"

namespace content::props {
namespace {
const engine::Color kSkyTop{0.30f, 0.55f, 0.90f, 1.f};
// Used for both the fog and the sky's horizon, so distant road fades into the sky without a
// visible edge.
const engine::Color kHorizon{0.80f, 0.88f, 0.95f, 1.f};
constexpr float kVergeWidth = 40.f;
constexpr int kTreesPerSide = 5;
// The farthest tree stands 30 m out, inside the 40 m verge, so trunks do not end up beyond the
// ground.
constexpr float kTreeNear = 6.f, kTreeFar = 30.f; // from the road's edge
constexpr float kRailHeight = 0.8f;
// Behind each rail, from its road-side face outwards and over it: an enemy riding alongside is
// moved, not pushed, so nothing stops it squeezing the car through or over the thin rail.
constexpr float kBackingDepth = 3.3f, kBackingHeight = 2.f;

art::RoadLook roadLook(float vergeWidth = kVergeWidth, engine::Color verge = art::palette::grass) {
    art::RoadLook look;
    look.verge = verge;
    look.lanes = kLanes;
    look.laneWidth = kLaneWidth;
    look.length = kPieceLength;
    look.shoulder = kShoulder;
    look.vergeWidth = vergeWidth;
    return look;
}

constexpr float kGravelWidth = 1.2f;
const engine::Color kGravel{0.42f, 0.4f, 0.37f, 1.f};

// A small deterministic spread so each piece's trees stand differently.
float spread(unsigned& state) {
    // Unsigned overflow wraps, which this generator relies on. Each call advances the caller's
    // state, so the order of calls decides the results.
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
    return float(state >> 8) / float(1u << 24);
}
} // namespace

namespace {
engine::GameObject& railedRoad(const std::string& name, const engine::MeshPtr& road, float z,
                               engine::Transform* parent) {
    static const engine::MeshPtr rail = art::guardRail(kPieceLength);
    auto& go = art::show(name, road, {0, 0, z}, parent);
    go.setTag("Road");
    // The ground is wider than the road so a car that leaves it still lands on something.
    auto& ground = go.add<engine::BoxCollider>();
    ground.size = {kRoadWidth + 2 * kVergeWidth, 1.f, kPieceLength};
    // At 1 m thick and centred at -0.5, the box has its top at y 0, the road surface. A piece
    // extends forward from its origin, hence the half-length centre in z.
    ground.center = {0, -0.5f, kPieceLength * 0.5f};
    for (float side : {-1.f, 1.f}) {
        auto& r = art::show(side < 0 ? "RailL" : "RailR", rail, {side * (kRoadWidth * 0.5f + 0.3f), 0, 0},
                            &go.transform());
        // Solid up to the top of the rail, so a car steered into it scrapes along instead of leaving.
        auto& wall = r.add<engine::BoxCollider>();
        wall.size = {0.3f, kRailHeight, kPieceLength};
        wall.center = {0, kRailHeight * 0.5f, kPieceLength * 0.5f};
        // An object of its own, because it needs a different layer from the rail.
        auto& backing = engine::createObject("RailBacking", &r.transform());
        backing.setLayer(game::layers::kRailBacking);
        auto& solid = backing.add<engine::BoxCollider>();
        solid.size = {kBackingDepth, kBackingHeight, kPieceLength};
        // With a depth of 3.3 the centre lies 1.5 outwards, so the box spans -0.15 to 3.15 from
        // the rail. Its inner face is thus flush with that of the 0.3-thick wall and does not
        // narrow the road.
        solid.center = {side * (kBackingDepth - 0.3f) * 0.5f, kBackingHeight * 0.5f, kPieceLength * 0.5f};
    }
    return go;
}
} // namespace

// Has the same ground and rail colliders as the wooded piece; only the narrow gravel verge and the
// missing trees differ.
engine::GameObject& bareRoadPiece(const std::string& name, float z, engine::Transform* parent) {
    static const engine::MeshPtr road = art::roadPiece(roadLook(kGravelWidth, kGravel));
    return railedRoad(name, road, z, parent);
}

engine::GameObject& roadPiece(const std::string& name, float z, unsigned seed, engine::Transform* parent) {
    static const engine::MeshPtr road = art::roadPiece(roadLook());
    auto& go = railedRoad(name, road, z, parent);
    unsigned state = seed * 2654435761u + 1u;
    for (int i = 0; i < kTreesPerSide * 2; ++i) {
        // Even indices go left and odd ones right, and i / 2 is the slot along the piece: trees 4
        // and 5 share slot 2, between two and three fifths of its length.
        const float side = i % 2 ? 1.f : -1.f;
        // Each tree draws from the sequence three times, for x, z and kind; changing that order
        // would rearrange every piece.
        const float x = side * (kRoadWidth * 0.5f + kTreeNear + spread(state) * (kTreeFar - kTreeNear));
        const float tz = (float(i / 2) + spread(state)) * kPieceLength / kTreesPerSide;
        // With ten trees a piece, steps of 31 keep neighbouring pieces apart: piece 0 uses seeds 0
        // to 9, piece 1 uses 31 to 40.
        const unsigned treeSeed = seed * 31u + unsigned(i);
        auto mesh = spread(state) < 0.5f ? art::pineTree(treeSeed) : art::leafyTree(treeSeed);
        art::show("Tree", mesh, {x, 0, tz}, &go.transform());
    }
    return go;
}

engine::GameObject& carModel(const std::string& name, const art::CarLook& look, engine::Vector3 position,
                             engine::Transform* parent) {
    return art::show(name, art::car(look), position, parent);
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
    // Fog ends at 420, well short of the cameras' far plane at 600, so objects have faded out
    // before they are clipped.
    engine::RenderSettings::fogStartDistance = 120.f;
    engine::RenderSettings::fogEndDistance = 420.f;
    engine::RenderSettings::skybox =
        engine::makeSkyMaterial("DaySky", kSkyTop, kHorizon, art::palette::grass);
}

engine::GameObject& camera(const std::string& name, engine::Vector3 position, engine::Vector3 euler,
                           float fieldOfView, engine::Transform* parent) {
    auto& go = engine::createObject(name, parent);
    // Every camera made here gets this tag and a listener, so a scene with two of them has to keep
    // track of which one is active.
    go.setTag("MainCamera");
    go.transform().setPosition(position);
    go.transform().setEulerAngles(euler);
    auto& cam = go.add<engine::Camera>();
    cam.fieldOfView = fieldOfView;
    cam.keepWidth = true;
    cam.farClipPlane = 600.f;
    go.add<engine::AudioListener>(); // the ears of the scene, as its eyes
    return go;
}

} // namespace content::props
