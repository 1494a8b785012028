/*
 * Builds the single bike and the bike pair as templates. Each builder puts the animator and the
 * pursuit on the root, then adds its bikes as children and gives the pursuit component pointers to
 * each bike and its rider's animator. enemyBike does the work common to both: body, collider, gun
 * arm, health bar, marker and damage handling. The order matters, because the pursuit component is
 * fetched from the root and used without a null check.
 */
#include "content/templates/EnemyBikes.h"

#include "content/art/ArtObjects.h"
#include "content/art/Palette.h"
#include "content/sound/Sounds.h"
#include "content/templates/EnemyParts.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "game/enemies/EnemyDamageManager.h"
#include "game/enemies/EnemyPairWreck.h"
#include "game/enemies/MoveWithPlayerEnemyCar.h"

#include <map>
#include <string>

namespace content {
namespace {
namespace pal = art::palette;
using enemy::SideMotion;
using engine::Color;
using engine::Vector3;

// Bikes ride on the player's left, where the riders' right-hand aim points at the car.
constexpr float kBikeHp = 60.f;
const SideMotion kSingleSide{-4.2f, 1.1f, 2.f, 6.f, 2.8f};
const SideMotion kPairOuter{-5.4f, 0.7f, 4.5f, 5.f, 3.f};
const SideMotion kPairInner{-2.6f, 0.6f, -2.f, 4.f, 3.f};
// Half the height, 0.75, becomes the collider's centre, so the box stands on the bike's origin
// rather than sinking below it.
const Vector3 kBikeBox{0.7f, 1.5f, 2.1f};

struct BikeLook {
    Color paint, jacket;
};
const BikeLook kSoloLook{{0.85f, 0.1f, 0.1f, 1.f}, {0.12f, 0.12f, 0.14f, 1.f}};
const BikeLook kPairLooks[] = {{{0.1f, 0.3f, 0.85f, 1.f}, {0.55f, 0.1f, 0.1f, 1.f}},
                               {{0.95f, 0.55f, 0.05f, 1.f}, {0.1f, 0.1f, 0.12f, 1.f}}};

// The sleeve runs from z = 0 to 0.5, then come the hand and the gun, reaching 0.83. The origin is
// therefore at the shoulder, and turning the object swings the whole arm about it. One mesh serves
// every rider.
engine::MeshPtr gunArm() {
    static const auto mesh = engine::MeshBuilder()
                                 .color(pal::trim)
                                 .box({0.f, 0.f, 0.25f}, {0.1f, 0.1f, 0.5f})
                                 .color(pal::skin)
                                 .box({0.f, 0.f, 0.52f}, {0.1f, 0.1f, 0.1f})
                                 .color(pal::shade(pal::steel, 0.45f))
                                 .box({0.f, 0.04f, 0.68f}, {0.06f, 0.08f, 0.3f})
                                 .share("RiderGunArm");
    return mesh;
}

// One bike with its rider as a child of the template root; returns the bike object.
engine::GameObject& enemyBike(engine::GameObject& root, const std::string& name, const BikeLook& look,
                              const char* tag, engine::Animator*& rider) {
    auto& bike = engine::createObject(name, &root.transform());
    bike.setTag(tag);
    auto& body = bike.add<engine::Rigidbody>();
    // Kinematic and without gravity, the bike goes where its transform is put, and forces or
    // collisions do not push it off its line.
    body.setIsKinematic(true);
    body.setUseGravity(false);
    auto& box = bike.add<engine::BoxCollider>();
    box.size = kBikeBox;
    box.center = {0.f, kBikeBox.y * 0.5f, 0.f};
    bike.add<AiCarEngine>();
    art::show("Body", art::motorbike(look.paint, look.jacket), {}, &bike.transform());
    enemy::shadow(bike.transform(), {0.6f, 0.f, 2.f});
    auto& arm = art::show("Arm", gunArm(), {0.22f, 1.25f, 0.05f}, &bike.transform());
    enemy::riderGun(bike.transform(), arm);
    // The arm starts hidden, after riderGun has received it.
    arm.setActive(false);
    rider = &bike.add<engine::Animator>();
    rider->setController(enemy::riderController());
    // The bar and the damage manager below both take kBikeHp; keep them equal, or the bar will not
    // match the bike's real hit points.
    auto& bar = enemy::healthBar(bike.transform(), {0.f, 2.1f, 0.f}, 1.1f, kBikeHp);
    auto& icon = enemy::marker(bike.transform(), {0.f, 2.65f, 0.f});
    auto& dm = bike.add<EnemyDamageManager>();
    dm.HP = kBikeHp;
    dm.EnemyHealth = &bar, dm.EnemyIcon = &icon, dm.Current_Enemy = &bike;
    dm.CrashSound = sound::explosion();
    dm.Effect = enemy::wreckEffect(), dm.Expolision_Effect = enemy::blastEffect();
    return bike;
}

// The controller is built at the first call for a name and reused after that, so parts counts only
// that first time. Two enemies with different parts need different names.
engine::Animator& mainAnimator(engine::GameObject& root, const std::string& name,
                               const std::vector<enemy::MovingPart>& parts) {
    static std::map<std::string, engine::AnimatorControllerPtr> controllers;
    auto& c = controllers[name];
    if (!c) c = enemy::pursuitController(name, parts, false);
    auto& a = root.add<engine::Animator>();
    a.setController(c);
    return a;
}

void buildBike(engine::GameObject& root) {
    // The part name "Bike" is also the name given to the child object below; rename both together.
    auto& main = mainAnimator(root, "BikeEnemy", {{"Bike", kSingleSide}});
    enemy::pursuit(root, main);
    engine::Animator* rider = nullptr;
    auto& bike = enemyBike(root, "Bike", kSoloLook, "Enemy", rider);
    auto* p = root.getComponent<MoveWithPlayerEnemyCar>();
    p->Bikeline = &bike;
    p->BikeAnimation = rider;
    enemy::tauntSigns(bike.transform(), {0.f, 3.2f, 0.f});
    // The kill report hides the whole bike, its pursuit included.
    bike.getComponent<EnemyDamageManager>()->Current_Enemy = &root;
}

void buildBikePair(engine::GameObject& root) {
    // Each part name pairs one motion with the child of the same name: Bike1 takes the outer line
    // and Bike2 the inner.
    auto& main = mainAnimator(root, "DoubleBikeEnemy", {{"Bike1", kPairOuter}, {"Bike2", kPairInner}});
    enemy::pursuit(root, main);
    root.add<EnemyPairWreck>();
    // enemyBike fills these through its reference parameter, so they are valid only after the
    // calls below.
    engine::Animator *rider1 = nullptr, *rider2 = nullptr;
    // Unlike the single bike, each of the pair keeps itself as Current_Enemy, so one kill report
    // does not name the root that carries its partner. The two tags tell them apart.
    auto& one = enemyBike(root, "Bike1", kPairLooks[0], "Enemy", rider1);
    auto& two = enemyBike(root, "Bike2", kPairLooks[1], "Enemy2", rider2);
    auto* p = root.getComponent<MoveWithPlayerEnemyCar>();
    p->Bikeline = &one, p->BikeAnimation = rider1;
    p->Bikeline2 = &two, p->BikeAnimation2 = rider2;
    enemy::tauntSigns(one.transform(), {0.f, 3.2f, 0.f});
}

} // namespace

// Built on the first call and shared from then on; callers get a reference that stays valid for
// the rest of the program.
const EnemyBikeTemplates& enemyBikeTemplates() {
    static const EnemyBikeTemplates t{{"BikeEnemy", buildBike}, {"DoubleBikeEnemy", buildBikePair}};
    return t;
}

} // namespace content
