/*
 * Exercises the traffic pool and its cars: building them, placing them on lanes ahead of the
 * camera, rejecting places that overlap, and their reaction to being hit. The fixture wires a pool
 * from code-built templates and runs one frame, in which the pool creates its cars switched off.
 * Tests then either let time pass with the game started or call CheckTraffic, ReAlignTraffic and
 * clipsAnother directly. Positions are judged relative to the main camera, and random choices are
 * pinned by a seed or checked by range.
 */
#include "engine/physics/Collision.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/world/VX_TrafficCar.h"
#include "game/world/VX_TrafficPooling.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vector3;

namespace {

// A small saloon: a body box on a child, as the traffic templates are built.
engine::Template trafficTemplate(const char* name, Vector3 size, float maximumSpeed = 10.f) {
    // The size and speed are captured by value because the pool runs this builder after the
    // function has returned. The root carries the tag, body and car script, and the collider sits
    // on a child.
    return {name, [size, maximumSpeed](GameObject& root) {
                root.setTag("Civilian");
                root.transform().setPosition({0, 0.f, -1000});
                auto& body = root.add<engine::Rigidbody>();
                body.setMass(1000);
                auto& shell = engine::createObject("Body", &root.transform());
                auto& box = shell.add<engine::BoxCollider>();
                box.size = size;
                // Lifts the box by half its height so that it stands on the ground: a height of
                // 1.5 puts the centre at 0.75 and the bottom at 0.
                box.center = {0, size.y * 0.5f, 0};
                root.add<VX_TrafficCar>().maximumSpeed = maximumSpeed;
            }};
}

// Holds a world with the game handler, a camera at z 0, four lanes and a pool that has already
// started. Derived fixtures vary the car templates or whether the camera is on at that moment.
class TrafficTest : public ::testing::Test {
protected:
    TestWorld world;
    VX_GamePlayHandler* gp = nullptr;
    VX_TrafficPooling* pool = nullptr;
    GameObject* cam = nullptr;
    // Kept in the same order as the pool's lines, so a car's currentLine can index either list.
    std::vector<float> laneX{-6, -2, 2, 6};

