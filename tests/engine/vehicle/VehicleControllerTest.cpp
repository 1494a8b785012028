/*
 * Drives a simulated car along a flat road and judges it by speed, position and tilt after
 * simulated time has passed. Input arrives through the button handlers, keys, the accelerometer or
 * operations called by name, and the physics world turns it into motion. Most driving tests start
 * the engine and let the car reach cruising speed before touching one control, because their
 * limits are measured against that steady state. The later tests cover what hangs on the
 * controller: wheels, dashboard, exhaust and the shared instance.
 */
#include "engine/vehicle/VehicleController.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleDashboard.h"
#include "engine/vehicle/VehicleExhaust.h"
#include "engine/vehicle/WheelCollider.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The raw pointers only borrow from the world, so a test that destroys carObject must not call
// position() or uprightness() afterwards.
struct VehicleFixture : ::testing::Test {
    TestWorld world;
    GameObject* carObject = nullptr;
    VehicleController* car = nullptr;
    Rigidbody* body = nullptr;

    VehicleFixture() {
        // Input is global, so it is reset here and again in the destructor; a key or tilt left set
        // by one test would otherwise steer the car of the next.
        Input::reset();
        // A long flat highway, 40 units wide.
        auto& road = world.spawn("Road", {0, -0.5f, 900});
        // One unit tall and centred at y -0.5, the box has its top at y 0, so heights in the tests
        // are heights above the road. Along z it reaches from -100 to 1900.
        road.add<BoxCollider>().size = {40, 1, 2000};
        auto& go = world.spawn("Car", {0, 0.9f, 0});
        go.add<BoxCollider>().size = {1.8f, 1.f, 4.f};
        body = &go.add<Rigidbody>();
        body->setMass(1200.f);
        car = &go.add<VehicleController>();
        carObject = &go;
    }
    ~VehicleFixture() override { Input::reset(); }

    Vector3 position() const { return carObject->transform().position(); }
    // The cosine of the lean from vertical: 1 when level, 0.995 at about 5.7 degrees and 0.99 at
    // about 8.1 degrees.
    float uprightness() const { return dot(carObject->transform().up(), Vector3::up()); }
};

TEST_F(VehicleFixture, ReachesCruiseSpeedSmoothlyAndHoldsIt) {
    car->StartEngine();
    float last = 0.f, peak = 0.f;
    bool monotonic = true;
    for (int i = 0; i < 12 * 60; ++i) {
        world.frame();
        // Each frame is compared with the one before, with half a km/h of slack: 60.0 followed by
        // 59.6 passes, 59.4 does not.
        if (car->speed + 0.5f < last) monotonic = false;
        last = car->speed;
        peak = std::max(peak, car->speed);
    }
    EXPECT_TRUE(monotonic);
    EXPECT_NEAR(car->speed, car->cruiseSpeed, 2.f);
    EXPECT_LT(peak, car->cruiseSpeed + 3.f);
    // Holds it, straight down the road, without wobbling sideways.
    float lo = 1e9f, hi = 0.f;
    // A separate window after the run-up, so the slow early frames don't count toward the lowest
    // speed.
    for (int i = 0; i < 5 * 60; ++i) {
        world.frame();
        lo = std::min(lo, car->speed);
        hi = std::max(hi, car->speed);
    }
    EXPECT_GT(lo, car->cruiseSpeed - 2.f);
    EXPECT_LT(hi, car->cruiseSpeed + 2.f);
    EXPECT_NEAR(position().x, 0.f, 0.3f);
    EXPECT_GT(uprightness(), 0.995f);
    // The speed reads in km/h.
    Vector3 v = body->velocity();
    // Only horizontal velocity counts, which keeps bouncing on the springs out of the reading.
    // With v.x 3 and v.z 4 the length is 5, shown as 18 km/h.
    EXPECT_NEAR(car->speed, std::sqrt(v.x * v.x + v.z * v.z) * 3.6f, 0.1f);
}

