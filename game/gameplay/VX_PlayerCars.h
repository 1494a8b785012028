#pragma once
// The player car list "VX_Assets/VX_PlayerCars": eight cars, index 0 to 7, each with its car
// template, its stats and its garage price. Loaded on first use and kept for the run.
#include "engine/core/Reflect.h"
#include "engine/core/Template.h"

#include <vector>

struct Cars {
    engine::Template playerCar;
    float maxSpeed = 0.f;
    float maxHandling = 0.f;
    float maxBraking = 0.f;
    bool unlocked = false; // owned in the garage; a won escape level may set it for this run
    int price = 0;         // 0 or less: free

    static void describe(engine::FieldList<Cars, Cars>& f) {
        f.field("playerCar", &Cars::playerCar)
            .field("maxSpeed", &Cars::maxSpeed)
            .field("maxHandling", &Cars::maxHandling)
            .field("maxBraking", &Cars::maxBraking)
            .field("unlocked", &Cars::unlocked)
            .field("price", &Cars::price);
    }
};

struct VX_PlayerCars {
    static constexpr const char* kPath = "VX_Assets/VX_PlayerCars";
    static constexpr int kCarCount = 8;

    std::vector<Cars> cars;

    static void describe(engine::FieldList<VX_PlayerCars, VX_PlayerCars>& f) {
        f.field("cars", &VX_PlayerCars::cars);
    }

    // The loaded list. When the file is missing or damaged (the loader has said so in the log) an
    // empty list, so callers find no car rather than crash.
    static VX_PlayerCars& instance();
    // The car at `index`, or null when the list has no such car.
    Cars* car(int index);
};
