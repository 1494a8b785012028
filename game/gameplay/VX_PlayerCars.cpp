/*
 * Serves the cars by index, falling back to a shared list, emptied on each call, when loading
 * yields nothing.
 */
#include "game/gameplay/VX_PlayerCars.h"

#include "engine/core/Resources.h"

VX_PlayerCars& VX_PlayerCars::instance() {
    if (auto* loaded = engine::Resources::load<VX_PlayerCars>(kPath)) return *loaded;
    static VX_PlayerCars empty;
    empty.cars.clear();
    return empty;
}

Cars* VX_PlayerCars::car(int index) {
    if (index < 0 || size_t(index) >= cars.size()) return nullptr;
    return &cars[size_t(index)];
}
