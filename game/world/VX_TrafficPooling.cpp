/*
 * Fills a pool of inactive cars at start, then runs an endless routine that calls CheckTraffic on
 * each tick once the game has started. CheckTraffic compares one random car with the camera and,
 * if it is out of range, passes it to ReAlignTraffic, which activates and moves it. clipsAnother
 * then decides whether the car stays active or is hidden again.
 */
#include "game/world/VX_TrafficPooling.h"

#include "engine/render/Camera.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/world/VX_TrafficCar.h"

void VX_TrafficPooling::start() {
    for (const auto& kind : trafficCars) {
        if (!kind.trafficCar) continue;
        for (int i = 0; i < kind.frequence; ++i) {
            // At the template's own position. Under the pool, so the cars belong to the pool's scene
            // even when another scene (the loading screen) is the active one as the pool starts.
            auto& go = engine::instantiate(kind.trafficCar, &transform());
            if (auto* car = go.getComponent<VX_TrafficCar>()) _trafficCars.push_back(car);
            go.setActive(false);
        }
    }
    startRoutine(trafficLoop());
    camera();
}

engine::Transform* VX_TrafficPooling::camera() {
    if (auto* cam = engine::Camera::main()) reference = &cam->transform();
    return reference.get();
}

engine::Routine VX_TrafficPooling::trafficLoop() {
    for (;;) {
        co_await engine::seconds(kCheckEvery);
        auto* gp = VX_GamePlayHandler::Instance.get();
        if (gp && gp->gameStarted) CheckTraffic();
    }
}

void VX_TrafficPooling::CheckTraffic() {
    randomCars = engine::Random::range(0, kCheckedCars);
    // An index past the end skips this check: with 3 cars, draws of 3 and 4 do nothing.
    if (randomCars >= int(_trafficCars.size())) return; // a pool needs five cars
    auto* car = _trafficCars[size_t(randomCars)].get();
    auto* cam = camera();
    if (!car || !cam) return;
    const float c = cam->position().z, t = car->transform().position().z;
    // With the camera at z 1000, a car below 850 or beyond 1500 is moved; an inactive car is
    // judged by its place too.
    if (c > t + kBehindCamera || c < t - kAheadOfCamera) ReAlignTraffic(*car);
}

void VX_TrafficPooling::ReAlignTraffic(VX_TrafficCar& car) {
    auto& go = car.gameObject();
    if (!go.activeSelf()) go.setActive(true);
    auto* cam = camera();
    if (lines.empty() || !cam) return;
    car.currentLine = engine::Random::range(0, int(lines.size()));
    auto* lane = lines[size_t(car.currentLine)].get();
    const float x = lane ? lane->position().x : go.transform().position().x;
    const float z = cam->position().z + float(engine::Random::range(kPlaceNearest, kPlaceFarthestExclusive));
    go.transform().setPositionAndRotation({x, go.transform().position().y, z},
                                          engine::Quaternion::identity());
    go.sendMessage("OnReAligned", {}, engine::SendMessageOptions::RequireReceiver);
    // A hidden car keeps its new place, so it is tried again only when that place falls out of
    // range.
    if (clipsAnother(car)) go.setActive(false);
}

bool VX_TrafficPooling::clipsAnother(const VX_TrafficCar& car) const {
    auto* mine = car.triggerCollider.get();
    if (!mine) return false;
    const engine::Bounds bounds = mine->bounds();
    const engine::Vector3 at = mine->transform().position();
    for (const auto& ref : _trafficCars) {
        auto* other = ref.get();
        if (!other || other == &car || !other->gameObject().activeInHierarchy()) continue;
        if (mine->transform().isChildOf(other->transform())) continue;
        auto* box = other->triggerCollider.get();
        if (!box) continue;
        // Takes the point of the other box nearest to this trigger's origin and asks whether it
        // lies inside these bounds.
        if (bounds.contains(box->bounds().closestPoint(at))) return true;
    }
    return false;
}
