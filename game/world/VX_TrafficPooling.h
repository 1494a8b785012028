#pragma once
// The highway's civilian traffic. Every traffic car is made once, inactive, when the run's scene
// starts; once a second while the run is under way one of the first five cars is looked at and,
// if it has fallen behind the camera or stands too far ahead, it is put back on a random lane
// between 100 and 299 units ahead of the camera. The camera is the main camera of the moment, so
// the pool follows the gameplay camera whether or not it was on as the pool started. A car that would stand
// in another's look-ahead box is taken off the road again until a later check picks it.
#include "engine/core/Engine.h"

#include <vector>

#include "game/world/VX_TrafficCar.h"

// One kind of traffic car and how many copies of it the pool holds.
struct TrafficCars {
    HG_RECORD(TrafficCars)
    HG_FIELD(engine::Template, trafficCar);
    HG_FIELD(int, frequence, 1);
};

class VX_TrafficPooling : public engine::Behaviour {
public:
    HG_COMPONENT(VX_TrafficPooling)
    static constexpr float kCheckEvery = 1.f;     // game seconds
    static constexpr int kCheckedCars = 5;        // only the first five ever take part
    static constexpr float kBehindCamera = 150.f; // realigned once this far behind
    static constexpr float kAheadOfCamera = 500.f;
    static constexpr int kPlaceNearest = 100, kPlaceFarthestExclusive = 300;

    HG_FIELD(int, randomCars, 0);
    HG_FIELD(engine::Ref<engine::Transform>, reference);
    HG_FIELD(std::vector<engine::Ref<engine::Transform>>, lines);
    HG_FIELD(std::vector<TrafficCars>, trafficCars);
    HG_FIELD(std::vector<engine::Ref<VX_TrafficCar>>, _trafficCars);

    // The scene's pool, found on first use and kept.
    static inline engine::FoundOnUse<VX_TrafficPooling> Instance;

    static void describe(engine::Operations<VX_TrafficPooling>& ops) {
        ops.operation("CheckTraffic", &VX_TrafficPooling::CheckTraffic);
    }

    void start() override;
    // One check: picks one of the first five cars and realigns it when it is out of place.
    void CheckTraffic();
    void ReAlignTraffic(VX_TrafficCar& car);
    // Whether the car's look-ahead box takes in another active car of the pool.
    bool clipsAnother(const VX_TrafficCar& car) const;

private:
    engine::Routine trafficLoop();
    // The main camera's transform, kept in `reference`; the last one seen while there is none.
    engine::Transform* camera();
};
