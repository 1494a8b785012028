#pragma once
// The player car list "VX_Assets/VX_PlayerCars": eight cars, index 0 to 7, each with its car
// template, its stats and its garage price. Loaded on first use and kept for the run.
#include "engine/core/Fields.h"
#include "engine/core/Template.h"

#include <vector>

struct Cars {
    HG_RECORD(Cars)
    HG_FIELD(engine::Template, playerCar);
    HG_FIELD(float, maxSpeed, 0.f);
    HG_FIELD(float, maxHandling, 0.f);
    HG_FIELD(float, maxBraking, 0.f);
    HG_FIELD(bool, unlocked, false); // owned in the garage; a won escape level may set it for this run
    HG_FIELD(int, price, 0);         // 0 or less: free
};

struct VX_PlayerCars {
    static constexpr const char* kPath = "VX_Assets/VX_PlayerCars";
    static constexpr int kCarCount = 8;

    HG_RECORD(VX_PlayerCars)
    HG_FIELD(std::vector<Cars>, cars);

    // The loaded list. When the file is missing or damaged (the loader has said so in the log) an
    // empty list, so callers find no car rather than crash.
    static VX_PlayerCars& instance();
    // The car at `index`, or null when the list has no such car.
    Cars* car(int index);
};
