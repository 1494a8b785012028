#pragma once
// Marks the 3D congratulation set piece of the end panels; it carries no behaviour of its own.
#include "engine/core/Engine.h"

class Congrat3D : public engine::Behaviour {
public:
    HG_COMPONENT(Congrat3D)
};
