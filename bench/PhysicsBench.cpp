// Physics step cost on a highway-like load, against a bare Bullet world holding the same bodies,
// stepped side by side in the same run (see scripts/bench for how figures are reported).
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/vehicle/VehicleController.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Returned as a double so that many short spans can be summed in floating point. The cast drops
// any part below one nanosecond.
double nanos(Clock::duration d) {
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
}

constexpr float kStep = 0.02f;
// Both scenes loop over these counts and place bodies with the helpers below, so a change here
// alters both loads alike. The sizes, masses and start heights are written out separately in each
// constructor and must be kept equal by hand.
constexpr int kTraffic = 20, kEnemies = 4, kProjectiles = 30, kTriggers = 6;
constexpr float kLoop = 1000.f; // the car is put back to the start after this far
constexpr float kProjectileSpeed = 80.f;

// Even indices go to the left at -7, odd ones to the right at 7. With 20 cars the last stands at z
// = 20 + 19 * 45 = 875, short of the 1000 at which the car is sent back.
float trafficX(int i) { return i % 2 ? 7.f : -7.f; }
float trafficZ(int i) { return 20.f + float(i) * 45.f; }
float triggerZ(int i) { return 60.f + float(i) * 150.f; }
float enemyX(int i) { return i % 2 ? 4.f : -4.f; }
float projectileZ(int i) { return float(i) * 7.f; } // spread along the 200 units ahead of the car

// ---------------------------------------------------------------- the engine's scene

struct EngineScene {
    engine::World world;
    engine::GameObject* car = nullptr;
    engine::VehicleController* vehicle = nullptr;
    std::vector<engine::GameObject*> enemies, projectiles;

    EngineScene() {
        world.useVirtualClock(1.0 / 60.0);
        auto& road = world.createObject("Road");
        // The box is 1 high and centred at y = -0.5, so the road surface lies at y = 0. Its length
        // of 1400 around z = 500 covers -200 to 1200, which leaves road under the car on both
        // sides of the loop.
        road.transform().setPosition({0, -0.5f, kLoop / 2.f});
        road.add<engine::BoxCollider>().size = {40, 1, kLoop + 400.f};

        car = &world.createObject("Car1(Clone)");
        car->transform().setPosition({0, 0.9f, 0});
        car->add<engine::BoxCollider>().size = {1.8f, 1.f, 4.f};
        car->add<engine::Rigidbody>().setMass(1200.f);
        vehicle = &car->add<engine::VehicleController>();
        vehicle->StartEngine();

        for (int i = 0; i < kTraffic; ++i) {
            auto& t = world.createObject("Traffic");
            t.transform().setPosition({trafficX(i), 0.75f, trafficZ(i)});
            t.add<engine::BoxCollider>().size = {2, 1.5f, 4};
            auto& rb = t.add<engine::Rigidbody>();
            rb.setMass(1000.f);
            // Traffic can slide along the road and turn about the vertical axis, but cannot sink,
            // pitch or roll. The bare scene gets the same limits from its linear and angular
            // factors.
            rb.setConstraints(engine::RigidbodyConstraints::FreezePositionY |
                              engine::RigidbodyConstraints::FreezeRotationX |
                              engine::RigidbodyConstraints::FreezeRotationZ);
        }
        for (int i = 0; i < kEnemies; ++i) {
            auto& e = world.createObject("Enemy");
            e.transform().setPosition({enemyX(i), 1.f, 0});
            e.add<engine::BoxCollider>().size = {1.8f, 1.2f, 4};
            // Kinematic, because game() sets the enemies' places itself on each step and forces
            // must not move them.
            e.add<engine::Rigidbody>().setIsKinematic(true);
            enemies.push_back(&e);
        }
        for (int i = 0; i < kProjectiles; ++i) {
            auto& p = world.createObject("Bullet");
            // A height of 3 clears the tops of the traffic at 1.5 but passes through the gates,
            // which reach from y = -1 to y = 5, so the shots keep producing trigger overlaps.
            p.transform().setPosition({0, 3.f, projectileZ(i)});
            p.add<engine::SphereCollider>().radius = 0.1f;
            auto& rb = p.add<engine::Rigidbody>();
            rb.setUseGravity(false);
            rb.setMass(0.05f);
            rb.setVelocity({0, 0, kProjectileSpeed});
            projectiles.push_back(&p);
        }
        for (int i = 0; i < kTriggers; ++i) {
            auto& g = world.createObject("Gate");
            g.transform().setPosition({0, 2, triggerZ(i)});
            auto& c = g.add<engine::BoxCollider>();
            c.size = {40, 6, 2};
            c.isTrigger = true;
        }
        world.frames(2); // wake everything
    }