TEST_F(VehicleFixture, BoostRaisesTheTargetAndReleasingItComesBackDown) {
    car->StartEngine();
    world.advance(10.0);
    // The boost stays on from BoostDown until BoostUp, so time is advanced between the two calls
    // to let the speed build.
    car->BoostDown();
    world.advance(6.0);
    EXPECT_GT(car->speed, car->cruiseSpeed + 30.f);
    EXPECT_EQ(car->boostInput, 1.f);
    car->BoostUp();
    world.advance(12.0);
    EXPECT_NEAR(car->speed, car->cruiseSpeed, 3.f);
}

TEST_F(VehicleFixture, BrakeSlowsTheCarHardAndReleasingItDrivesOnAgain) {
    car->StartEngine();
    world.advance(10.0);
    car->BrakeDown();
    // After exactly one second, the speed lost in km/h is the average deceleration times 3.6. With
    // a brakeDeceleration of 10 the limit below would ask for a loss of more than 18 km/h.
    world.advance(1.0);
    EXPECT_EQ(car->brakeInput, 1.f);
    EXPECT_EQ(car->throttleInput, 0.f);
    // Well past coasting: at least half the brake's deceleration over that second.
    EXPECT_LT(car->speed, car->cruiseSpeed - car->brakeDeceleration * 0.5f * 3.6f);
    EXPECT_NEAR(position().x, 0.f, 0.3f); // straight, no skid sideways
    car->BrakeUp();
    world.advance(12.0);
    EXPECT_NEAR(car->speed, car->cruiseSpeed, 3.f);
}

TEST_F(VehicleFixture, SteersAcrossFourLanesInAboutASecondWithTheButtons) {
    car->StartEngine();
    world.advance(10.0);
    float x0 = position().x;
    car->SteerRightDown();
    world.advance(1.1);
    // Four lanes of 3.5 units: three lane widths from the first lane to the last.
    EXPECT_GT(position().x - x0, 10.5f);
    car->SteerRightUp();
    // Two seconds to straighten out before x1 is sampled; sideways motion left over from the turn
    // would otherwise count against the 0.5 limit.
    world.advance(2.0);
    float x1 = position().x;
    world.advance(1.0);
    EXPECT_NEAR(position().x, x1, 0.5f); // settled in its new lane
    EXPECT_GT(uprightness(), 0.99f);
    EXPECT_NEAR(car->speed, car->cruiseSpeed, 6.f);
    // And back to the left.
    car->SteerLeftDown();
    world.advance(1.1);
    EXPECT_LT(position().x - x1, -10.5f);
}

TEST_F(VehicleFixture, StopsAgainstAGuardRailWhileSteeringIntoIt) {
    // A solid barrier box along the road's edge, as tall as a guard rail or as low as a concrete
    // kerb barrier (below the car's floor, above its wheel hubs).
    struct Case {
        float side; // 1 right, -1 left
        float height;
    };
    const Case cases[] = {{1.f, 0.8f}, {1.f, 0.4f}, {-1.f, 0.4f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " height " << c.height);
        // Centred at half its height, the rail stands on the road. Its inner face is at 8 - 0.2 =
        // 7.8 from the middle.
        auto& rail = world.spawn("Rail", {8.f * c.side, c.height * 0.5f, 900});
        rail.add<BoxCollider>().size = {0.4f, c.height, 2000};
        // Each case starts again from standstill in the middle of the road, level and without
        // spin. Only z is kept, so the car carries on further down the same road.
        carObject->transform().setPosition({0, 0.9f, position().z});
        carObject->transform().setRotation(Quaternion::identity());
        body->setVelocity({0, 0, 0});
        body->setAngularVelocity({0, 0, 0});
        car->StartEngine();
        world.advance(8.0);
        // Picks the handler from the side, so one sequence of steps serves rails on the right and
        // on the left.
        auto steer = [&](float side, bool down) {
            if (side > 0)
                down ? car->SteerRightDown() : car->SteerRightUp();
            else
                down ? car->SteerLeftDown() : car->SteerLeftUp();
        };
        steer(c.side, true);
        float highest = 0.f, widest = 0.f, leastUpright = 1.f;
        for (int i = 0; i < 4 * 60; ++i) {
            world.frame();
            highest = std::max(highest, position().y);
            // Multiplying by the side makes movement toward the rail positive both ways: x -6.9
            // with side -1 counts as 6.9. That is where a car reaching 0.9 to each side touches
            // the face at 7.8, and the limit of 7.0 leaves 0.1 for contact give.
            widest = std::max(widest, position().x * c.side);
            leastUpright = std::min(leastUpright, uprightness());
        }
        steer(c.side, false);
        // Pressed against the rail: never over it, never on top of it, never rolled, and still
        // driving on along it.
        EXPECT_LT(widest, 8.f - 0.2f - 0.9f + 0.1f);
        EXPECT_LT(highest, 1.f);
        EXPECT_GT(leastUpright, 0.99f);
        EXPECT_NEAR(car->speed, car->cruiseSpeed, 5.f);
        // It steers away from the rail as freely as ever.
        float x0 = position().x;
        steer(-c.side, true);
        world.advance(1.0);
        steer(-c.side, false);
        // Positive when moving away from the rail on either side: from -6.8 to -2 with side -1
        // gives 4.8.
        EXPECT_GT((x0 - position().x) * c.side, 4.f);
        // The rail has to go before the next case. The first two share a side, and a leftover 0.8
        // rail would stand where the 0.4 one is being tried.
        world.destroy(&rail);
        world.frame();
    }
}

