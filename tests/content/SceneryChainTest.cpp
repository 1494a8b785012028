// The real scenery pieces of every theme under a car that does not just drive ahead: dropped under
// the ground, thrown beyond the rail, put back on the road and backed out of the first piece. The
// land stays under the car and no piece is laid twice.
#include "content/templates/scenery/Themes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/EnvironmentRecreation.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using engine::Vector3;

namespace {

struct Chain {
    const char* name; // the template's name
    const engine::Template& (*piece)();
    float step;
};
const Chain kChains[] = {{"GreenCountryPiece", content::scenery::greenCountryPiece, 930.f},
                         {"JunglePiece", content::scenery::junglePiece, 3400.f},
                         {"DesertRoadPiece", content::scenery::desertRoadPiece, 930.f},
                         {"DesertFarPiece", content::scenery::desertFarPiece, 930.f},
                         {"CityPiece", content::scenery::cityPiece, 930.f}};

// Where the pieces of a chain start along the road, in order.
std::vector<float> standing(const Chain& c) {
    std::vector<float> at;
    engine::World::current().forEachObject([&](engine::GameObject& g) {
        if (g.name() == std::string(c.name) + "(Clone)" && !g.destroyed())
            at.push_back(g.transform().position().z);
    });
    std::sort(at.begin(), at.end());
    return at;
}

TEST(SceneryChain, TheLandStaysUnderACarThatFallsIsThrownOrBacksOut) {
    constexpr float kStart = content::scenery::kFirstPieceStart;
    for (const Chain& c : kChains) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        world.instantiate(c.piece(), {2.2f, 0, kStart}, EnvironmentRecreation::copyRotation());
        auto& car = world.spawn("Car1(Clone)", {1.75f, 0.5f, 130});
        car.setTag("Player");
        car.add<engine::Rigidbody>().setUseGravity(false);
        car.add<engine::BoxCollider>().size = {2, 1.4f, 4.5f};
        const auto at = [&](Vector3 p) {
            car.transform().setPosition(p);
            world.frames(3);
            return standing(c);
        };
        const std::vector<float> onFirst{kStart, kStart + c.step};
        EXPECT_EQ(at({1.75f, 0.5f, 165}), onFirst);
        EXPECT_EQ(at({-15.7f, -12, 115}), onFirst) << "fallen through beside the road";
        EXPECT_EQ(at({-80, 2, 115}), onFirst) << "thrown far beyond the rail";
        EXPECT_EQ(at({0, 2, 125}), onFirst) << "put back on the road";
        EXPECT_EQ(at({0, 0.5f, kStart - 20}), (std::vector<float>{kStart - c.step, kStart})) << "backed out";
        EXPECT_EQ(at({0, 0.5f, 300}), onFirst) << "driving on again";
    }
}

} // namespace