    static std::vector<TrafficCars> saloonsAndVans() {
        return {{trafficTemplate("Saloon", {2, 1.5f, 4.5f}), 3},
                {trafficTemplate("Van", {2.2f, 2.4f, 5.5f}), 3}};
    }
    explicit TrafficTest(std::vector<TrafficCars> kinds = saloonsAndVans(), bool cameraOnAtStart = true) {
        engine::Prefs::openInMemory();
        // Fixes the random picks, so a failure repeats.
        engine::Random::seed(11);
        gp = &world.spawn("VX_GamePlayHandler").add<VX_GamePlayHandler>();
        cam = &world.spawn("Main Camera", {0, 4, 0});
        cam->setTag("MainCamera");
        cam->add<engine::Camera>();
        cam->setActive(cameraOnAtStart);
        auto& traffic = world.spawn("Traffic");
        pool = &traffic.add<VX_TrafficPooling>();
        for (float x : laneX)
            pool->lines.push_back(&world.spawn("Lane", {x, 0, 0}, &traffic.transform()).transform());
        pool->trafficCars = std::move(kinds);
        // The lanes and templates have to be in place by now, because the pool makes its cars from
        // them during this first frame.
        world.frames(1);
    }
    // Skips references that have gone null as well as cars that are switched off.
    std::vector<VX_TrafficCar*> shown() const {
        std::vector<VX_TrafficCar*> out;
        for (auto& ref : pool->_trafficCars)
            if (ref && ref->gameObject().activeSelf()) out.push_back(ref.get());
        return out;
    }
    // Accepts a car 100 to just under 300 ahead of the given camera z and exactly on a lane. The
    // last check also ties the car's stored lane number to where it stands, which a car on the
    // wrong lane would fail.
    void expectOnALaneAhead(const VX_TrafficCar& car, float camZ) {
        const auto p = car.transform().position();
        EXPECT_TRUE(std::any_of(laneX.begin(), laneX.end(), [&](float x) {
            return std::abs(p.x - x) < 1e-3f;
        })) << p.x;
        EXPECT_GE(p.z - camZ, 100.f - 1e-3f);
        EXPECT_LT(p.z - camZ, 300.f);
        EXPECT_NEAR(p.x, laneX[size_t(car.currentLine)], 1e-3f);
    }
};

TEST_F(TrafficTest, PoolMakesEveryCarOnceInactiveWithItsLookAheadBox) {
    // Two templates with a count of 3 make six cars.
    ASSERT_EQ(pool->_trafficCars.size(), 6u);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(VX_TrafficPooling::Instance.get(), pool);
    // The look-ahead box: the body's width 1.5 times, its length 4 times, from the rear of the body.
    auto& car = *pool->_trafficCars[0];
    auto* trigger = car.triggerCollider.get();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_EQ(trigger->gameObject().name(), "TriggerVolume");
    EXPECT_EQ(trigger->size, (Vector3{3, 1.5f, 18}));
    // Half the box's length less half the body's: 18 / 2 - 4.5 / 2 = 6.75. That puts the rear edge
    // at -2.25, level with the body's, and the front edge at 15.75.
    EXPECT_EQ(trigger->center, (Vector3{0, 0, 6.75f}));
    const auto b = trigger->bounds();
    EXPECT_NEAR(b.min().z - car.transform().position().z, -2.25f, 1e-3f);
    EXPECT_NEAR(b.max().z - car.transform().position().z, 15.75f, 1e-3f);
    // The box's own centre has y 0, so the 0.75 comes from its object standing half the body's
    // height above the car's origin.
    EXPECT_NEAR(b.center.y, 0.75f, 1e-3f);
    // Leaves the car free to move along x and z and to turn about the vertical axis, while it can
    // neither sink, pitch nor roll.
    EXPECT_EQ(car.rigid->constraints(), engine::RigidbodyConstraints::FreezePositionY |
                                            engine::RigidbodyConstraints::FreezeRotationX |
                                            engine::RigidbodyConstraints::FreezeRotationZ);
}

TEST_F(TrafficTest, NoTrafficBeforeTheCountInEndsThenCarsStandOnLanesAheadOfTheCamera) {
    // Long enough for a check to have run if time alone started the traffic; it is the gameStarted
    // flag that lets cars out.
    world.advance(6);
    EXPECT_TRUE(shown().empty());
    gp->gameStarted = true;
    world.advance(20);
    ASSERT_FALSE(shown().empty());
    for (auto* car : shown()) {
        expectOnALaneAhead(*car, 0.f);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(engine::dot(car->transform().rotation(), engine::Quaternion::identity())), 1.f,
                    1e-3f);
    }
    // Only the first five ever take part.
    for (size_t i = 5; i < pool->_trafficCars.size(); ++i)
        EXPECT_FALSE(pool->_trafficCars[i]->gameObject().activeSelf());
}

struct CheckCase {
    const char* what;
    float carZ; // relative to the camera
    bool realigned;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.what; }

class TrafficCheck : public TrafficTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(TrafficCheck, OutOfPlaceCarIsPutBackAhead) {
    const auto& c = GetParam();
    cam->transform().setPosition({0, 4, 1000});
    // CheckTraffic looks at one car picked at random, so all five that take part get the same z:
    // whichever it picks, the case holds. Their x values differ by 3 so that they do not stand
    // inside one another.
    for (int i = 0; i < 5; ++i) {
        auto& go = pool->_trafficCars[size_t(i)]->gameObject();
        go.setActive(true);
        go.transform().setPosition({-6.f + 3.f * float(i), 0, 1000 + c.carZ});
    }
    pool->CheckTraffic();
    // The pool records its pick in randomCars, which is how the test finds the car that was
    // checked.
    auto* picked = pool->_trafficCars[size_t(pool->randomCars)].get();
    if (c.realigned) {
        expectOnALaneAhead(*picked, 1000.f);
    } else {
        EXPECT_NEAR(picked->transform().position().z, 1000 + c.carZ, 1e-3f) << c.what;
    }
}

