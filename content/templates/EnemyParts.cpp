/*
 * Builds the objects, components, meshes, clips and state machines that enemy templates are put
 * together from. The builders hang children or components on an object the caller passes in and
 * wire them to each other by pointer, so the linked objects have to live and die together. A gun
 * is split in two: a sight that stays active, and a gun or arm with the launcher that is switched
 * on and off. Pursuit motion is baked into clips from SideMotion values, and a controller runs an
 * approach and then a looping weave. Several meshes, templates and the rider's controller are
 * function-local statics, built on first use and shared by later enemies.
 */
#include "content/templates/EnemyParts.h"

#include "content/art/ArtObjects.h"
#include "content/art/Palette.h"
#include "content/sound/Sounds.h"
#include "content/templates/Projectiles.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/WeaponLauncher.h"
#include "game/common/Layers.h"
#include "game/enemies/BulletMoveToPlayer.h"
#include "game/enemies/Enemy_Health_Bar.h"
#include "game/enemies/FieldOfView.h"
#include "game/enemies/HealthBarFill.h"
#include "game/enemies/MoveWithPlayerEnemyCar.h"
#include "game/enemies/PlayerFollowers.h"
#include "game/enemies/RandomTaunt.h"
#include "game/shell/VX_GameProperties.h"

#include <map>
#include <string>

