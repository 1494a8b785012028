#include "content/templates/AircraftFlights.h"

#include "content/templates/Sea.h"
#include "game/enemies/HeliFollowers.h"

#include <memory>
#include <string>
#include <vector>

namespace content::aircraft {
namespace {
using engine::AnimationClip;
using engine::ConditionMode;
using engine::ParameterType;
using engine::Vector3;
using K = std::vector<engine::Vector3Key>;

// Where the attack helicopter flies, from the point it keeps 30 ahead of the car (x across the
// road, y up, z ahead; it faces back at the car, turned half round).
const K kHeliPath{{0.f, {8.f, 14.f, 170.f}},     // far ahead and high
                  {4.f, {4.f, -0.5f, -2.f}},     // in low over the road
                  {5.f, {4.f, -1.f, -5.f}},      // first run: across the lanes, firing
                  {8.f, {-6.f, -0.5f, -7.f}},    //
                  {10.5f, {-3.f, 8.f, 60.f}},    // back out ahead
                  {13.5f, {-5.f, -1.f, -5.f}},   // and in again
                  {16.f, {6.f, -1.f, -7.f}},     // second run
                  {17.5f, {1.5f, -1.5f, -6.f}}}; // station in front of the car
const K kHeliTurn{{0.f, {8.f, 180.f, 0.f}},      // nose down as it dives in
                  {4.f, {-4.f, 180.f, 0.f}},     //
                  {5.f, {0.f, 180.f, -14.f}},    // banking into the run
                  {8.f, {0.f, 180.f, 10.f}},     //
                  {10.5f, {12.f, 180.f, 0.f}},   //
                  {13.5f, {-4.f, 180.f, 12.f}},  //
                  {16.f, {0.f, 180.f, -12.f}},   //
                  {17.5f, {0.f, 180.f, 0.f}}};
constexpr float kFirstRunFrom = 5.f, kFirstRunTo = 8.f;
constexpr float kComeAgainAt = 10.5f;
constexpr float kSecondRunFrom = 13.5f, kSecondRunTo = 16.f;
constexpr float kInFrontAt = 17.5f;

// The fall: down behind the car, spinning, burning and smoking.
const K kFallDrop{{0.f, {0.f, 0.f, 0.f}}, {0.6f, {0.5f, -1.5f, -1.f}}, {3.f, {3.f, -13.f, -12.f}}};
const K kFallSpin{{0.f, {0.f, 0.f, 0.f}}, {1.f, {14.f, 260.f, 20.f}}, {3.f, {40.f, 720.f, 60.f}}};
constexpr float kFallFor = 3.f;

// The ship's voyage on the sea beside the road, 70 ahead of the car (which sets the carrier at
// the aircraft's height: the hull sits that far down, in the water to its draught).
constexpr float kDraught = 0.35f;
constexpr float kAfloat = kSeaLevel - movewithEnemy::kHeight - kDraught;
constexpr float kSeaAt = kSeaLevel - movewithEnemy::kHeight;
const K kShipIn{{0.f, {-28.f, kAfloat, 150.f}}, {6.f, {-20.f, kAfloat, 0.f}}};
const K kShipPace{{0.f, {-20.f, kAfloat, 0.f}},
                  {3.f, {-17.f, kAfloat + 0.25f, 3.f}},
                  {6.f, {-15.f, kAfloat, 6.f}},
                  {9.f, {-17.f, kAfloat + 0.25f, 3.f}},
                  {12.f, {-20.f, kAfloat, 0.f}}};
const K kShipRoll{{0.f, {0.f, 180.f, 0.f}},
                  {3.f, {0.f, 180.f, 2.5f}},
                  {9.f, {0.f, 180.f, -2.5f}},
                  {12.f, {0.f, 180.f, 0.f}}};
const K kShipSink{{0.f, {-20.f, kAfloat, 0.f}}, {4.f, {-22.f, kAfloat - 9.f, -6.f}}};
const K kShipList{{0.f, {0.f, 180.f, 0.f}}, {4.f, {-18.f, 180.f, 28.f}}};
constexpr float kSinkFor = 4.f;
// The sea comes in from ahead with the ship, its near end always behind the hull, heaves a little
// while the ship keeps pace, and drains away under the shore once the ship has gone down.
constexpr float kSeaFrom = -150.f; // its near end, behind the car
const K kSeaIn{{0.f, {kSeaShore, kSeaAt, 120.f}}, {6.f, {kSeaShore, kSeaAt, kSeaFrom}}};
const K kSeaHeave{{0.f, {kSeaShore, kSeaAt, kSeaFrom}},
                  {4.f, {kSeaShore, kSeaAt + 0.08f, kSeaFrom}},
                  {8.f, {kSeaShore, kSeaAt, kSeaFrom}}};
const K kSeaDrain{{0.f, {kSeaShore, kSeaAt, kSeaFrom}},
                  {2.5f, {kSeaShore, kSeaAt, kSeaFrom}},
                  {kSinkFor, {kSeaShore, kSeaAt - 0.8f, kSeaFrom}}};

// The searchlight helicopter, ahead of the car over the left verge (it rides 30 ahead at the
// aircraft's height), its light on the car's stretch of road.
const K kHover{{0.f, {-7.f, 3.f, -6.f}}, {4.f, {-6.f, 3.6f, -5.f}}, {8.f, {-7.f, 3.f, -6.f}}};
// On the escape level: down low just ahead of the car, then up and away.
const K kDescend{{0.f, {-7.f, 3.f, -6.f}}, {4.f, {-3.f, -6.f, -22.f}}};
const K kLowHover{{0.f, {-3.f, -6.f, -22.f}}, {3.f, {-2.5f, -5.7f, -21.5f}}, {6.f, {-3.f, -6.f, -22.f}}};
const K kClimbAway{{0.f, {-3.f, -6.f, -22.f}}, {2.f, {-2.f, 3.f, -6.f}}, {6.f, {0.f, 40.f, 150.f}}};

// The light's aim mark, level with the car, from the left lanes to the right ones and back.
const K kSweep{{0.f, {-4.5f, 0.f, 0.5f}}, {3.5f, {4.5f, 0.f, 0.5f}}, {7.f, {-4.5f, 0.f, 0.5f}}};

std::shared_ptr<AnimationClip> clip(const std::string& name, float length, bool loop) {
    return std::make_shared<AnimationClip>(name, length, loop);
}
engine::AnimatorCondition when(const char* parameter, bool set = true) {
    return {parameter, set ? ConditionMode::If : ConditionMode::IfNot, 0.f};
}
// What every destroy fall shows: fire and smoke on, the health display gone.
void burning(AnimationClip& c, const std::string& under, bool on) {
    c.active(under + "Fire", {{0.f, on}}).active(under + "Smoke", {{0.f, on}});
    c.active(under + kHealth, {{0.f, !on}});
}
} // namespace

engine::AnimatorControllerPtr helicopterAttack() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "HeliAttack";
    c->parameter("Destroy", ParameterType::Bool);
    auto attack = clip("HeliAttack", kInFrontAt, false);
    attack->position("", kHeliPath).rotation("", kHeliTurn);
    // The airframe comes back upright and unburnt on every pass.
    attack->position(kModel, {{0.f, {}}}).rotation(kModel, {{0.f, {}}});
    burning(*attack, "Model/", false);
    attack->event(0.f, "AgainCome")
        .event(kFirstRunFrom, "FireOn")
        .event(kFirstRunTo, "FireOff")
        .event(kComeAgainAt, "AgainCome")
        .event(kSecondRunFrom, "FireOn")
        .event(kSecondRunTo, "FireOff")
        .event(kInFrontAt, "Infornt");
    auto fall = clip("HeliFall", kFallFor, false);
    fall->position(kModel, kFallDrop).rotation(kModel, kFallSpin);
    burning(*fall, "Model/", true);
    fall->event(kFallFor, "FullDestry");
    const int fly = c->addState("Attack", attack);
    const int down = c->addState("Destroy", fall);
    (void)fly;
    c->anyStateTransition(down, {when("Destroy")});
    return c;
}

