// Enemy cars: the single simple car in random paint, the simple-car pair, the armoured death car
// and its pair, the heavy boss car, and the free car.
#include "content/templates/EnemyCars.h"

#include "content/art/ArtObjects.h"
#include "content/art/Palette.h"
#include "content/sound/Sounds.h"
#include "content/templates/EnemyGunners.h"
#include "content/templates/EnemyParts.h"
#include "content/templates/Hazards.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/DualSimpleEnemy_RightCarSound.h"
#include "game/enemies/EnemyDamageManager.h"
#include "game/enemies/EnemyPairWreck.h"
#include "game/enemies/EnemyamageManager2.h"
#include "game/enemies/MoveWithPlayerEnemyCar.h"
#include "game/enemies/PlayerFollowers.h"
#include "game/enemies/changeEnemyColor.h"

#include <map>
#include <string>

namespace content {
namespace {
namespace pal = art::palette;
using enemy::MovingPart;
using enemy::SideMotion;
using engine::Color;
using engine::Vector3;

// Hit points, looks and where each kind drives beside the player.
constexpr float kSimpleHp = 100.f;
constexpr float kDeathHp = 160.f;
constexpr float kBossHp = 320.f;
const Color kSimplePaint{0.92f, 0.92f, 0.92f, 1.f}; // tinted red, yellow or green by its paint job
const Color kDeathPaint{0.1f, 0.1f, 0.11f, 1.f};
const Color kBossPaint{0.35f, 0.05f, 0.05f, 1.f};
const Color kFreePaint{0.1f, 0.55f, 0.95f, 1.f};
const SideMotion kSingleSide{4.4f, 1.4f, 3.f, 7.f, 3.2f};
const SideMotion kPairLeft{-4.6f, 1.2f, 5.f, 6.f, 3.6f};
const SideMotion kPairRight{5.2f, 0.9f, -1.f, 5.f, 3.6f};
const SideMotion kBossSide{4.8f, 1.8f, 6.f, 9.f, 4.f};

struct Paint {
    const char* name;
    Color body, rear;
};
// The order here fixes the texture indices in randomPaint: a colour at position i has its body at
// 2i and its rear at 2i + 1.
const Paint kPaints[] = {{"Red", {0.9f, 0.14f, 0.1f, 1.f}, {0.55f, 0.08f, 0.06f, 1.f}},
                         {"Yellow", {0.98f, 0.8f, 0.12f, 1.f}, {0.62f, 0.48f, 0.06f, 1.f}},
                         {"Green", {0.2f, 0.72f, 0.25f, 1.f}, {0.1f, 0.42f, 0.14f, 1.f}}};

// Prepares a car for its paint job: fresh materials to write to, and the three colour pairs to
// choose from. The choice itself is left to changeEnemyColor.
void randomPaint(engine::GameObject& body, engine::GameObject& rear) {
    // The tints are made once and shared by all cars painted here, while the materials below are
    // made on each call.
    static const auto textures = [] {
        std::vector<engine::TexturePtr> t;
        for (const auto& p : kPaints) {
            t.push_back(enemy::tint(std::string(p.name), p.body));
            t.push_back(enemy::tint(std::string("Back") + p.name, p.rear));
        }
        return t;
    }();
    auto* renderer = body.getComponent<engine::MeshRenderer>();
    // The paint job writes three body materials: the paint, the trim and the glass share the mesh.
    renderer->setMaterials({engine::makeMaterial("EnemyPaint"), engine::makeMaterial("EnemyTrim"),
                            engine::makeMaterial("EnemyGlass")});
    // The rear part has a single material, separate from the body's, because it takes the darker
    // shade of the pair.
    rear.getComponent<engine::MeshRenderer>()->setMaterials({engine::makeMaterial("EnemyRear")});
    auto& paint = body.add<changeEnemyColor>();
    // Body and rear textures alternate: Red fills 0 and 1, Yellow 2 and 3, Green 4 and 5.
    // Reordering kPaints would put the wrong colours in these fields.
    paint.Red = textures[0], paint.BackRed = textures[1];
    paint.Yellow = textures[2], paint.BackYellow = textures[3];
    paint.Green = textures[4], paint.BackGreen = textures[5];
    paint.Back = rear.getComponent<engine::MeshRenderer>();
}

// The main animator of a pursuing enemy with its clips, on the root.
engine::Animator& mainAnimator(engine::GameObject& root, const std::string& name,
                               const std::vector<MovingPart>& parts, bool sideChosen,
                               bool startLeft = false) {
    // One controller per enemy name, shared by its copies. parts and sideChosen are read only when
    // the name is first seen, so a later call with other values under the same name would get the
    // old controller.
    static std::map<std::string, engine::AnimatorControllerPtr> controllers;
    auto& controller = controllers[name];
    if (!controller) controller = enemy::pursuitController(name, parts, sideChosen);
    auto& a = root.add<engine::Animator>();
    a.setController(controller);
    // Set on this car's own animator, not on the shared controller, so it has to be repeated for
    // every copy.
    if (startLeft) a.setBool("LeftAnim", true);
    return a;
}

// One enemy car as a child of the template root: its body, bar, guns and damage handling.
struct CarSpec {
    const char* name;
    art::CarShape shape;
    Color paint;
    const char* tag;
    float hp;
    bool wholeNumbers; // the second damage manager
    bool randomPaint;
    int guns;
};

// Builds one car under the root and returns it. Guns, armour, taunts and special loads are left to
// the builders, since they differ by enemy and some need the pursuit component on the root.
engine::GameObject& enemyCar(engine::GameObject& root, const CarSpec& s) {
    auto& car = engine::createObject(s.name, &root.transform());
    car.setTag(s.tag);
    const Vector3 size = art::carSize(s.shape);
    auto& body = car.add<engine::Rigidbody>();
    // Kinematic and without gravity, so the car follows its transform and is not shoved about by
    // what it hits.
    body.setIsKinematic(true);
    body.setUseGravity(false);
    auto& box = car.add<engine::BoxCollider>();
    box.size = size;
    // The centre is raised by half the height, so the collider's underside lies at the car's
    // origin.
    box.center = {0.f, size.y * 0.5f, 0.f};
    car.add<AiCarEngine>();

    auto& look = art::show("Body", art::car({s.shape, s.paint}), {}, &car.transform());
    if (s.randomPaint) {
        // Built when the first randomly painted car needs it and shared by later ones. The blade
        // is 1.7 wide, with a strut under each side.
        static const auto spoiler = engine::MeshBuilder()
                                        .color(Color::white())
                                        .box({0.f, 0.f, 0.f}, {1.7f, 0.08f, 0.35f})
                                        .box({-0.7f, -0.18f, 0.f}, {0.08f, 0.3f, 0.2f})
                                        .box({0.7f, -0.18f, 0.f}, {0.08f, 0.3f, 0.2f})
                                        .share("Spoiler");
        // The spoiler hangs on the body object, not on the car, so it moves and hides with the
        // body. It sits just above the roof height, at 42% of the length behind the middle, close
        // to the tail.
        auto& rear = art::show("Back", spoiler, {0.f, size.y + 0.05f, -size.z * 0.42f}, &look.transform());
        randomPaint(look, rear);
    }
    enemy::windowGunners(car, s.shape);
    auto& shade = enemy::shadow(car.transform(), size);
    auto& bar = enemy::healthBar(car.transform(), {0.f, size.y + 0.75f, 0.f}, 1.6f, s.hp);
    auto& icon = enemy::marker(car.transform(), {0.f, size.y + 1.35f, 0.f});
    // The two damage managers are separate types with similar fields. Code that looks one up later
    // must ask for the right type, as wholeEnemyGoes and buildDeathPair do.
    if (s.wholeNumbers) {
        auto& dm = car.add<EnemyamageManager2>();
        // The cast drops any fraction while the bar receives the full value, so give such cars
        // whole hit points, like the 160 of the death car.
        dm.HP = int(s.hp);
        // Only this manager is given the shadow as well.
        dm.EnemyHealth = &bar, dm.EnemyIcon = &icon, dm.Current_Enemy = &car, dm.shad = &shade;
        dm.CrashSound = sound::explosion();
        dm.Effect = enemy::wreckEffect(), dm.Expolision_Effect = enemy::blastEffect();
    } else {
        auto& dm = car.add<EnemyDamageManager>();
        dm.HP = s.hp;
        dm.EnemyHealth = &bar, dm.EnemyIcon = &icon, dm.Current_Enemy = &car;
        dm.CrashSound = sound::explosion();
        dm.Effect = enemy::wreckEffect(), dm.Expolision_Effect = enemy::blastEffect();
    }
    return car;
}

// The guns of a car on its roof, handed to the pursuit component.
void arm(engine::GameObject& root, engine::GameObject& car, art::CarShape shape, int guns, bool second) {
    // Not checked for null: enemy::pursuit must have run on the root before this.
    auto* p = root.getComponent<MoveWithPlayerEnemyCar>();
    const Vector3 size = art::carSize(shape);
    // The first gun goes on the roof. With one gun, second decides the slot: false fills Gun for a
    // lone or left car, true fills Gun2 for the right car of a pair, so both cars of a pair can
    // share one pursuit component.
    if (guns >= 1) {
        auto& g = enemy::gun(car.transform(), "Gun", {0.f, size.y + 0.1f, 0.2f});
        (second ? p->Gun2 : p->Gun) = &g;
    }
    // A two-gun car takes both slots, the second gun sitting lower and towards the front. Pass
    // second as false here, or this line replaces the gun just stored in Gun2.
    if (guns >= 2) p->Gun2 = &enemy::gun(car.transform(), "Gun2", {0.f, size.y * 0.8f, size.z * 0.35f});
}

// A single enemy's kill report hides all of it, its pursuit and taunts included.
void wholeEnemyGoes(engine::GameObject& root, engine::GameObject& car) {
    // Replaces the car that enemyCar stored, so it has to run after it. A car with the
    // whole-number manager is left as it is. Pairs do not call this, since hiding the root would
    // take the partner away too.
    if (auto* dm = car.getComponent<EnemyDamageManager>()) dm->Current_Enemy = &root;
}

void buildSimpleCar(engine::GameObject& root) {
    // "SimpleEnemy" is both the animated part and the child's name below; the two must stay the
    // same.
    auto& main = mainAnimator(root, "SimpleEnemycar", {{"SimpleEnemy", kSingleSide}}, true);
    enemy::pursuit(root, main);
    auto& car = enemyCar(
        root, {"SimpleEnemy", art::CarShape::Sedan, kSimplePaint, "Enemy", kSimpleHp, false, true, 1});
    arm(root, car, art::CarShape::Sedan, 1, false);
    enemy::tauntSigns(car.transform(), {0.f, 3.1f, 0.f});
    wholeEnemyGoes(root, car);
}

void buildSimplePair(engine::GameObject& root) {
    auto& main =
        mainAnimator(root, "DoubleSimpleEnemyCar", {{"LeftCar", kPairLeft}, {"RightCar", kPairRight}}, false);
    enemy::pursuit(root, main);
    // A pair needs this on its root because each car has a damage manager of its own.
    root.add<EnemyPairWreck>();
    auto& left =
        enemyCar(root, {"LeftCar", art::CarShape::Sports, kSimplePaint, "Enemy", kSimpleHp, false, true, 1});
    auto& right = enemyCar(
        root, {"RightCar", art::CarShape::Police, kSimplePaint, "Enemy2", kSimpleHp, false, true, 1});
    arm(root, left, art::CarShape::Sports, 1, false);
    // The right car's gun goes to Gun2, leaving the left car's Gun in place.
    arm(root, right, art::CarShape::Police, 1, true);
    enemy::tauntSigns(left.transform(), {0.f, 2.9f, 0.f});
    auto& voice = right.add<engine::AudioSource>();
    // No clip is set here; the lines go to the sound component below, so the source must not start
    // by itself.
    voice.playOnAwake = false;
    auto& sound = right.add<DualSimpleEnemy_RightCarSound>();
    sound.Source = &voice;
    // Taunts are numbered from 1, so i = 0 loads taunt 1 and the last pass loads taunt
    // kTauntCount.
    for (int i = 0; i < sound::kTauntCount; ++i)
        sound.Voices.push_back(sound::taunt(i + 1));
}

void buildDeathCar(engine::GameObject& root) {
    // Shares kSingleSide with the simple car, but starts with LeftAnim set.
    auto& main = mainAnimator(root, "DeathEnemyCar", {{"DeathEnemy", kSingleSide}}, true, true);
    enemy::pursuit(root, main);
    auto& car = enemyCar(
        root, {"DeathEnemy", art::CarShape::Muscle, kDeathPaint, "Enemy", kDeathHp, false, false, 2});
    arm(root, car, art::CarShape::Muscle, 2, false);
    enemy::armour(car.transform(), art::CarShape::Muscle);
    enemy::tauntSigns(car.transform(), {0.f, 3.f, 0.f});
    // The fire load belongs to the car, not the root.
    carryFire(car);
    wholeEnemyGoes(root, car);
}

void buildDeathPair(engine::GameObject& root) {
    auto& main = mainAnimator(root, "DoubleDeathEnemyCar",
                              {{"LeftDeath", kPairLeft}, {"RightDeath", kPairRight}}, false);
    enemy::pursuit(root, main);
    root.add<EnemyPairWreck>();
    // The left car uses the ordinary damage manager and the right one the whole-number kind, so
    // each has to be looked up by its own type.
    auto& left =
        enemyCar(root, {"LeftDeath", art::CarShape::Muscle, kDeathPaint, "Enemy", kDeathHp, false, false, 1});
    // The right car counts in whole hit points and leaves the line to its partner.
    auto& right = enemyCar(
        root, {"RightDeath", art::CarShape::Pickup, kDeathPaint, "Enemy2", kDeathHp, true, false, 1});
    arm(root, left, art::CarShape::Muscle, 1, false);
    arm(root, right, art::CarShape::Pickup, 1, true);
    enemy::armour(left.transform(), art::CarShape::Muscle);
    enemy::armour(right.transform(), art::CarShape::Pickup);
    // Gun2 is filled by the arm call for the right car, so this must come after it; earlier, it
    // would copy a pointer not yet set to that gun.
    if (auto* dm = right.getComponent<EnemyamageManager2>())
        dm->EnemyShooter = root.getComponent<MoveWithPlayerEnemyCar>()->Gun2;
    enemy::tauntSigns(left.transform(), {0.f, 3.f, 0.f});
}

// The heaviest enemy here: 320 hit points, two guns, armour and a drum dropper. It gets no taunt
// signs, and its kill report names the whole root.
void buildBossCar(engine::GameObject& root) {
    auto& main = mainAnimator(root, "BossCar", {{"Boss", kBossSide}}, true, true);
    enemy::pursuit(root, main);
    auto& car = enemyCar(root, {"Boss", art::CarShape::Van, kBossPaint, "Enemy", kBossHp, false, false, 2});
    arm(root, car, art::CarShape::Van, 2, false);
    enemy::armour(car.transform(), art::CarShape::Van);
    fitDrumDropper(car);
    wholeEnemyGoes(root, car);
}

// This car gets no animator, collider, guns or damage manager, only the component that moves the
// root and a visible body.
void buildFreeCar(engine::GameObject& root) {
    // Rides on the centre line level with the player; the car itself sits in the left lane ahead.
    root.add<MoveWithPlayerCar>();
    art::show("Body", art::car({art::CarShape::Pickup, kFreePaint}), {-5.25f, 0.f, 14.f}, &root.transform());
}

} // namespace

// The entries are matched to the struct's fields by position. All have the same type, so a swapped
// pair would still compile and send the wrong enemy; keep the order of the header.
const EnemyCarTemplates& enemyCarTemplates() {
    static const EnemyCarTemplates t{
        {"SimpleEnemycar", buildSimpleCar}, {"DoubleSimpleEnemyCar", buildSimplePair},
        {"DeathEnemyCar", buildDeathCar},   {"DoubleDeathEnemyCar", buildDeathPair},
        {"BossCar", buildBossCar},          {"FreeCar", buildFreeCar}};
    return t;
}

} // namespace content