namespace content::enemy {
namespace {
namespace pal = art::palette;
using engine::Color;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector3;

// Tuning of the look and the motion.
constexpr float kBarHeight = 0.16f;
constexpr float kApproachFrom = -34.f; // behind the player's car, out of the camera's sight
constexpr float kWeaveSeconds = 8.f;
constexpr float kTauntVolume = 0.8f;
constexpr float kWreckLife = 2.5f;
constexpr float kGunSight = 40.f;     // how far an enemy gun sees
constexpr float kGunCone = 220.f;     // its full opening: beside and ahead, never straight behind
constexpr float kGunInterval = 0.15f; // a shot every 0.3 s at the most
constexpr float kGunVolume = 0.5f;
const Vector3 kRiderMuzzle{0.f, 0.04f, 0.84f}; // the tip of the rider's gun

// The back plate is 0.08 larger than the fill in width and height, which leaves a rim of 0.04 on
// each side. The mesh depends on the width, so it is built per call and not kept in a static.
engine::MeshPtr barBack(float width) {
    return MeshBuilder()
        .color({0.05f, 0.05f, 0.06f, 1.f})
        .box({}, {width + 0.08f, kBarHeight + 0.08f, 0.04f})
        .share("BarBack");
}
engine::MeshPtr barFill(float width) {
    return MeshBuilder().color(Color::white()).box({}, {width, kBarHeight, 0.05f}).share("BarFill");
}

// The keys of one side: x mirrored for the left.
std::vector<engine::Vector3Key> approachKeys(const SideMotion& m, float sign) {
    // The car starts one unit further out, overshoots to 2.5 ahead of its place at 70% of the
    // time, then drops back into it. With approachFor 3 and ahead 8 it reaches z 10.5 at 2.1 s and
    // 8 at 3 s. The last key has to equal the first weave key, or the car jumps when the states
    // change.
    return {{0.f, {sign * (m.x + 1.f), 0.f, kApproachFrom}},
            {m.approachFor * 0.7f, {sign * m.x, 0.f, m.ahead + 2.5f}},
            {m.approachFor, {sign * m.x, 0.f, m.ahead}}};
}
std::vector<engine::Vector3Key> weaveKeys(const SideMotion& m, float sign) {
    // The swing is lopsided: the full weave towards the player's lane but only 0.4 of it outwards.
    // With x 4 and weave 2 the car moves between 2 and 4.8, and sign -1 mirrors that to -2 and
    // -4.8. The first and last keys are the same, so the loop closes without a jump.
    const float in = sign * (m.x - m.weave), out = sign * (m.x + m.weave * 0.4f);
    return {{0.f, {sign * m.x, 0.f, m.ahead}},
            {2.f, {in, 0.f, m.ahead + 3.f}},
            {4.f, {sign * m.x, 0.f, m.ahead - m.fallBack}},
            {6.f, {out, 0.f, m.ahead + 1.f}},
            {kWeaveSeconds, {sign * m.x, 0.f, m.ahead}}};
}
// Nose turned into the swing.
std::vector<engine::Vector3Key> weaveYaw(float sign) {
    // These keys sit on the odd seconds, halfway between the position keys, where the sideways
    // movement is under way. On the right side the car moves inwards from 0 to 2 s, so the yaw is
    // -7 at 1 s; it moves outwards from 2 to 6 s, hence the positive angles at 3 and 5 s. Change
    // the times here together with those in weaveKeys.
    return {{0.f, {}},
            {1.f, {0.f, -7.f * sign, 0.f}},
            {3.f, {0.f, 4.f * sign, 0.f}},
            {5.f, {0.f, 5.f * sign, 0.f}},
            {7.f, {0.f, -3.f * sign, 0.f}},
            {kWeaveSeconds, {}}};
}

// Puts the curves of all parts into one clip, so they share a clock and stay in step. The order of
// `parts` matters: only the first is mirrored by leftSign, and the others sit on the left only if
// their own x is negative.
engine::AnimationClipPtr clip(const std::string& name, float length, bool loop,
                              const std::vector<MovingPart>& parts, float leftSign, bool weave) {
    auto c = std::make_shared<engine::AnimationClip>(name, length, loop);
    bool first = true;
    for (const auto& p : parts) {
        // The first part takes the chosen side; the others keep theirs.
        const float sign = first ? leftSign : 1.f;
        first = false;
        if (weave) {
            c->position(p.path, weaveKeys(p.side, sign));
            // Only the weave turns the parts; approach clips carry no rotation curve. The yaw
            // starts and ends at zero, so the nose is straight where the two clips meet.
            c->rotation(p.path, weaveYaw(sign));
        } else {
            c->position(p.path, approachKeys(p.side, sign));
        }
    }
    return c;
}

// Adds a one-time puff: the emission rate is zero and a single burst at time 0 releases all
// `count` particles. They fade to transparent in their own colour while doubling in size. A
// negative gravity makes them rise.
void particles(engine::GameObject& root, Color color, float size, float speed, int count, float gravity,
               float life) {
    auto& ps = root.add<engine::ParticleSystem>();
    ps.looping = false;
    ps.duration = life;
    ps.startLifetime = life;
    ps.startSpeed = speed;
    ps.startSize = size;
    ps.startColor = color;
    ps.gravityModifier = gravity;
    ps.colorOverLifetime = true;
    ps.endColor = {color.r, color.g, color.b, 0.f};
    ps.endSizeScale = 2.f;
    ps.emission.rateOverTime = 0.f;
    ps.emission.bursts = {{0.f, count}};
    ps.shape.shape = engine::ParticleShape::Sphere;
    ps.shape.radius = 0.6f;
    ps.material = engine::makeMaterial("Blast", Color::white(), engine::BlendMode::Additive);
}
// The launcher of an enemy gun: homing bullets a few times a second, a flash and the report.
WeaponLauncher& gunBarrel(engine::GameObject& g) {
    // One audio source serves both launcher fields. It starts disabled and looping, so the shot is
    // silent until something enables the source, and then repeats until it is stopped.
    auto& report = g.add<engine::AudioSource>();
    report.clip = sound::machineGunShot();
    report.loop = true;
    report.volume = kGunVolume;
    report.setEnabled(false);
    auto& launcher = g.add<WeaponLauncher>();
    launcher.ad = &report;
    launcher.audioSource = &report;
    launcher.Missile = enemyBullet();
    launcher.Muzzle = gunFlash();
    launcher.MuzzleLifeTime = 0.1f;
    launcher.FireRate = kGunInterval;
    launcher.InfinityAmmo = true;
    // The launcher is returned because riderGun still has to set its muzzle point; gun() leaves
    // MissileOuter as it is.
    return launcher;
}

// The eyes of a gun: they look for the player's car past the traffic.
template <class Eyes> Eyes& sight(engine::GameObject& mount, engine::GameObject& gun) {
    // A template because turrets use FieldOfView and riders FieldOfView3; a type passed here needs
    // these same five fields. The cone of 220 degrees reaches 110 to each side of straight ahead
    // and leaves 140 behind the mount blind. The eyes go on the mount and not on the gun, since a
    // component on an inactive gun could not keep watching.
    auto& eyes = mount.add<Eyes>();
    eyes.viewRadius = kGunSight;
    eyes.viewAngle = kGunCone;
    eyes.targetMask = game::layers::mask(game::layers::kPlayerCar);
    eyes.ObstacleMask = game::layers::mask(VX_GameProperties::instance()._trafficLayer);
    eyes.AiGun = &gun;
    return eyes;
}

} // namespace

// Value and maximum both start at hp, so a new bar is full. The same slider is given to
// Enemy_Health_Bar and to HealthBarFill, which makes it the one shared record of the health: a
// change to it reaches both the logic and the picture.
engine::GameObject& healthBar(engine::Transform& parent, Vector3 at, float width, float hp) {
    auto& bar = engine::createObject("EnemyHealth", &parent);
    bar.transform().setLocalPosition(at);
    // Pushed back by 0.03, the plate's front face lies at z 0.01 while the fill's lies at -0.025,
    // so the fill stays in front when seen from the -z side.
    art::show("Back", barBack(width), {0.f, 0.f, 0.03f}, &bar.transform());
    auto& fill = art::show("Fill", barFill(width), {}, &bar.transform());
    auto& slider = bar.add<engine::Slider>();
    slider.setMaxValue(hp);
    slider.setValue(hp);
    bar.add<Enemy_Health_Bar>().slider = &slider;
    auto& picture = bar.add<HealthBarFill>();
    picture.slider = &slider;
    picture.fill = &fill.transform();
    // Has to be the width the fill mesh was built with, as the picture is sized from it.
    picture.width = width;
    return bar;
}

engine::GameObject& marker(engine::Transform& parent, Vector3 at) {
    static const auto mesh = MeshBuilder()
                                 .color({0.95f, 0.15f, 0.1f, 1.f})
                                 .cone({0.f, 0.35f, 0.f}, {0.f, -0.15f, 0.f}, 0.28f, 4)
                                 .share("EnemyMarker");
    return art::show("EnemyIcon", mesh, at, &parent);
}

// Creates the mount, named `name` + "Sight", with the gun as its child. Animation paths therefore
// need both names, such as "GunSight/Gun" for a gun called "Gun". The gun is returned and not the
// mount, because the gun is what callers switch on and off.
engine::GameObject& gun(engine::Transform& parent, const std::string& name, Vector3 at) {
    static const auto mesh = MeshBuilder()
                                 .color(pal::trim)
                                 .cylinder({0.f, 0.f, 0.f}, {0, 1, 0}, 0.18f, 0.22f, 8)
                                 .color(pal::shade(pal::steel, 0.5f))
                                 .cylinder({0.f, 0.05f, 0.45f}, {0, 0, 1}, 0.05f, 0.8f, 6)
                                 .cylinder({0.1f, 0.05f, 0.4f}, {0, 0, 1}, 0.04f, 0.7f, 6)
                                 .share("EnemyGun");
    // The mount stays awake and keeps looking; the gun on it shows in the firing phase only.
    auto& mount = engine::createObject(name + "Sight", &parent);
    mount.transform().setLocalPosition(at);
    auto& g = art::show(name, mesh, {}, &mount.transform());
    gunBarrel(g);
    sight<FieldOfView>(mount, g);
    // Deactivated last, once the launcher and the sight are wired to it.
    g.setActive(false);
    return g;
}

// Expects `arm` to be a direct child of `bike` and already in its place: the sight copies the
// arm's local position once, and that position only means the same point under the same parent.
// Moving the arm afterwards leaves the sight behind.
void riderGun(engine::Transform& bike, engine::GameObject& arm) {
    auto& launcher = gunBarrel(arm);
    auto& muzzle = engine::createObject("Muzzle", &arm.transform());
    muzzle.transform().setLocalPosition(kRiderMuzzle);
    // The muzzle is a child of the arm, so it swings with the aim and shots leave from the tip of
    // the gun on either side.
    launcher.MissileOuter = {&muzzle.transform()};
    // The sight stays awake at the shoulder while the arm comes and goes with the rider's aim;
    // the rider fires whenever the arm is out and sees the car.
    auto& mount = engine::createObject("ArmSight", &bike);
    mount.transform().setLocalPosition(arm.transform().localPosition());
    sight<FieldOfView3>(mount, arm).unlock = true;
}

// The template is created once, while the builder inside it makes the parts of a bullet. Its two
// meshes are static as well, because guns fire several times a second and building geometry for
// each shot would be waste.
const engine::Template& enemyBullet() {
    static const engine::Template t{"EnemyBullet", [](engine::GameObject& root) {
                                        static const auto mesh = MeshBuilder()
                                                                     .color({1.f, 0.8f, 0.3f, 1.f})
                                                                     .box({}, {0.12f, 0.12f, 0.3f})
                                                                     .share("EnemyBullet");
                                        art::show("Slug", mesh, {}, &root.transform());
                                        root.add<engine::SphereCollider>().radius = 0.15f;
                                        // As a trigger the bullet reports contact without pushing
                                        // the car it touches.
                                        root.getComponent<engine::SphereCollider>()->isTrigger = true;
                                        static const auto spark = MeshBuilder()
                                                                      .color({1.f, 0.45f, 0.1f, 1.f})
                                                                      .box({}, {0.5f, 0.5f, 0.5f})
                                                                      .share("EnemyBulletHit");
                                        // The hit spark travels hidden inside the bullet, so
                                        // nothing has to be created at the moment of impact;
                                        // BulletMoveToPlayer holds the pointer to it.
                                        auto& hit = art::show("Hit", spark, {}, &root.transform());
                                        hit.setActive(false);
                                        root.add<BulletMoveToPlayer>().expolision = &hit;
                                    }};
    return t;
}

// Hangs three hidden placards on one holder at the same spot, so no more than one should be
// visible at a time. The symbols sit at z -0.03, in front of the boards, and can be read from the
// -z side only.
void tauntSigns(engine::Transform& parent, Vector3 at) {
    auto& holder = engine::createObject("Taunts", &parent);
    holder.transform().setLocalPosition(at);
    holder.add<lookingToplayer>();
    auto& taunt = holder.add<RandomTaunt>();
    // Three placards: a cross, a warning and a grin.
    MeshBuilder cross, warn, grin;
    cross.color({0.85f, 0.1f, 0.08f, 1.f}).box({}, {0.7f, 0.5f, 0.04f});
    cross.color(Color::white()).box({0, 0, -0.03f}, {0.5f, 0.08f, 0.02f}, Quaternion::euler(0, 0, 35));
    // No colour call is needed here: the builder keeps the last colour, so the second bar is white
    // too.
    cross.box({0, 0, -0.03f}, {0.5f, 0.08f, 0.02f}, Quaternion::euler(0, 0, -35));
    warn.color({0.98f, 0.78f, 0.1f, 1.f}).box({}, {0.7f, 0.5f, 0.04f});
    // The exclamation mark is a bar from y -0.08 to 0.18 above a dot from -0.195 to -0.125, which
    // leaves a gap of 0.045 between them.
    warn.color(pal::trim)
        .box({0, 0.05f, -0.03f}, {0.08f, 0.26f, 0.02f})
        .box({0, -0.16f, -0.03f}, {0.08f, 0.07f, 0.02f});
    grin.color(pal::trim).box({}, {0.7f, 0.5f, 0.04f});
    grin.color(Color::white())
        .box({-0.14f, 0.09f, -0.03f}, {0.1f, 0.1f, 0.02f})
        .box({0.14f, 0.09f, -0.03f}, {0.1f, 0.1f, 0.02f})
        .box({0.f, -0.1f, -0.03f}, {0.36f, 0.06f, 0.02f});
    int i = 0;
    for (const auto* b : {&cross, &warn, &grin}) {
        const std::string n = std::to_string(++i);
        auto& sign = art::show("Taunt" + n, b->share("TauntSign" + n), {}, &holder.transform());
        sign.setActive(false);
        taunt.Taunt.push_back(&sign);
    }
}

// The audio source is not assigned to a field of the pursuit component; being on the same object
// is their only link here, so keep both on `root`. `main` is kept as a pointer and has to outlive
// the component.
void pursuit(engine::GameObject& root, engine::Animator& main) {
    auto& voice = root.add<engine::AudioSource>();
    voice.playOnAwake = false;
    voice.volume = kTauntVolume;
    auto& p = root.add<MoveWithPlayerEnemyCar>();
    p.MainAnimator = &main;
    for (int i = 0; i < sound::kTauntCount; ++i)
        p.Voice.push_back(sound::taunt(i));
}

void armour(engine::Transform& car, art::CarShape shape) {
    const Vector3 size = art::carSize(shape);
    const float w = size.x, h = size.y, l = size.z;
    MeshBuilder b;
    b.color(pal::shade(pal::steel, 0.55f));
    for (float sx : {-1.f, 1.f})
        b.box({sx * (w * 0.5f + 0.04f), h * 0.42f, 0.f}, {0.08f, h * 0.32f, l * 0.62f}); // side plates
    b.box({0.f, h * 0.3f, l * 0.5f + 0.12f}, {w * 0.92f, h * 0.28f, 0.14f});             // ram bar
    b.color(pal::steel);
    // The spikes start at 0.18 past the nose, just inside the ram bar, whose front is at 0.19, so
    // no gap shows. On a car 2 wide they stand at x -0.6, -0.2, 0.2 and 0.6.
    for (float x : {-0.6f, -0.2f, 0.2f, 0.6f})
        b.cone({x * w * 0.5f, h * 0.3f, l * 0.5f + 0.18f}, {x * w * 0.5f, h * 0.3f, l * 0.5f + 0.62f}, 0.07f,
               5);
    b.color(pal::taillight).box({0.f, h + 0.02f, -l * 0.1f}, {0.22f, 0.03f, l * 0.5f}); // racing stripe
    static std::map<int, engine::MeshPtr> meshes;
    // A reference into the map: the first car of a shape finds a null entry and fills it, and
    // later cars of that shape share the mesh.
    auto& m = meshes[int(shape)];
    if (!m) m = b.share("Armour" + std::to_string(int(shape)));
    art::show("Armour", m, {}, &car);
}

engine::GameObject& shadow(engine::Transform& car, Vector3 size) { return art::blobShadow(car, size); }

engine::TexturePtr tint(const std::string& name, Color c) {
    auto t = std::make_shared<engine::Texture2D>();
    t->name = name;
    t->width = t->height = 1;
    t->rgba = {uint8_t(c.r * 255.f), uint8_t(c.g * 255.f), uint8_t(c.b * 255.f), 255};
    return t;
}

engine::AnimatorControllerPtr pursuitController(const std::string& name, const std::vector<MovingPart>& parts,
                                                bool sideChosen) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = name;
    c->parameter("LeftAnim", engine::ParameterType::Bool);
    // The first part sets the length of the approach clip for all parts, so parts moving together
    // need the same approachFor. An empty list gives 3 s and clips that move nothing.
    const float approach = parts.empty() ? 3.f : parts.front().side.approachFor;
    const int enter = c->addState("Enter");
    const int approachRight =
        c->addState("ApproachRight", clip(name + "ApproachRight", approach, false, parts, 1.f, false));
    const int weaveRight =
        c->addState("WeaveRight", clip(name + "WeaveRight", kWeaveSeconds, true, parts, 1.f, true));
    c->transition(approachRight, weaveRight, {}, 1.f);
    // Without a choice of side only the right-hand states exist. Their sign is 1, so each part
    // keeps its own x, and no transition reads "LeftAnim".
    if (!sideChosen) {
        c->transition(enter, approachRight, {});
        return c;
    }
    const int approachLeft =
        c->addState("ApproachLeft", clip(name + "ApproachLeft", approach, false, parts, -1.f, false));
    const int weaveLeft =
        c->addState("WeaveLeft", clip(name + "WeaveLeft", kWeaveSeconds, true, parts, -1.f, true));
    c->transition(approachLeft, weaveLeft, {}, 1.f);
    c->transition(enter, approachLeft, {{"LeftAnim", engine::ConditionMode::If}});
    c->transition(enter, approachRight, {{"LeftAnim", engine::ConditionMode::IfNot}});
    return c;
}

