/*
 * Checks that the engine sound starts playing and looping by itself at idle pitch, then rises with
 * a speed worked out from the car's movement, as the car has no physics body. At 100 km/h the
 * pitch should be half way to the top.
 */
#include "game/presentation/EngineHum.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(EngineHum, PitchFollowsTheCarsSpeed) {
    TestWorld world;
    auto& car = world.spawn("Car");
    car.add<AudioSource>().clip = AudioClip::silence("Hum", 1.f);
    auto& hum = car.add<EngineHum>();
    world.frame();
    auto* src = car.getComponent<AudioSource>();
    ASSERT_NE(src, nullptr);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(src->loop);
    EXPECT_NEAR(src->pitch, hum.idlePitch, 1e-3f);
    // 100 km/h along the road for two seconds.
    for (int i = 0; i < 120; ++i) {
        // 100 km/h is 27.8 units a second, or about 0.46 a frame at 60 frames a second.
        car.transform().translate({0, 0, 100.f / 3.6f / 60.f}, Space::World);
        world.frame();
    }
    EXPECT_NEAR(hum.speedKmh, 100.f, 2.f);
    EXPECT_NEAR(src->pitch, lerp(hum.idlePitch, hum.topPitch, 0.5f), 0.03f);
}