// A car may stay from about 150 behind the camera to 500 ahead of it. The far limit is inclusive:
// 500 is left alone and 501 is moved.
INSTANTIATE_TEST_SUITE_P(Rule, TrafficCheck,
                         ::testing::Values(CheckCase{"151 behind", -151, true},
                                           CheckCase{"149 behind", -149, false},
                                           CheckCase{"beside the camera", 0, false},
                                           CheckCase{"500 ahead", 500, false},
                                           CheckCase{"501 ahead", 501, true}));

struct ClipCase {
    const char* what;
    float dx, dz; // where the other car stands from the one placed
    bool otherActive;
    bool clips;
};
void PrintTo(const ClipCase& c, std::ostream* os) { testing_support::printCaseName(c.what, os); }

class TrafficClip : public TrafficTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(TrafficClip, LookAheadBoxTakingInAnotherCarClips) {
    const auto& c = GetParam();
    auto& placed = *pool->_trafficCars[0];
    auto& other = *pool->_trafficCars[1];
    placed.gameObject().setActive(true);
    other.gameObject().setActive(c.otherActive);
    placed.transform().setPosition({2, 0, 200});
    other.transform().setPosition({2 + c.dx, 0, 200 + c.dz});
    // No frame runs after the moves, so the overlap has to be worked out from where the cars stand
    // now, not from the last physics step.
    EXPECT_EQ(pool->clipsAnother(placed), c.clips) << c.what;
}

// The placed car's box runs from 197.75 to 215.75, so a car 15 ahead, at 215, is just inside. For
// the car 10 behind, it is the other's box that reaches forward over the placed one. In the next
// lane the half widths, 1.5 and at most 1.65, do not bridge the gap of 4. A car that is switched
// off does not count.
INSTANTIATE_TEST_SUITE_P(Rule, TrafficClip,
                         ::testing::Values(ClipCase{"10 ahead in its lane", 0, 10, true, true},
                                           ClipCase{"15 ahead in its lane", 0, 15, true, true},
                                           ClipCase{"50 ahead in its lane", 0, 50, true, false},
                                           ClipCase{"10 behind in its lane", 0, -10, true, true},
                                           ClipCase{"beside, next lane", 4, 0, true, false},
                                           ClipCase{"10 ahead but off the road", 0, 10, false, false}));

class LongTrafficTest : public TrafficTest {
protected:
    // Tankers so long that their look-ahead boxes cover the whole placing range.
    LongTrafficTest() : TrafficTest({{trafficTemplate("Tanker", {2.5f, 3, 100}), 5}}) {}
};

TEST_F(LongTrafficTest, CarPlacedIntoAnothersBoxLeavesTheRoadAgainAndALaterCheckTriesAgain) {
    // With one lane left both cars must share it. Their boxes are 4 x 100 = 400 long and the
    // placing range is 200 deep, so they overlap wherever they land. laneX shrinks too, to keep
    // matching the lanes.
    pool->lines.resize(1);
    laneX = {-6};
    auto& first = *pool->_trafficCars[0];
    auto& second = *pool->_trafficCars[1];
    pool->ReAlignTraffic(first);
    ASSERT_TRUE(first.gameObject().activeSelf());
    expectOnALaneAhead(first, 0.f);
    pool->ReAlignTraffic(second);
    // A car that finds no room ends up switched off rather than left overlapping.
    EXPECT_FALSE(second.gameObject().activeSelf());
    // With the first one gone, the second one stays.
    first.gameObject().setActive(false);
    pool->ReAlignTraffic(second);
    EXPECT_TRUE(second.gameObject().activeSelf());
}

class LateCameraTrafficTest : public TrafficTest {
protected:
    // The gameplay camera is off as the pool starts (another view shows the run's start).
    LateCameraTrafficTest() : TrafficTest(saloonsAndVans(), false) {}
};

