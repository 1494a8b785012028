// Which random stream a particle's path comes from: rounds that can hit belong to the game, so a
// seeded run's hits do not depend on how many sparks and puffs drew first; the rest are looks.
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

struct StreamCase {
    const char* name;
    bool collides;
    bool drawsFromGame; // otherwise from the effects stream
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class ParticleStream : public ::testing::TestWithParam<StreamCase> {};

// The next draw of each stream after a seed and whatever ran in between.
struct NextDraws {
    int game, effects;
    bool operator==(const NextDraws&) const = default;
};
NextDraws nextDraws() { return {Random::range(0, 1 << 30), Random::effects().range(0, 1 << 30)}; }

TEST_P(ParticleStream, SpreadDrawsFromTheStreamOfWhatTheParticlesDecide) {
    const auto& c = GetParam();
    TestWorld world;
    auto& gun = world.spawn("Gun");
    auto& ps = gun.add<ParticleSystem>();
    ps.shape.shape = ParticleShape::Sphere;
    ps.emission.rateOverTime = 0.f;
    ps.collision.enabled = c.collides;
    world.frame();

    Random::seed(3);
    const NextDraws untouched = nextDraws();
    Random::seed(3);
    ps.emit(5);
    const NextDraws after = nextDraws();
    EXPECT_EQ(after.game != untouched.game, c.drawsFromGame);
    EXPECT_EQ(after.effects != untouched.effects, !c.drawsFromGame);
}

INSTANTIATE_TEST_SUITE_P(Particles, ParticleStream,
                         ::testing::Values(StreamCase{"rounds that hit", true, true},
                                           StreamCase{"sparks that hit nothing", false, false}));

} // namespace
