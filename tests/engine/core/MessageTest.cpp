// By-name messages, static events and the seeded generator.
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

namespace {
// The strings given in describe are the names a message is sent by; they are bound to the methods
// here. TakeDamage counts as a hit as well, so hits counts both operations.
struct Health : Behaviour {
    float hp = 100.f;
    int hits = 0;
    void TakeDamage(float amount) { hp -= amount, ++hits; }
    void Hit() { ++hits; }
    static void describe(Operations<Health>& ops) {
        ops.operation("TakeDamage", &Health::TakeDamage).operation("Hit", &Health::Hit);
    }
};
// Shares "Hit" with Health but is alone in having "HitBy", so one name tests several receivers and
// the other tests a single one.
struct Shield : Behaviour {
    int hits = 0;
    std::string lastSource;
    void Hit() { ++hits; }
    void HitBy(std::string source) { lastSource = std::move(source); }
    static void describe(Operations<Shield>& ops) {
        ops.operation("Hit", &Shield::Hit).operation("HitBy", &Shield::HitBy);
    }
};
struct Deaf : Behaviour {}; // no operations at all
} // namespace

TEST(Messages, ReachEveryComponentThatHasTheOperation) {
    TestWorld world;
    auto& car = world.spawn("Car");
    auto& health = car.add<Health>();
    car.add<Deaf>();
    auto& shield = car.add<Shield>();
    // The return value counts the components that took the message: Health and Shield, but not
    // Deaf.
    EXPECT_EQ(car.sendMessage("Hit"), 2);
    EXPECT_EQ(health.hits, 1);
    EXPECT_EQ(shield.hits, 1);
    // Health has no HitBy, and being passed over is no error, as the empty log below confirms.
    EXPECT_EQ(car.sendMessage("HitBy", Value(std::string("mine"))), 1);
    EXPECT_EQ(shield.lastSource, "mine");
    EXPECT_TRUE(logging::lines().empty());
}

TEST(Messages, AnIntReachesAFloatReceiver) {
    TestWorld world;
    auto& health = world.spawn("Car").add<Health>();
    // The int 15 is converted for the float parameter: 100 - 15 - 2.5 = 82.5.
    health.sendMessage("TakeDamage", Value(15));
    health.sendMessage("TakeDamage", Value(2.5f));
    EXPECT_FLOAT_EQ(health.hp, 82.5f);
}

TEST(Messages, MissingReceiversAndBadArguments) {
    // One row per outcome: received is the expected return value, and logged is a piece of text
    // that must appear in the log. An argument that does not fit means the method is not counted
    // as a receiver.
    struct Case {
        const char* name;
        const char* op;
        Value arg;
        SendMessageOptions options;
        int received;
        const char* logged; // nullptr: nothing in the log
    } cases[] = {
        {"no receiver is dropped silently",
         "Explode",
         {},
         SendMessageOptions::DontRequireReceiver,
         0,
         nullptr},
        {"a required receiver is an error",
         "Explode",
         {},
         SendMessageOptions::RequireReceiver,
         0,
         "SendMessage Explode has no receiver!"},
        {"a string does not fit a float", "TakeDamage", Value(std::string("lots")),
         SendMessageOptions::DontRequireReceiver, 0, "TakeDamage"},
        {"a missing argument does not fit",
         "TakeDamage",
         {},
         SendMessageOptions::DontRequireReceiver,
         0,
         "TakeDamage"},
        {"an extra argument is ignored", "Hit", Value(3), SendMessageOptions::DontRequireReceiver, 1,
         nullptr},
    };
    // Each row gets its own world and car, so hp starts at 100 again. The last row expects an
    // empty log after rows that wrote to it, so it relies on a new TestWorld starting with none.
    for (const auto& c : cases) {
        TestWorld world;
        auto& car = world.spawn("Car");
        auto& health = car.add<Health>();
        EXPECT_EQ(car.sendMessage(c.op, c.arg, c.options), c.received) << c.name;
        // Holds for the "Hit" row as well, since Hit changes the counter and leaves hp alone.
        EXPECT_FLOAT_EQ(health.hp, 100.f) << c.name;
        if (c.logged)
            EXPECT_TRUE(logging::contains(c.logged)) << c.name;
        else
            EXPECT_TRUE(logging::lines().empty()) << c.name;
    }
}

TEST(Messages, BroadcastReachesActiveChildrenAndNotParents) {
    TestWorld world;
    // The tree is Convoy with children Truck and Parked, and Trailer under Truck. Parked is
    // switched off below, so it should miss every broadcast.
    auto& parent = world.spawn("Convoy");
    auto& mine = parent.add<Health>();
    auto& truck = world.spawn("Truck", {}, &parent.transform());
    auto& truckHealth = truck.add<Health>();
    auto& trailer = world.spawn("Trailer", {}, &truck.transform());
    auto& trailerHealth = trailer.add<Health>();
    auto& parked = world.spawn("Parked", {}, &parent.transform());
    auto& parkedHealth = parked.add<Health>();
    parked.setActive(false);

    // A broadcast takes in the object itself and what lies below it: Truck and Trailer make 2,
    // while Convoy above keeps its 100 hp.
    EXPECT_EQ(truck.broadcastMessage("TakeDamage", Value(10)), 2);
    EXPECT_FLOAT_EQ(truckHealth.hp, 90.f);
    EXPECT_FLOAT_EQ(trailerHealth.hp, 90.f);
    EXPECT_FLOAT_EQ(mine.hp, 100.f);
    // Convoy, Truck and Trailer; the inactive Parked is skipped.
    EXPECT_EQ(parent.broadcastMessage("Hit"), 3);
    EXPECT_EQ(parkedHealth.hits, 0);
    // Upwards also starts with the sender: Trailer, Truck, Convoy.
    EXPECT_EQ(trailer.sendMessageUpwards("Hit"), 3);
    // One hit from the broadcast on Convoy and one from the upward send. The damage sent from
    // Truck would have added a third.
    EXPECT_EQ(mine.hits, 2);
}

