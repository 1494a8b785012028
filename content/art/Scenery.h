#pragma once
// Low-poly scenery made in code, in vertex colours: road pieces with lane marks, barriers, trees,
// palms, cacti, rocks, city blocks and the boss's fuel drums. Seeds vary the shapes so a row of
// trees is not a row of copies. The road runs along +z from z 0.
#include "engine/render/Mesh.h"

namespace content::art {

struct RoadLook {
    int lanes = 4;
    float laneWidth = 3.5f;
    float length = 100.f;
    float shoulder = 1.5f;
    engine::Color verge{0.36f, 0.58f, 0.25f, 1.f}; // grass, sand or pavement beside the road
    float vergeWidth = 40.f;
};

engine::MeshPtr roadPiece(const RoadLook& look = {});
// A steel guard rail on posts along z, `length` long.
engine::MeshPtr guardRail(float length);
// A concrete jersey barrier block, 4 m long.
engine::MeshPtr concreteBarrier();
engine::MeshPtr pineTree(unsigned seed);
engine::MeshPtr leafyTree(unsigned seed);
engine::MeshPtr palm(unsigned seed);
engine::MeshPtr cactus(unsigned seed);
engine::MeshPtr rock(unsigned seed, bool desert = false);
// A building of `floors` storeys with rows of windows, some lit.
engine::MeshPtr cityBlock(unsigned seed, int floors);
engine::MeshPtr drum(engine::Color paint);
// A street lamp on a post, its lamp 7 m up over +x.
engine::MeshPtr streetLamp();

} // namespace content::art
