/*
 * Builds a helicopter with a health slider under a root object and strikes it through ApplyHealth.
 * The cases follow it from the hit through the fall to the removal of the wreck and the request
 * for the next one, with and without a director.
 */
#include "EnemiesFixture.h"

#include "engine/ui/Slider.h"
#include "game/enemies/EnemyAirBody.h"

namespace {

class AirBodyTest : public EnemiesTest {
protected:
    EnemyAirBody* body = nullptr;
    engine::GameObject* root = nullptr;

    // A helicopter as the director sends it, with a health display of `hp`.
    void launch(float hp) {
        root = &world.spawn("heli(Clone)");
        auto& part = world.spawn("Helicopter", {0, 10, 30}, &root->transform());
        auto& slider = world.spawn("Health", {}, &part.transform()).add<engine::Slider>();
        slider.setMaxValue(hp);
        slider.setValue(hp);
        body = &part.add<EnemyAirBody>();
        body->health = &slider;
        body->wreck = root;
    }
};

TEST_F(AirBodyTest, EachExplosionTakesAHundredAndTheLastOneBringsItDownAndSendsTheNext) {
    makeDirector(withAir(row(0), 0, 2));
    levelStarts();
    ASSERT_EQ(sent, std::vector<std::string>{"Heli"});
    launch(200.f);
    body->ApplyHealth();
    // Longer than a whole fall, so a helicopter brought down by the first hit (200 to 100) would
    // be gone by now.
    world.advance(EnemyAirBody::kFallSeconds + 0.2);
    EXPECT_FALSE(body->destroyed);
    EXPECT_EQ(sent.size(), 1u);
    body->ApplyHealth();
    EXPECT_TRUE(body->destroyed);
    const float height = body->transform().position().y;
    world.advance(EnemyAirBody::kFallSeconds * 0.5);
    EXPECT_LT(body->transform().position().y, height); // it falls before it goes
    EXPECT_EQ(sent.size(), 1u);
    // One and a half fall times since the last hit, so the wreck is removed and the second
    // helicopter sent.
    world.advance(EnemyAirBody::kFallSeconds);
    EXPECT_EQ(sent, (std::vector<std::string>{"Heli", "Heli"}));
    EXPECT_EQ(world.find("heli(Clone)"), nullptr);
    EXPECT_FALSE(CarCheck::PreviousHeli); // taken by the next one
    EXPECT_EQ(heliKilled->text, "1");
}

TEST_F(AirBodyTest, WithoutADirectorTheWreckStaysWhereItIs) {
    // One hit of a hundred is enough here.
    launch(100.f);
    body->ApplyHealth();
    world.advance(EnemyAirBody::kFallSeconds + 0.5);
    EXPECT_NE(world.find("heli(Clone)"), nullptr);
}

} // namespace
