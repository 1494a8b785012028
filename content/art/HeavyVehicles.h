#pragma once
// The highway's heavy vehicles in the art kit's style: box trucks, city buses and the boss's
// armoured ramming car. +z forward, y 0 the ground, sizes in metres.
#include "engine/render/Mesh.h"

namespace content::art {

inline constexpr engine::Vector3 kTruckSize{2.5f, 3.6f, 9.5f};
inline constexpr engine::Vector3 kBusSize{2.6f, 3.2f, 12.f};

engine::MeshPtr boxTruck(engine::Color cab, engine::Color cargo);
engine::MeshPtr bus(engine::Color paint);

// The boss's ramming car: a big off-road body under armour plates, a striped ram plough with
// spikes, a caged windscreen, a roof beacon and exhaust stacks. Its grinder turns separately.
inline constexpr engine::Vector3 kRammerSize{2.8f, 2.3f, 6.2f}; // the body, without the plough
inline constexpr float kRammerPlough = 0.9f;                    // how far the plough reaches ahead
inline constexpr engine::Vector3 kGrinderAt{0.f, 0.85f, 4.05f}; // the grinder's hub on the plough
engine::MeshPtr rammer(engine::Color paint);
// A toothed disc about the z axis, its hub at the origin.
engine::MeshPtr rammerGrinder();

} // namespace content::art
