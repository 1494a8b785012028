/*
 * Gives game code static access to the clocks of the current world. The world is looked up on
 * every call, so nothing is cached here. During a fixed step, time() and deltaTime() switch to the
 * fixed values, so the same code works in either kind of update.
 */
#include "engine/core/Time.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cmath>
#include <string>

namespace engine {
namespace {
const TimeState& ts() { return World::current().time(); }
} // namespace

float Time::time() { return float(ts().inFixedStep ? ts().fixedTime : ts().time); }
float Time::deltaTime() { return ts().inFixedStep ? ts().fixedDeltaTime : ts().deltaTime; }
float Time::unscaledTime() { return float(ts().unscaledTime); }
float Time::unscaledDeltaTime() { return ts().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return ts().smoothDeltaTime; }
float Time::fixedDeltaTime() { return ts().fixedDeltaTime; }
void Time::setFixedDeltaTime(float s) {
    TimeState& t = World::current().time();
    // Written as a negation so that NaN, which fails every comparison, is refused along with zero
    // and negatives.
    if (!(s > 0.f) || !std::isfinite(s)) {
        log("Time: fixedDeltaTime must be above 0 seconds, not " + std::to_string(s) + "; it stays " +
            std::to_string(t.fixedDeltaTime));
        return;
    }
    t.fixedDeltaTime = s;
}
float Time::fixedTime() { return float(ts().fixedTime); }
float Time::timeScale() { return ts().timeScale; }
// Negative scales become 0, so -1 stops scaled time instead of reversing it.
void Time::setTimeScale(float s) { World::current().time().timeScale = s < 0.f ? 0.f : s; }
long long Time::frameCount() { return ts().frameCount; }
float Time::timeSinceLevelLoad() { return float(ts().time - ts().levelLoadTime); }
float Time::realtimeSinceStartup() { return float(ts().realtimeSinceStartup); }

} // namespace engine