    // What the game does around a step: enemies pinned to the car, spent bullets fired again.
    void game() {
        // z is the car's place for the rest of this call. After a jump it is reset to 0, so
        // enemies land at z = 6 and shots beyond 200 are recalled in the same call rather than a
        // step late. The velocity is read before the move and written back after it, so the car
        // keeps its speed through the jump.
        float z = car->transform().position().z;
        if (z > kLoop) {
            auto* rb = car->getComponent<engine::Rigidbody>();
            engine::Vector3 v = rb->velocity();
            car->transform().setPosition({0, 0.9f, 0});
            rb->setVelocity(v);
            z = 0;
        }
        for (int i = 0; i < kEnemies; ++i)
            enemies[size_t(i)]->transform().setPosition({enemyX(i), 1.f, z + 6.f});
        // A shot is moved to 2 units ahead of the car once it is more than 200 ahead, which keeps
        // the number of flying bodies constant. With the car at 27.8 a shot gains 52.2 units a
        // second, so a round takes about 3.8 seconds.
        for (auto* p : projectiles)
            if (p->transform().position().z > z + 200.f) p->transform().setPosition({0, 3.f, z + 2.f});
    }
};

// ---------------------------------------------------------------- the same bodies in bare Bullet

struct BareScene {
    // The world below keeps pointers to these four, so they are declared before it and are built
    // first and destroyed last.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet stores raw pointers to shapes, motion states and objects. Holding each through a
    // unique_ptr keeps its address fixed when a vector grows.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btMotionState>> motions;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btRigidBody* car = nullptr;
    std::vector<btRigidBody*> enemies, projectiles;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRaycastVehicle::btVehicleTuning tuning;

    // Bullet takes half extents where the engine's colliders take full sizes: the traffic box of 2
    // by 1.5 by 4 is passed here as 1, 0.75, 2.
    btCollisionShape* box(btVector3 half) {
        shapes.push_back(std::make_unique<btBoxShape>(half));
        return shapes.back().get();
    }
    // A mass of 0 makes the body static in Bullet, so no inertia is computed for it. addRigidBody
    // gives a dynamic body the world's gravity, so a caller that wants another gravity must set it
    // after this returns. The pointer returned is borrowed; objects owns the body.
    btRigidBody* body(btCollisionShape* s, float mass, btVector3 at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) s->calculateLocalInertia(mass, inertia);
        motions.push_back(
            std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
        auto rb = std::make_unique<btRigidBody>(mass, motions.back().get(), s, inertia);
        btRigidBody* raw = rb.get();
        objects.push_back(std::move(rb));
        world.addRigidBody(raw);
        return raw;
    }

    BareScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        body(box({20, 0.5f, kLoop / 2.f + 200.f}), 0, {0, -0.5f, kLoop / 2.f});

