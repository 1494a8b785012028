#include "game/world/EnvironmentRecreation.h"

#include "engine/physics/Collider.h"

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
    engine::instantiate(piece, vec, copyRotation());
}

void EnvironmentRecreation::onTriggerExit(engine::Collider& other) {
    if (!recognises(other.gameObject())) return;
    if (auto* road = Road.get()) engine::destroy(road);
}
