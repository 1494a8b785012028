/*
 * Tests four small enemy helpers without the shared fixture: the random body paint, the random
 * taunt sign, the car stat bars and the knock-away on impact. Each case builds its own world with
 * just the objects its component needs. Where the component makes a random choice, its object
 * stays inactive until its fields are filled, and is then activated and given a frame. The other
 * two rely on colliders meeting in the physics step.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/DummyCarPower.h"
#include "game/enemies/RandomTaunt.h"
#include "game/enemies/changeEnemyColor.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

namespace {

// A texture with nothing but a name, which is enough for a test to tell which picture a material
// was given.
TexturePtr picture(const char* name) {
    auto t = std::make_shared<Texture2D>();
    t->name = name;
    return t;
}

TEST(EnemyPaint, BodyAndRearAlwaysTakeTheSameColour) {
    TestWorld world;
    // Both tables run in the same order, so one drawn index must pick matching entries: 1 means
    // "Yellow" on the body and "BackYellow" at the rear.
    const char* body[] = {"Red", "Yellow", "Green"};
    const char* rear[] = {"BackRed", "BackYellow", "BackGreen"};
    std::set<int> drawn;
    for (int run = 0; run < 30; ++run) {
        auto& car = world.spawn("Car");
        // Inactive while the pictures and the rear renderer are assigned, so the draw made after
        // activation finds them in place.
        car.setActive(false);
        auto& r = car.add<MeshRenderer>();
        // Three materials on the body, since the paint must reach each of them and not just the
        // first.
        r.setMaterials({makeMaterial("a"), makeMaterial("b"), makeMaterial("c")});
        auto& back = world.spawn("Back", {}, &car.transform()).add<MeshRenderer>();
        back.setMaterials({makeMaterial("rear")});
        auto& paint = car.add<changeEnemyColor>();
        paint.Red = picture("Red"), paint.Yellow = picture("Yellow"), paint.Green = picture("Green");
        paint.BackRed = picture("BackRed"), paint.BackYellow = picture("BackYellow"),
        paint.BackGreen = picture("BackGreen");
        paint.Back = &back;
        car.setActive(true);
        world.frames(1);
        ASSERT_GE(paint.i, 0);
        ASSERT_LE(paint.i, 2);
        drawn.insert(paint.i);
        for (const auto& m : r.materials())
            EXPECT_EQ(m->mainTexture()->name, body[paint.i]);
        EXPECT_EQ(back.materials()[0]->mainTexture()->name, rear[paint.i]);
        destroy(car);
        world.frames(1);
    }
    // If the three colours are equally likely, the chance that thirty draws miss one is about 3 *
    // (2/3)^30, roughly one in 64,000.
    EXPECT_EQ(drawn.size(), 3u); // thirty draws reach every colour
}

TEST(EnemyTaunt, ShowsExactlyOneSign) {
    TestWorld world;
    auto& enemy = world.spawn("Enemy");
    enemy.setActive(false);
    auto& taunt = enemy.add<RandomTaunt>();
    for (int i = 0; i < 3; ++i) {
        auto& sign = world.spawn("Sign" + std::to_string(i), {}, &enemy.transform());
        // Every sign starts hidden, so the count at the end is the number the taunt itself
        // switched on.
        sign.setActive(false);
        taunt.Taunt.push_back(&sign);
    }
    enemy.setActive(true);
    world.frames(1);
    int shown = 0;
    for (auto& s : taunt.Taunt)
        shown += s->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

TEST(CarStatBars, FillByTheNameOfTheCarThatDrivesIn) {
    struct Case {
        const char* name;
        float fill;
    };
    // The last two names match no entry and must leave the bars at the 0.1 they are given below;
    // "Car3" lacks the "(Clone)" ending that the first three carry.
    for (const Case c : {Case{"Car1(Clone)", 0.65f}, Case{"Car5(Clone)", 0.85f}, Case{"Car8(Clone)", 1.f},
                         Case{"Car3", 0.1f}, Case{"Traffic(Clone)", 0.1f}}) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        auto& stand = world.spawn("Stand");
        auto& trigger = stand.add<BoxCollider>();
        trigger.size = {6, 4, 6};
        trigger.isTrigger = true;
        auto& bars = stand.add<DummyCarPower>();
        Image* images[4];
        for (int i = 0; i < 4; ++i) {
            images[i] = &world.spawn("Bar" + std::to_string(i)).add<Image>();
            images[i]->setFillAmount(0.1f);
        }
        bars.Power = images[0], bars.Acceleration = images[1], bars.Speed = images[2],
        bars.Handling = images[3];
        // The car starts inside the trigger, which reaches 3 units from the centre along z, so no
        // driving is needed.
        auto& car = world.spawn(c.name, {0, 0, 1});
        car.add<BoxCollider>();
        car.add<Rigidbody>().setIsKinematic(true);
        // Three frames of 1/60 s make 0.05 s, long enough for a physics step to report the
        // overlap.
        world.frames(3);
        // The four bars share one fill per car, so a bar left out would still show 0.1.
        for (auto* image : images)
            EXPECT_FLOAT_EQ(image->fillAmount(), c.fill);
    }
}

} // namespace

#include "game/enemies/EnemyAI.h"

namespace {

TEST(EnemyKnockAway, AnEnemyTaggedObjectItHitsIsThrownFreeOfTheRoadAndGoneHalfASecondLater) {
    // "Civilian" is the control: the same bodies meet in the same way, but nothing may be released
    // or removed.
    for (const char* tag : {"enemy", "Civilian"}) {
        SCOPED_TRACE(tag);
        TestWorld world;
        auto& ram = world.spawn("Ram", {0, 0, 0});
        ram.add<BoxCollider>().size = {2, 1, 4};
        ram.add<Rigidbody>().setIsKinematic(true);
        auto& ai = ram.add<EnemyAI>();
        auto& shooter = world.spawn("Shooter").add<Image>(); // any switchable behaviour
        ai.esc = &shooter;
        auto& victim = world.spawn("Victim", {0, 0, 6});
        victim.setTag(tag);
        victim.add<BoxCollider>().size = {2, 1, 4};
        auto& body = victim.add<Rigidbody>();
        body.setUseGravity(false);
        // Two constraints are set so the test can tell releasing the height lock from wiping the
        // whole mask.
        body.setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX);
        world.frames(1);
        EXPECT_FLOAT_EQ(ai.health, 100.f);
        // Both bodies are 4 long. The ram first spans z -2 to 2 and the victim 4 to 8; at z 3 the
        // ram reaches 5 and overlaps the victim by 1.
        ram.transform().setPosition({0, 0, 3});
        world.advance(0.1);
        const bool hit = std::string(tag) == "enemy";
        EXPECT_EQ(ai.enemy.get() == &victim, hit);
        EXPECT_EQ(any(body.constraints() & RigidbodyConstraints::FreezePositionY), !hit);
        EXPECT_TRUE(any(body.constraints() & RigidbodyConstraints::FreezeRotationX)); // the rest stay
        // The removal delay comes from the class constant, and the extra 0.1 s puts the look
        // safely past it.
        world.advance(EnemyAI::kKnockedAwaySeconds + 0.1);
        EXPECT_EQ(world.find("Victim") == nullptr, hit);
        ai.disableShooting();
        EXPECT_FALSE(shooter.enabled());
    }
}

} // namespace