TEST(Messages, AReceiverThatDestroysItsObjectDoesNotCutTheSendShort) {
    // The first receiver destroys its object: the others on it still get the message this frame.
    struct Fragile : Behaviour {
        // destroy marks the object and leaves it in place for the rest of the frame, so the send
        // can go on to the next component.
        void Hit() { destroy(gameObject()); }
        static void describe(Operations<Fragile>& ops) { ops.operation("Hit", &Fragile::Hit); }
    };
    TestWorld world;
    auto& car = world.spawn("Car");
    car.add<Fragile>();
    auto& shield = car.add<Shield>();
    EXPECT_EQ(car.sendMessage("Hit"), 2);
    EXPECT_EQ(shield.hits, 1);
    // Marked objects are removed within the frame, so the lookup comes after one has run.
    world.frame();
    EXPECT_EQ(world.find("Car"), nullptr);
}

TEST(Events, SubscribeRaiseUnsubscribe) {
    Event<int> spawned;
    spawned.raise(1); // no subscriber: nothing happens
    std::vector<int> seen;
    // The token returned here is the handle for unsubscribing. Handlers run in the order they
    // subscribed, so raising 2 records 2 and then 20.
    auto a = spawned.subscribe([&](int v) { seen.push_back(v); });
    auto b = spawned.subscribe([&](int v) { seen.push_back(v * 10); });
    spawned.raise(2);
    spawned.unsubscribe(a);
    // Calling the event is the same as raising it. With a gone, just b runs and records 30.
    spawned(3);
    spawned.unsubscribe(a); // twice is harmless
    spawned.unsubscribe(b);
    spawned.raise(4);
    EXPECT_EQ(seen, (std::vector<int>{2, 20, 30}));
    EXPECT_EQ(spawned.subscriberCount(), 0u);
}

TEST(Events, AHandlerMayUnsubscribeOthersWhileRaising) {
    Event<> paused;
    int first = 0, second = 0;
    // Declared before the first handler because that handler captures it by reference; it gets its
    // real value when the second one subscribes.
    Event<>::Token t2 = 0;
    paused.subscribe([&] { ++first, paused.unsubscribe(t2); });
    t2 = paused.subscribe([&] { ++second; });
    paused.raise();
    // The first handler now unsubscribes a token that is already gone, which must not disturb the
    // raise.
    paused.raise();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0); // removed before its turn came
}

TEST(RandomNumbers, RepeatableWithASeed) {
    // Each pass draws an int and a float from the same stream, so the check covers both kinds of
    // draw mixed together.
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 20; ++i)
            v.push_back(float(Random::range(0, 1000)) + Random::range(-1.f, 1.f));
        return v;
    };
    Random::seed(42);
    auto first = draw();
    Random::seed(42);
    EXPECT_EQ(draw(), first);
    Random::seed(43);
    EXPECT_NE(draw(), first);
}

TEST(RandomNumbers, EffectsDrawsLeaveTheGamesStreamAlone) {
    // With effects on, 1, 2 or 3 effects draws come before each game draw. If the two shared a
    // stream, the game's numbers would shift from the first one on.
    auto game = [](bool withEffects) {
        std::vector<int> v;
        for (int i = 0; i < 50; ++i) {
            if (withEffects)
                for (int k = 0; k <= i % 3; ++k)
                    Random::effects().onUnitSphere();
            v.push_back(Random::range(0, 1 << 30));
        }
        return v;
    };
    Random::seed(9);
    const auto alone = game(false);
    Random::seed(9);
    EXPECT_EQ(game(true), alone);

    // The effects stream replays with the seed too, and is not the game's stream.
    auto effects = [] {
        std::vector<int> v;
        for (int i = 0; i < 50; ++i)
            v.push_back(Random::effects().range(0, 1 << 30));
        return v;
    };
    // Seeded again because game(true) above has already moved the effects stream forward.
    Random::seed(9);
    const auto first = effects();
    Random::seed(9);
    EXPECT_EQ(effects(), first);
    // Both lists come from seed 9 with the same range, so equal lists would mean that the two
    // streams are copies of each other.
    EXPECT_NE(first, alone);
}

TEST(RandomNumbers, IntRangeExcludesMaxFloatRangeStaysInside) {
    Random::seed(7);
    std::set<int> ints;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::range(2, 5);
        // ASSERT stops at the first bad draw instead of reporting up to 2000 of them.
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        ints.insert(v);
        float f = Random::range(-3.f, 3.f);
        ASSERT_GE(f, -3.f);
        ASSERT_LE(f, 3.f);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.f);
    }
    // Enough draws that each of 2, 3 and 4 turns up, and the fixed seed makes the outcome repeat
    // from run to run.
    EXPECT_EQ(ints, (std::set<int>{2, 3, 4}));
    // The width is zero, so there is nothing to pick from and the lower bound comes back.
    EXPECT_EQ(Random::range(5, 5), 5); // empty range
    EXPECT_FLOAT_EQ(Random::range(2.f, 2.f), 2.f);
    Quaternion q = Random::rotation();
    EXPECT_NEAR(dot(q, q), 1.f, 1e-5f);
}
