#include "game/world/EnvironmentRecreation.h"

#include "engine/physics/Collider.h"

namespace {
// A piece that stands and is not on its way out.
bool standing(const engine::Ref<engine::GameObject>& piece) {
    const auto* p = piece.get();
    return p && !p->destroyed();
}
} // namespace

bool EnvironmentRecreation::isPlayerCarName(const std::string& name) {
    // "CarN(Clone)" with N from 1 to 8.
    static constexpr std::string_view kSuffix = "(Clone)";
    return name.size() == 4 + kSuffix.size() && name.compare(0, 3, "Car") == 0 && name[3] >= '1' &&
           name[3] <= '8' && std::string_view(name).substr(4) == kSuffix;
}

void EnvironmentRecreation::place() {
    vec = placement(transform().position());
    placed_ = true;
}

void EnvironmentRecreation::start() {
    if (!placed_) place();
}

void EnvironmentRecreation::onTriggerEnter(engine::Collider& other) {
    if (!recognises(other.gameObject()) || !piece) return;
    if (!placed_) place();
    // A car that backed out, fell through or was thrown out and comes in again finds the next
    // piece still there.
    if (standing(successor_)) return;
    successor_ = &engine::instantiate(piece, vec, copyRotation());
}

EnvironmentRecreation::Way EnvironmentRecreation::wayOut(const engine::Collider& car) const {
    const auto* volume = getComponent<engine::Collider>();
    if (!volume) return Way::Ahead;
    const float z = car.bounds().center.z;
    const engine::Bounds area = volume->bounds();
    if (z > area.max().z) return Way::Ahead;
    if (z < area.min().z) return Way::Back;
    return Way::Aside;
}

void EnvironmentRecreation::onTriggerExit(engine::Collider& other) {
    if (!recognises(other.gameObject())) return;
    switch (wayOut(other)) {
    case Way::Ahead:
        if (auto* road = Road.get()) engine::destroy(road);
        return;
    case Way::Aside:
        // Under the ground or beyond the rail the car is still over this piece: it stays.
        return;
    case Way::Back:
        layPredecessor();
        return;
    }
}

void EnvironmentRecreation::layPredecessor() {
    // Backing out of a piece is driving forward undone: the piece ahead goes and the one behind
    // comes back, so the car always has land under it and the chain keeps its length.
    if (auto* ahead = successor_.get()) engine::destroy(ahead);
    successor_ = {};
    auto* road = Road.get();
    if (!road || !piece || standing(predecessor_)) return;
    if (!placed_) place();
    const engine::Vector3 at = road->transform().position();
    auto& before = engine::instantiate(piece, at * 2.f - vec, copyRotation());
    if (auto* trigger = before.getComponentInChildren<EnvironmentRecreation>()) trigger->successor_ = road;
    predecessor_ = &before;
}
