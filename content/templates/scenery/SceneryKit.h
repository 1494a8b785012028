#pragma once
// What every environment piece is made of: a root laid with the half turn its copies get, a
// frame inside it in the road's own axes (x across, z along from the piece's start), the ground
// beside the road, the scenery in stretches that the camera culls one by one, and the trigger
// that lays the next piece.
#include "content/art/ArtObjects.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "game/world/EnvironmentRecreation.h"

#include <functional>
#include <string>
#include <vector>

namespace content::scenery {

// The road's edge with its gravel strip, where every theme's ground begins.
inline constexpr float kRoadEdge = 9.6f;
inline constexpr float kGroundWidth = 420.f;
// The trigger reaches this far past the piece's end, so the piece stays until the camera behind
// the car has left it too.
inline constexpr float kTriggerLead = 40.f;
inline constexpr float kTriggerWidth = 90.f;
inline constexpr float kTriggerHeight = 30.f;
inline constexpr float kCopyX = 2.2f; // where every copy's root stands across the road

// The frame of the piece's content, in the road's axes from the piece's start.
engine::Transform& sceneryFrame(engine::GameObject& root);

// The trigger at the piece's root that lays the next piece and removes this one.
template <class R>
R& recreationTrigger(engine::GameObject& root, float length, const engine::Template& self) {
    auto& go = engine::createObject("RecreateTrigger", &root.transform());
    auto& box = go.add<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {kTriggerWidth, kTriggerHeight, length};
    // In the root's turned axes: back along -z is forward along the road.
    box.center = {kCopyX, kTriggerHeight * 0.5f - 5.f, -(length * 0.5f + kTriggerLead)};
    auto& r = go.add<R>();
    r.Road = &root;
    r.piece = self;
    return r;
}

// Flat ground on both sides of the road, `length` long, with its colour.
engine::MeshPtr ground(const std::string& name, engine::Color color, float length);
// Builds `count` different stretches of scenery with fill(builder, index).
std::vector<engine::MeshPtr> stretches(const std::string& name, int count,
                                       const std::function<void(engine::MeshBuilder&, int)>& fill);
// Lays the stretches one after another along the frame, cycling through the variants.
void layStretches(engine::Transform& frame, const std::vector<engine::MeshPtr>& variants, float stretch,
                  float length, int offset = 0);

// A small generator for placing things: the same seed gives the same piece on every run.
struct Scatter {
    unsigned s;
    explicit Scatter(unsigned seed) : s(seed * 747796405u + 2891336453u) {}
    float next() {
        s = s * 1664525u + 1013904223u;
        return float((s >> 8) & 0xFFFF) / 65535.f;
    }
    float range(float a, float b) { return a + (b - a) * next(); }
    float side() { return next() < 0.5f ? -1.f : 1.f; }
    unsigned seed() { return s >> 4; }
};

} // namespace content::scenery