engine::Vector3 seaAtStart() { return kSeaIn.front().value; }

engine::AnimatorControllerPtr shipAttack() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "JahazAttack";
    c->parameter("Destroy", ParameterType::Bool);
    auto in = clip("JahazIn", kShipIn.back().time, false);
    in->position(kHull, kShipIn).rotation(kHull, {kShipRoll.front()}).position(kSea, kSeaIn);
    burning(*in, "Hull/", false);
    in->event(0.f, "AgainCome");
    auto pace = clip("JahazPace", kShipPace.back().time, true);
    pace->position(kHull, kShipPace).rotation(kHull, kShipRoll).position(kSea, kSeaHeave);
    auto sink = clip("JahazSink", kSinkFor, false);
    sink->position(kHull, kShipSink).rotation(kHull, kShipList).position(kSea, kSeaDrain);
    burning(*sink, "Hull/", true);
    sink->event(kSinkFor, "FullDestry");
    const int a = c->addState("SailIn", in), p = c->addState("Pace", pace), s = c->addState("Destroy", sink);
    c->transition(a, p, {}, 1.f);
    c->anyStateTransition(s, {when("Destroy")});
    return c;
}

engine::AnimatorControllerPtr searchlightFlight() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Searchlight";
    c->parameter("Change", ParameterType::Trigger);
    auto hover = clip("LightHover", kHover.back().time, true);
    hover->position(kModel, kHover);
    auto descend = clip("LightDescend", kDescend.back().time, false);
    descend->position(kModel, kDescend);
    auto low = clip("LightLow", kLowHover.back().time, true);
    low->position(kModel, kLowHover);
    auto away = clip("LightAway", kClimbAway.back().time, false);
    // It turns from facing the car to flying off ahead as it climbs.
    away->position(kModel, kClimbAway).rotation(kModel, {{0.f, {0.f, 180.f, 0.f}}, {2.f, {-14.f, 0.f, 0.f}}});
    const int h = c->addState("Hover", hover), d = c->addState("Descend", descend);
    const int l = c->addState("Low", low), a = c->addState("Away", away);
    c->transition(h, d, {when("Change")});
    c->transition(d, l, {}, 1.f);
    c->transition(l, a, {when("Change")});
    c->transition(d, a, {when("Change")}, 1.f);
    return c;
}

engine::AnimatorControllerPtr lightSweep() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "LightSweep";
    auto sweep = clip("LightSweep", kSweep.back().time, true);
    sweep->position("LightMark", kSweep);
    c->addState("Sweep", sweep);
    return c;
}

} // namespace content::aircraft
