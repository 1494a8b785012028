/*
 * Turns a fixed table of vehicle kinds into the list of templates and copy counts that the traffic
 * pool is filled from. The list is made once, on the first request, but no vehicle is modelled
 * then: each template models its mesh when its first car is built and reuses it for later copies.
 * A built car is a root with the Rigidbody and driving script, and a child with the visible body
 * and the collider.
 */
#include "content/templates/Traffic.h"

#include "content/art/ArtObjects.h"
#include "content/art/HeavyVehicles.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/shell/VX_GameProperties.h"
#include "game/world/VX_TrafficCar.h"

#include <functional>
#include <map>

namespace content {
namespace {

// The pool's first five cars are the ones the road shows, so the mix starts with them.
struct Kind {
    // Also the key under which the kind's mesh is cached, so it must be unique: a second kind of
    // the same name would get the first one's mesh.
    const char* name;
    std::function<engine::MeshPtr()> mesh;
    engine::Vector3 size;
    float mass;
    float maximumSpeed; // m/s, what the car would cruise at
    int frequence;
};

engine::MeshPtr saloon(engine::Color paint) { return art::car({art::CarShape::Sedan, paint}); }

// The frequences add up to 1 + 1 + 1 + 1 + 2 + 1 + 1 = 8 cars.
const Kind kKinds[] = {
    {"TrafficSaloonBlue",
     [] {
         return saloon({0.2f, 0.35f, 0.7f, 1.f});
     },
     art::carSize(art::CarShape::Sedan), 1200.f, 16.f, 1},
    {"TrafficTruck",
     [] {
         return art::boxTruck({0.85f, 0.85f, 0.82f, 1.f}, {0.9f, 0.55f, 0.12f, 1.f});
     },
     art::kTruckSize, 8000.f, 12.f, 1},
    {"TrafficVan",
     [] {
         return art::car({art::CarShape::Van, {0.92f, 0.92f, 0.9f, 1.f}});
     },
     art::carSize(art::CarShape::Van), 1900.f, 14.f, 1},
    {"TrafficBus",
     [] {
         return art::bus({0.9f, 0.75f, 0.15f, 1.f});
     },
     art::kBusSize, 11000.f, 11.f, 1},
    {"TrafficSaloonSilver",
     [] {
         return saloon({0.7f, 0.72f, 0.75f, 1.f});
     },
     art::carSize(art::CarShape::Sedan), 1200.f, 17.f, 2},
    {"TrafficPickup",
     [] {
         return art::car({art::CarShape::Pickup, {0.55f, 0.2f, 0.15f, 1.f}});
     },
     art::carSize(art::CarShape::Pickup), 1600.f, 15.f, 1},
    {"TrafficSuv",
     [] {
         return art::car({art::CarShape::Suv, {0.15f, 0.15f, 0.17f, 1.f}});
     },
     art::carSize(art::CarShape::Suv), 1800.f, 16.f, 1},
};

// Parked out of sight until the pool puts it on a lane.
const engine::Vector3 kPoolPosition{0.f, 0.f, -2000.f};

void buildTraffic(engine::GameObject& root, const Kind& kind, const engine::MeshPtr& mesh) {
    root.setTag("Civilian");
    root.setLayer(VX_GameProperties::instance()._trafficLayer);
    root.transform().setPosition(kPoolPosition);
    auto& body = root.add<engine::Rigidbody>();
    body.setMass(kind.mass);
    body.setDrag(0.2f);
    auto& shell = art::show("Body", mesh, {}, &root.transform());
    // The collider sits on this child and not on the root, so the child needs the tag and layer
    // too for a hit on it to count as civilian traffic.
    shell.setTag("Civilian");
    shell.setLayer(root.layer());
    auto& box = shell.add<engine::BoxCollider>();
    box.size = kind.size;
    // The car's origin is at ground level, so the box is raised by half its height: one 3 m high
    // is centred at 1.5 m.
    box.center = {0.f, kind.size.y * 0.5f, 0.f};
    art::blobShadow(root.transform(), kind.size).setLayer(root.layer());
    auto& car = root.add<VX_TrafficCar>();
    car.maximumSpeed = kind.maximumSpeed;
}

} // namespace

const std::vector<TrafficCars>& trafficKinds() {
    static const std::vector<TrafficCars> kinds = [] {
        std::vector<TrafficCars> out;
        for (const auto& kind : kKinds) {
            TrafficCars entry;
            // Capturing by reference is sound because the table lives as long as the program.
            entry.trafficCar = {kind.name, [&kind](engine::GameObject& root) {
                                    // One map serves all kinds, since they share this one lambda
                                    // body; hence the lookup by name. A first lookup inserts a
                                    // null mesh, which the next lines fill.
                                    static std::map<std::string, engine::MeshPtr> meshes;
                                    auto& mesh = meshes[kind.name];
                                    if (!mesh) mesh = kind.mesh();
                                    buildTraffic(root, kind, mesh);
                                }};
            entry.frequence = kind.frequence;
            out.push_back(entry);
        }
        return out;
    }();
    return kinds;
}

} // namespace content