// One controller serves all riders, so a change to it after creation would affect each of them.
// Its clips address the path "Arm", and the object given to riderGun needs that name to be moved
// by them.
engine::AnimatorControllerPtr riderController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "Rider";
        c->parameter("rightfire", engine::ParameterType::Bool)
            .parameter("leftfire", engine::ParameterType::Bool);
        auto ride = std::make_shared<engine::AnimationClip>("Ride", 1.f, true);
        // Switching the arm off also silences its gun, since the launcher is a component on the
        // arm.
        ride->active("Arm", {{0.f, false}});
        auto right = std::make_shared<engine::AnimationClip>("AimRight", 0.6f, true);
        right->active("Arm", {{0.f, true}})
            .rotation("Arm", {{0.f, {0, 80, 0}}, {0.3f, {-6, 86, 0}}, {0.6f, {0, 80, 0}}});
        auto left = std::make_shared<engine::AnimationClip>("AimLeft", 0.6f, true);
        left->active("Arm", {{0.f, true}})
            .rotation("Arm", {{0.f, {0, -80, 0}}, {0.3f, {-6, -86, 0}}, {0.6f, {0, -80, 0}}});
        const int r = c->addState("Ride", ride), ar = c->addState("AimRight", right),
                  al = c->addState("AimLeft", left);
        // There is no direct way between the two aims. A rider changing sides passes through Ride,
        // where the arm is put away for a moment.
        c->transition(r, ar, {{"rightfire", engine::ConditionMode::If}});
        c->transition(r, al, {{"leftfire", engine::ConditionMode::If}});
        c->transition(ar, r, {{"rightfire", engine::ConditionMode::IfNot}});
        c->transition(al, r, {{"leftfire", engine::ConditionMode::IfNot}});
        return engine::AnimatorControllerPtr(c);
    }();
    return controller;
}

const engine::Template& wreckEffect() {
    static const engine::Template t{
        "EnemyWreck", [](engine::GameObject& root) {
            particles(root, {1.f, 0.55f, 0.12f, 1.f}, 0.9f, 7.f, 40, -0.2f, 0.9f);
            // The smoke needs an object of its own, as the root already carries the fireball's
            // particle system with other settings.
            auto& smoke = engine::createObject("Smoke", &root.transform());
            particles(smoke, {0.25f, 0.25f, 0.27f, 0.85f}, 1.4f, 2.5f, 20, -0.3f, 2.f);
            // The wait of 2.5 s outlasts the longer puff, the smoke at 2 s. Raise kWreckLife if
            // the smoke is made to last longer, or it is cut off.
            engine::destroy(root, kWreckLife);
        }};
    return t;
}

const engine::Template& blastEffect() {
    static const engine::Template t{"EnemyBlast", [](engine::GameObject& root) {
                                        particles(root, {1.f, 0.7f, 0.25f, 1.f}, 0.5f, 5.f, 18, 0.f, 0.5f);
                                        engine::destroy(root, kWreckLife);
                                    }};
    return t;
}

} // namespace content::enemy