        car = body(box({0.9f, 0.5f, 2}), 1200.f, {0, 0.9f, 0});
        // Engine force does not wake a sleeping chassis, so the car is never allowed to sleep.
        car->setActivationState(DISABLE_DEACTIVATION);
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        vehicle = std::make_unique<btRaycastVehicle>(tuning, car, raycaster.get());
        // Axis indices for right, up and forward: x, y and z.
        vehicle->setCoordinateSystem(0, 1, 2);
        world.addAction(vehicle.get());
        for (int i = 0; i < 4; ++i) {
            // Wheels 0 and 1 are the front pair and 2 and 3 the rear; even ones are at negative x.
            // The mounts start at y = 0.9 - 0.15 = 0.75 and each ray reaches 0.3 + 0.35 = 0.65
            // down, so the car drops 0.1 before its wheels find the road.
            btVector3 at((i % 2 ? 1.f : -1.f) * 0.69f, -0.15f, (i < 2 ? 1.f : -1.f) * 1.4f);
            vehicle->addWheel(at, {0, -1, 0}, {-1, 0, 0}, 0.3f, 0.35f, tuning, i < 2);
        }
        for (int i = 0; i < kTraffic; ++i) {
            auto* rb = body(box({1, 0.75f, 2}), 1000.f, {trafficX(i), 0.75f, trafficZ(i)});
            rb->setLinearFactor({1, 0, 1});
            rb->setAngularFactor({0, 1, 0});
        }
        for (int i = 0; i < kEnemies; ++i) {
            auto* rb = body(box({0.9f, 0.6f, 2}), 0, {enemyX(i), 1, 0});
            rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet puts a static body to sleep when it is added, and reads a kinematic body's
            // motion state only while it is awake. Without this state the moves made in game()
            // would be ignored.
            rb->setActivationState(DISABLE_DEACTIVATION);
            enemies.push_back(rb);
        }
        shapes.push_back(std::make_unique<btSphereShape>(0.1f));
        btCollisionShape* bullet = shapes.back().get();
        for (int i = 0; i < kProjectiles; ++i) {
            auto* rb = body(bullet, 0.05f, {0, 3, projectileZ(i)});
            // This has to come after body(), which adds the shot to the world and so gives it
            // normal gravity.
            rb->setGravity({0, 0, 0});
            rb->setLinearVelocity({0, 0, kProjectileSpeed});
            projectiles.push_back(rb);
        }
        for (int i = 0; i < kTriggers; ++i) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(box({20, 3, 1}));
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, 2, triggerZ(i)}));
            // The gate reports overlaps but pushes nothing away, like a trigger collider.
            o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                 btCollisionObject::CF_STATIC_OBJECT);
            world.addCollisionObject(o.get());
            objects.push_back(std::move(o));
        }
    }

    void game() {
        // The same throttle as the engine car at cruise: enough to hold its speed.
        for (int i = 0; i < 4; ++i)
            vehicle->applyEngineForce(car->getLinearVelocity().z() < 27.8f ? 1800.f : 0.f, i);
        // Bullet keeps velocity apart from the transform, so the car holds its speed through the
        // jump without saving it. The motion state is written too, so that both agree on the new
        // place.
        btTransform t = car->getWorldTransform();
        float z = float(t.getOrigin().z());
        if (z > kLoop) {
            t.setOrigin({0, 0.9f, 0});
            car->setWorldTransform(t);
            car->getMotionState()->setWorldTransform(t);
            z = 0;
        }
        // Kinematic bodies are moved through the motion state, which Bullet reads at the start of
        // a step and from which it works out their velocity.
        for (int i = 0; i < kEnemies; ++i)
            enemies[size_t(i)]->getMotionState()->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), {enemyX(i), 1, z + 6.f}));
        for (auto* p : projectiles)
            if (p->getWorldTransform().getOrigin().z() > z + 200.f) {
                btTransform at(btQuaternion::getIdentity(), {0, 3, z + 2.f});
                p->setWorldTransform(at);
                p->getMotionState()->setWorldTransform(at);
            }
    }
};

// The library may call this several times with growing iteration counts, and each call builds and
// warms up both scenes anew.
void BM_PhysicsHighwayStep(benchmark::State& state) {
    EngineScene scene;
    BareScene bare;
    auto& physics = scene.world.system<engine::PhysicsWorld>();
    // Warm both up past the start and the first sleeps.
    for (int i = 0; i < 150; ++i) {
        scene.game();
        // Only the physics system is stepped here, not whole world frames, so the car's driving
        // logic has to be called by hand before each step.
        scene.vehicle->fixedUpdate();
        physics.physicsStep(kStep);
        bare.game();
        // With 0 substeps Bullet advances by exactly the time given, in one step, instead of
        // saving time up. The 150 rounds make 3 simulated seconds.
        bare.world.stepSimulation(kStep, 0, kStep);
    }
    double ours = 0, plain = 0;
    for (auto _ : state) {
        // The car's own driving logic is game work, not the physics step.
        scene.vehicle->fixedUpdate();
        // The middle reading ends one span and starts the other, so the two scenes are timed back
        // to back in every round.
        auto t0 = Clock::now();
        scene.game();
        physics.physicsStep(kStep);
        auto t1 = Clock::now();
        bare.game();
        bare.world.stepSimulation(kStep, 0, kStep);
        auto t2 = Clock::now();
        ours += nanos(t1 - t0);
        plain += nanos(t2 - t1);
    }
    double n = double(state.iterations());
    // Nanoseconds summed over n steps become mean microseconds: 2,000,000 ns over 1,000 steps
    // gives 2. The ratio needs no n, since both sums cover the same steps.
    state.counters["physics_step_us"] = ours / n / 1000.0;
    state.counters["bare_bullet_step_us"] = plain / n / 1000.0;
    state.counters["physics_overhead_ratio"] = plain > 0 ? ours / plain : 0.0;
    state.counters["physics_car_speed_kmh"] = scene.vehicle->speed;
}
BENCHMARK(BM_PhysicsHighwayStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
