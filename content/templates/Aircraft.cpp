#include "content/templates/Aircraft.h"

#include "content/art/ArtObjects.h"
#include "content/art/Palette.h"
#include "content/templates/EnemyParts.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/EnemyAirBody.h"
#include "game/enemies/PlayerFollowers.h"

#include <memory>
#include <string>
#include <vector>

namespace content {
namespace {
namespace pal = art::palette;
using engine::Vector3;
using engine::Vector3Key;

// Where each flies: in from out of sight, then station ahead of the player's car (y is height).
constexpr float kHeliHealth = 100.f; // one missile
constexpr float kShipHealth = 200.f; // two
const std::vector<Vector3Key> kHeliIn{
    {0.f, {-30.f, 34.f, -50.f}}, {2.5f, {-8.f, 16.f, 10.f}}, {4.f, {5.f, 10.5f, 30.f}}};
const std::vector<Vector3Key> kHeliHover{{0.f, {5.f, 10.5f, 30.f}},
                                         {2.5f, {-2.f, 11.5f, 33.f}},
                                         {5.f, {-6.f, 10.f, 28.f}},
                                         {7.5f, {1.f, 9.5f, 31.f}},
                                         {10.f, {5.f, 10.5f, 30.f}}};
const std::vector<Vector3Key> kHeliBank{{0.f, {0, 180, 0}},     {1.25f, {0, 180, 12}}, {3.75f, {0, 180, 8}},
                                        {6.25f, {0, 180, -10}}, {8.75f, {0, 180, -6}}, {10.f, {0, 180, 0}}};
const std::vector<Vector3Key> kShipIn{{0.f, {-70.f, 10.5f, 180.f}}, {5.f, {-18.f, 10.5f, 70.f}}};
const std::vector<Vector3Key> kShipCruise{
    {0.f, {-18.f, 10.5f, 70.f}}, {6.f, {-12.f, 11.f, 74.f}}, {12.f, {-18.f, 10.5f, 70.f}}};

engine::AnimatorControllerPtr flight(const std::string& name, const std::string& path,
                                     std::vector<Vector3Key> in, std::vector<Vector3Key> station,
                                     std::vector<Vector3Key> bank) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = name;
    c->parameter("Destroy", engine::ParameterType::Bool);
    auto arrive = std::make_shared<engine::AnimationClip>(name + "In", in.back().time, false);
    arrive->position(path, in);
    if (!bank.empty()) arrive->rotation(path, {{0.f, bank.front().value}});
    auto keep = std::make_shared<engine::AnimationClip>(name + "Station", station.back().time, true);
    keep->position(path, std::move(station));
    if (!bank.empty()) keep->rotation(path, std::move(bank));
    const int a = c->addState("FlyIn", arrive), k = c->addState("Station", keep);
    c->transition(a, k, {}, 1.f);
    return c;
}

// The part that is shot at: a "DisHeli" box with the health display, on `body`.
void destroyable(engine::GameObject& root, engine::GameObject& body, Vector3 box, Vector3 centre, float hp,
                 Vector3 barAt) {
    body.setTag("DisHeli");
    auto& rb = body.add<engine::Rigidbody>();
    rb.setIsKinematic(true);
    rb.setUseGravity(false);
    auto& c = body.add<engine::BoxCollider>();
    c.size = box;
    c.center = centre;
    auto& bar = enemy::healthBar(body.transform(), barAt, 3.f, hp);
    auto& air = body.add<EnemyAirBody>();
    air.health = bar.getComponent<engine::Slider>();
    air.wreck = &root;
    air.Effect = enemy::wreckEffect();
}

void buildHelicopter(engine::GameObject& root) {
    root.add<MoveWithPlayerCar>();
    static const auto controller = flight("Heli", "Helicopter", kHeliIn, kHeliHover, kHeliBank);
    root.add<engine::Animator>().setController(controller);
    auto& heli = art::helicopter("Helicopter", pal::military, {}, &root.transform());
    destroyable(root, heli, {2.6f, 2.8f, 9.f}, {0.f, 1.4f, -1.5f}, kHeliHealth, {0.f, 3.4f, 0.f});
}

void buildShip(engine::GameObject& root) {
    root.add<MoveWithPlayerCar>();
    static const auto controller = flight("Jahaz", "Jahaz", kShipIn, kShipCruise, {});
    root.add<engine::Animator>().setController(controller);
    auto& ship = art::show("Jahaz", art::ship(pal::hullGrey), {}, &root.transform());
    destroyable(root, ship, {6.f, 6.f, 26.f}, {0.f, 2.5f, 0.f}, kShipHealth, {0.f, 11.5f, 0.f});
}

} // namespace

const AircraftTemplates& aircraftTemplates() {
    static const AircraftTemplates t{{"Jahaz", buildShip}, {"heli", buildHelicopter}};
    return t;
}

} // namespace content