TEST_F(LateCameraTrafficTest, CarsGoAheadOfTheMainCameraOfTheMoment) {
    auto& car = *pool->_trafficCars[0];
    cam->setActive(true);
    cam->transform().setPosition({0, 4, 1000});
    // The pool started with no main camera active, so it has to look the camera up when it places
    // the car, not just once at the start.
    pool->ReAlignTraffic(car);
    expectOnALaneAhead(car, 1000.f);
    // Another camera takes over: cars are placed ahead of it and measured against it.
    cam->setActive(false);
    auto& other = world.spawn("Other Camera", {0, 4, 5000});
    other.setTag("MainCamera");
    other.add<engine::Camera>();
    pool->ReAlignTraffic(car);
    expectOnALaneAhead(car, 5000.f);
    for (int i = 0; i < 5; ++i) {
        auto& go = pool->_trafficCars[size_t(i)]->gameObject();
        go.setActive(true);
        // Cars at 1000 stand level with the first camera but 4000 behind the current one. Measured
        // against the old camera they would be left where they are, so being moved shows which
        // camera is used.
        go.transform().setPosition({-6.f + 3.f * float(i), 0, 1000});
    }
    pool->CheckTraffic();
    expectOnALaneAhead(*pool->_trafficCars[size_t(pool->randomCars)], 5000.f);
    // No main camera for a moment: the last one still serves.
    other.setActive(false);
    // The camera at 5000 is now off and none has replaced it, so the pool falls back on the last
    // one it used.
    pool->ReAlignTraffic(car);
    expectOnALaneAhead(car, 5000.f);
}

TEST_F(TrafficTest, RealignedCarIsResetAndDrawsItsTopSpeed) {
    auto& car = *pool->_trafficCars[0];
    car.gameObject().setActive(true);
    world.frames(2);
    car.rigid->setVelocity({3, 0, 9});
    car.immobilized = true;
    car.distance = 3;
    // The top speed is drawn at random, so the reset is repeated to try the range of 10 to 15 many
    // times over.
    for (int i = 0; i < 20; ++i) {
        pool->ReAlignTraffic(car);
        EXPECT_FLOAT_EQ(car.spawnProtection, 0.f);
        EXPECT_FALSE(car.immobilized);
        EXPECT_EQ(car.rigid->velocity(), Vector3::zero());
        EXPECT_FLOAT_EQ(car.distance, 50.f);
        EXPECT_GE(car.maximumSpeed, 10.f);
        EXPECT_LE(car.maximumSpeed, 15.f);
        // The template's speed is kept apart from the drawn one. If a draw started from the
        // previous result instead, the top speed would creep up past 15 over repeated placings.
        EXPECT_FLOAT_EQ(car._maximumSpeed, 10.f);
    }
}

TEST_F(TrafficTest, PushedCarBrakesToRestAndOnlyOthersThanThePlayerImmobiliseIt) {
    auto& car = *pool->_trafficCars[0];
    pool->ReAlignTraffic(car);
    ASSERT_TRUE(car.gameObject().activeSelf());
    auto& player = world.spawn("Car1(Clone)").tagged("Player");
    auto& playerBox = player.add<engine::BoxCollider>();
    auto& enemy = world.spawn("EnemyCar").tagged("Enemy");
    auto& enemyBox = enemy.add<engine::BoxCollider>();
    world.frames(1);

    car.rigid->setVelocity({2, 0, 12});
    // The player hits twice, once just after placing and once 0.6 s later, so neither the spawn
    // protection nor its end lets a player immobilise the car.
    car.onCollisionEnter(engine::Collision{&playerBox});
    world.advance(0.6);
    car.onCollisionEnter(engine::Collision{&playerBox});
    EXPECT_FALSE(car.immobilized);
    world.advance(5);
    // Braking follows from the hit itself, without the car being immobilised: from about 12 units
    // a second it comes to rest within the 5 seconds.
    EXPECT_LT(car.rigid->velocity().magnitude(), 0.05f);
    EXPECT_FALSE(car.immobilized);

    // An enemy inside the spawn protection does nothing; after it, it immobilises the car.
    pool->ReAlignTraffic(car);
    // Placing the car again restarts its protection. The first enemy hit comes at 0.3 s and the
    // second at 0.6 s, so the protection has to end somewhere between the two.
    world.advance(0.3);
    car.onCollisionEnter(engine::Collision{&enemyBox});
    EXPECT_FALSE(car.immobilized);
    world.advance(0.3);
    car.onCollisionEnter(engine::Collision{&enemyBox});
    EXPECT_TRUE(car.immobilized);
}

} // namespace