TEST_F(VehicleFixture, TiltSteersOnlyWithTheAccelerometerFlag) {
    car->StartEngine();
    world.advance(8.0);
    // The tilt is applied while the flag is still off, so the first second shows that it is
    // ignored and the next one that the flag alone turns it on.
    Input::setAcceleration({0.5f, 0, 0});
    float x0 = position().x;
    world.advance(1.0);
    EXPECT_NEAR(position().x, x0, 0.3f);
    car->useAccelerometerForSteering = true;
    world.advance(1.0);
    EXPECT_GT(position().x - x0, 5.f);
    // With the flag set the buttons no longer steer.
    Input::setAcceleration({0, 0, 0});
    world.advance(1.5);
    float x1 = position().x;
    car->SteerLeftDown();
    world.advance(1.0);
    EXPECT_NEAR(position().x, x1, 0.5f);
}

TEST_F(VehicleFixture, ArrowKeysSteerAndControlCanBeTakenAway) {
    car->StartEngine();
    world.advance(8.0);
    float x0 = position().x;
    Input::setKey(Key::Left, true);
    world.advance(0.8);
    EXPECT_LT(position().x - x0, -4.f);
    // The key is released and the car settles first, so any sideways motion after x1 could only
    // come from the button pressed with control taken away.
    Input::setKey(Key::Left, false);
    world.advance(1.5);
    car->controlEnabled = false;
    float x1 = position().x;
    car->SteerRightDown();
    world.advance(1.0);
    EXPECT_NEAR(position().x, x1, 0.5f);
}

TEST_F(VehicleFixture, StopsDrivingWhenTheEngineIsOff) {
    // Never started: it stays where it was put.
    world.advance(3.0);
    EXPECT_LT(car->speed, 0.5f);
    EXPECT_NEAR(position().z, 0.f, 0.05f);
    car->StartEngine();
    world.advance(8.0);
    // An assert, because the coasting checks below would pass for a car that had never got going.
    ASSERT_GT(car->speed, 80.f);
    car->KillEngine();
    EXPECT_FALSE(car->engineRunning);
    world.advance(1.0);
    float afterOne = car->speed;
    EXPECT_LT(afterOne, car->cruiseSpeed - 5.f);
    world.advance(12.0);
    EXPECT_LT(car->speed, 0.5f);
    EXPECT_EQ(car->throttleInput, 0.f);
}

