#pragma once
// What every environment piece is made of: a root laid with the half turn its copies get, a
// frame inside it in the road's own axes (x across, z along from the piece's start), the ground
// beside the road, the scenery in stretches that the camera culls one by one, and the trigger
// that lays the next piece.
#include "content/art/ArtKit.h"
#include "content/art/ArtObjects.h"
#include "content/templates/scenery/Themes.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "game/common/Layers.h"
#include "game/world/EnvironmentRecreation.h"
#include "game/world/SeaSide.h"

#include <functional>
#include <optional>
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
// The 930 m road pieces are laid in six stretches, each one of three variants.
inline constexpr float kRoadStretch = kRoadPieceLength / 6.f;
inline constexpr int kRoadVariants = 3;

// The names every theme's file is written with.
using art::Scatter;
using engine::Color;
using engine::Quaternion;
using engine::Vector3;
namespace pal = art::palette;

// The trigger at the piece's root that lays the next piece and removes this one.
template <class R>
R& recreationTrigger(engine::GameObject& root, float length, const engine::Template& self) {
    auto& go = engine::createObject("RecreateTrigger", &root.transform());
    go.setLayer(game::layers::kPlayerCarTriggers); // it looks for the player's car alone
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

// Where a fill lays what it makes. Every stretch is made twice: as the land looks, and as it
// looks while the ship's sea is out on the -x side (the coast look), where what stands on that
// side's land is left out. Both are made by the same draws of the theme's scatter, so the other
// side of the road is the same in both.
class Lay {
public:
    explicit Lay(bool coast) : coast_(coast) {}
    // What stands on the land on `side` (-1 the sea's side).
    engine::MeshBuilder& land(float side) { return coast_ && side < 0.f ? scrap_ : b_; }
    // A hill or rock whose near edge is `nearEdge` out from the road's middle: far enough out on
    // the sea's side, it stays as an island.
    engine::MeshBuilder& island(float side, float nearEdge) {
        return nearEdge >= kIslandsFrom ? b_ : land(side);
    }
    // What stands in both looks.
    engine::MeshBuilder& always() { return b_; }
    bool coast() const { return coast_; }

    // Islands stand clear of the ship's course and of the missiles flown at it from the road.
    static constexpr float kIslandsFrom = 45.f;

private:
    bool coast_;
    engine::MeshBuilder b_, scrap_;
};
using Fill = std::function<void(Lay&, int variant)>;

// The strip between the road's edge and the sea on a coast stretch, and the sea floor beyond it
// that shows once the sea has drained.
struct Shore {
    Color sand, floor, rock;
    bool quay = false;     // a concrete quay instead of a beach with boulders
    bool deserted = false; // sandstone boulders
};

// One theme's land, built once and shared by every copy of its piece: `count` variants of a
// stretch made by fill(lay, variant) and laid in turn, each in both looks, and the ground beside
// the road.
struct Land {
    std::vector<engine::MeshPtr> variants, coasts;
    engine::MeshPtr ground; // none for a chain that lies beyond another's ground
    float stretch = 0.f, length = 0.f;
};
// The meshes are named name + "Stretch" + variant, name + "Coast" + variant and name + "Ground".
// A shore is laid along the coast looks when one is given.
Land land(const std::string& name, float length, float stretch, int count, const Fill& fill,
          std::optional<engine::Color> ground = std::nullopt, std::optional<Shore> shore = std::nullopt);
// Lays the land in the piece's frame (made here and returned for the theme's own extras): the
// ground, then the stretches one after another along it, each in its land look with its coast look
// beside it, switched by the frame's SeaSide.
struct LaidLand {
    engine::Transform& frame;
    SeaSide& seaSide;
};
LaidLand layLand(engine::GameObject& root, const Land& land);

} // namespace content::scenery
