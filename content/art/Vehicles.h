#pragma once
// Low-poly vehicles made in code, each a single mesh in vertex colours (so a car is one draw):
// cars of a few body shapes, motorbikes with riders, helicopters with separate spinning rotors
// and a gun ship. Sizes are metres; +z is forward, y 0 the ground.
#include "engine/render/Mesh.h"

namespace content::art {

enum class CarShape { Sedan, Sports, Muscle, Suv, Pickup, Van, Police };

struct CarLook {
    CarShape shape = CarShape::Sedan;
    engine::Color paint{0.8f, 0.1f, 0.1f, 1.f};
    // Overall size; zero picks the shape's usual size.
    engine::Vector3 size{};
};

// The usual size of a shape (width, height, length).
engine::Vector3 carSize(CarShape shape);
// The glass house of a car of the usual size: where its side windows start (the belt line), how
// tall they are, and the length and middle of the cabin along z.
struct Cabin {
    float beltY, height, length, z;
};
Cabin cabin(CarShape shape, engine::Vector3 size);
inline Cabin cabin(CarShape shape) { return cabin(shape, carSize(shape)); }
engine::MeshPtr car(const CarLook& look);
engine::MeshPtr motorbike(engine::Color paint, engine::Color riderJacket);
engine::MeshPtr helicopterBody(engine::Color paint);
// Two blades about the hub at the origin, turning about y.
engine::MeshPtr helicopterRotor();
// The small rotor on the tail, turning about x.
engine::MeshPtr helicopterTailRotor();
// Where the rotors sit on the body.
inline constexpr engine::Vector3 kMainRotorAt{0.f, 2.35f, 0.2f};
inline constexpr engine::Vector3 kTailRotorAt{0.32f, 1.75f, -5.9f};
engine::MeshPtr ship(engine::Color hull);

} // namespace content::art