TEST_F(VehicleFixture, SitsStillWithoutJitterWhenSlow) {
    world.advance(2.0); // settle on the springs
    Vector3 p0 = position();
    float maxMove = 0.f, maxSpin = 0.f;
    for (int i = 0; i < 3 * 60; ++i) {
        world.frame();
        // Measured from the resting point and not from the previous frame, so slow creep shows
        // too: 0.0001 a frame adds up to 0.018 over 180 frames.
        maxMove = std::max(maxMove, distance(position(), p0));
        maxSpin = std::max(maxSpin, body->angularVelocity().magnitude());
    }
    EXPECT_LT(maxMove, 0.01f);
    EXPECT_LT(maxSpin, 0.02f);
    EXPECT_TRUE(car->grounded);
    // The brake also holds it after a slow roll.
    body->setVelocity({0, 0, 1});
    // One unit a second reads as 3.6 km/h, and it has to die away without the engine ever having
    // been started.
    world.advance(2.0);
    EXPECT_LT(car->speed, 0.2f);
}

TEST_F(VehicleFixture, RecoversItsBalanceAfterABump) {
    car->StartEngine();
    world.advance(8.0);
    // A kerb hit: a sharp roll and pitch kick and a hop.
    body->addTorque({2.5f, 0, 2.5f}, ForceMode::VelocityChange);
    body->addForce({0, 3, 0}, ForceMode::VelocityChange);
    world.advance(0.2);
    // Confirms that the kick really tipped the car; without this the recovery check could pass on
    // a car that never leaned.
    EXPECT_LT(uprightness(), 0.99f);
    world.advance(2.0);
    EXPECT_GT(uprightness(), 0.995f);
    EXPECT_TRUE(car->grounded);
    EXPECT_NEAR(car->speed, car->cruiseSpeed, 10.f);
}

TEST_F(VehicleFixture, WheelsAreMadeFromTheBodyAndReportTheirPose) {
    world.advance(1.0);
    ASSERT_EQ(car->wheels().size(), 4u);
    for (auto* w : car->wheels()) {
        EXPECT_TRUE(w->isGrounded);
        Vector3 p;
        Quaternion q;
        w->getWorldPose(p, q);
        EXPECT_NEAR(p.y, w->radius, 0.05f); // resting on the road
    }
    car->StartEngine();
    car->SteerRightDown();
    world.advance(0.5);
    Vector3 p;
    Quaternion q;
    car->wheels()[0]->getWorldPose(p, q);
    Vector3 axle = q * Vector3::right(); // the spin does not move the axle
    // An unturned axle points along x with z at 0, so -0.1 takes a turn of nearly 6 degrees.
    EXPECT_LT(axle.z, -0.1f);            // turned toward the right
    EXPECT_GT(car->wheels()[0]->rpm, 10.f);
    // A wheel torn off: the car goes on with the other three.
    world.destroy(&car->wheels()[3]->gameObject());
    world.advance(0.5);
    EXPECT_EQ(car->wheels().size(), 3u);
}

TEST_F(VehicleFixture, SharedInstanceAndDashboard) {
    EXPECT_EQ(VehicleController::Instance.get(), car);
    auto& hud = world.spawn("Dashboard");
    auto& dash = hud.add<VehicleDashboard>();
    std::string shown;
    // The callback writes to a local by reference, so the kill text must not change once the test
    // body has ended.
    dash.killTextChanged.subscribe([&](const std::string& t) { shown = t; });
    dash.setKillText("3");
    EXPECT_EQ(shown, "3");
    EXPECT_EQ(dash.killText, "3");
    car->StartEngine();
    world.advance(8.0);
    // Adding 0.5 before the cut to int rounds to nearest: 99.6 shows as 100.
    EXPECT_EQ(dash.speedText, std::to_string(int(car->speed + 0.5f)));
    world.destroy(carObject);
    world.frame();
    EXPECT_FALSE(VehicleController::Instance);
    // One more frame lets the dashboard refresh with no car to read, which must give zero and not
    // the last speed.
    world.frame();
    EXPECT_EQ(dash.speedText, "0");
}

