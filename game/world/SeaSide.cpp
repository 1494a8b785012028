#include "game/world/SeaSide.h"

#include <algorithm>
#include <cmath>

void SeaWater::start() { Instance = this; }

void SeaWater::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

bool SeaWater::up() const { return isActiveAndEnabled() && transform().position().y > drainedBelow; }

float SeaWater::nearEnd() const { return transform().position().z; }

void SeaWater::lateUpdate() {
    auto* s = swell.get();
    if (!s || period <= 0.f) return;
    // Back by how far the sea stands past the last whole swell, so the swell stays where it is on
    // the road while the sea moves along.
    const float past = std::fmod(nearEnd(), period);
    s->setLocalPosition({0.f, 0.f, -(past < 0.f ? past + period : past)});
}

void SeaSide::lateUpdate() {
    if (const auto* sea = SeaWater::Instance.get(); sea && sea->up()) {
        const bool none = reachedFrom > reachedTo;
        reachedFrom = none ? sea->nearEnd() : std::min(reachedFrom, sea->nearEnd());
        reachedTo = none ? sea->farEnd() : std::max(reachedTo, sea->farEnd());
    }
    if (reachedFrom > reachedTo) return; // no sea yet: the land stays as it was laid
    const float at = transform().position().z;
    for (auto& s : Stretches)
        show(s, at + s.to > reachedFrom && at + s.from < reachedTo);
}

void SeaSide::show(SeaSideStretch& s, bool coast) {
    if (s.coast == coast) return;
    s.coast = coast;
    if (auto* land = s.Land.get()) land->setActive(!coast);
    if (auto* look = s.Coast.get()) look->setActive(coast);
}
