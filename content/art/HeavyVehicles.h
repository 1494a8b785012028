#pragma once
// The highway's heavy traffic in the art kit's style: box trucks and city buses. +z forward,
// y 0 the ground, sizes in metres.
#include "engine/render/Mesh.h"

namespace content::art {

inline constexpr engine::Vector3 kTruckSize{2.5f, 3.6f, 9.5f};
inline constexpr engine::Vector3 kBusSize{2.6f, 3.2f, 12.f};

engine::MeshPtr boxTruck(engine::Color cab, engine::Color cargo);
engine::MeshPtr bus(engine::Color paint);

} // namespace content::art