// Records what the base class reports through its hooks: changes go into the log in order, and the
// speed is overwritten on each exhaust call.
class FlameExhaust : public VehicleExhaust {
public:
    std::vector<std::string> log;
    float lastSpeed = 0.f;

protected:
    void exhaust(const State& s) override { lastSpeed = s.speed; }
    void engineChanged(bool on) override { log.push_back(on ? "start" : "stop"); }
    void boostChanged(bool on) override { log.push_back(on ? "boost" : "calm"); }
};

TEST_F(VehicleFixture, ExhaustHearsTheEngineAndTheBoost) {
    auto& pipe = world.spawn("Exhaust", {0, 0.5f, -2}, &carObject->transform());
    auto& ex = pipe.add<FlameExhaust>();
    EXPECT_EQ(ex.carController.get(), car);
    car->StartEngine();
    world.advance(3.0);
    car->BoostDown();
    world.advance(0.5);
    car->BoostUp();
    world.advance(0.5);
    car->KillEngine();
    world.advance(0.2);
    // The whole list is compared, so a hook that fired on every frame instead of once per change
    // would fail here.
    EXPECT_EQ(ex.log, (std::vector<std::string>{"start", "boost", "calm", "stop"}));
    EXPECT_GT(ex.lastSpeed, 10.f);
}

TEST_F(VehicleFixture, ExhaustFittedBeforeTheControllerFindsItsCar) {
    auto& van = world.spawn("Van", {10, 0.9f, 0});
    auto& pipe = world.spawn("Exhaust", {10, 0.5f, -2}, &van.transform());
    // Added while the van has no controller yet, so the lookup has to succeed later. The fixture's
    // car is in the world too, and settling for that one would fail the check.
    auto& ex = pipe.add<FlameExhaust>();
    van.add<BoxCollider>().size = {1.8f, 1.f, 4.f};
    van.add<Rigidbody>().setMass(1500.f);
    auto& drive = van.add<VehicleController>();
    drive.StartEngine();
    world.advance(1.0);
    EXPECT_EQ(ex.carController.get(), &drive);
    EXPECT_EQ(ex.log, std::vector<std::string>{"start"});
}

TEST_F(VehicleFixture, OperationsAreReachableByName) {
    for (const char* op : {"StartEngine", "SteerRightDown", "BoostDown"})
        EXPECT_TRUE(car->call(op)) << op;
    EXPECT_TRUE(car->engineRunning);
    world.advance(2.0);
    EXPECT_EQ(car->steerInput, 1.f);
    EXPECT_TRUE(car->call("KillEngine"));
    // No frame runs after KillEngine, so the call itself has to clear the running flag and the
    // boost that is still held.
    EXPECT_FALSE(car->engineRunning);
    EXPECT_EQ(car->boostInput, 0.f); // no boost without the engine
}

} // namespace

namespace {
TEST_F(VehicleFixture, AClaimedCarKeepsTheSharedInstanceAndTheKeysWhileItLives) {
    // Claimed before the second car exists, because enabling that one is what could otherwise take
    // the instance over.
    VehicleController::claimInstance(*car);
    auto& go = world.spawn("Traffic", {8, 0.9f, 0});
    go.add<BoxCollider>().size = {1.8f, 1.f, 4.f};
    go.add<Rigidbody>().setMass(1200.f);
    auto& traffic = go.add<VehicleController>();
    world.frame();
    EXPECT_EQ(VehicleController::Instance.get(), car) << "a car enabled later does not take over";
    Input::setKey(Key::Left, true);
    world.advance(0.5);
    EXPECT_LT(car->steerInput, -0.5f);
    EXPECT_EQ(traffic.steerInput, 0.f) << "the keys steer the shared instance only";
    Input::setKey(Key::Left, false);

    world.destroy(carObject);
    world.frame();
    // Traffic was first enabled while the claim held, so it is switched off and on to go through
    // enabling again now that the claimed car is gone.
    traffic.setEnabled(false);
    traffic.setEnabled(true);
    EXPECT_EQ(VehicleController::Instance.get(), &traffic) << "the claim ends with its car";
}
} // namespace
