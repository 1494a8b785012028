// The real gameplay scene with a second car on the road: traffic and enemy cars drive with the same
// vehicle controller, and none of them may take the player's buttons, keys or camera.
#include "content/Scenes.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDashboard.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/presentation/VX_CarCamera.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

struct OtherCarCase {
    const char* name;
    bool beforeThePlayer; // on the road when the scene loads, or joining after the car spawned
};
void PrintTo(const OtherCarCase& c, std::ostream* os) { *os << c.name; }

class SecondCar : public ::testing::TestWithParam<OtherCarCase> {
protected:
    TestWorld world;
    VehicleController* other = nullptr;

    SecondCar() {
        Prefs::openInMemory();
        Input::reset();
        Resources::setRoot(HG_SOURCE_DIR "/assets"); // the real car list
        world.setBuildTable(content::buildTable());
        world.loadSceneNow(SceneIndex::Gameplay);
        world.frames(1);
    }
    ~SecondCar() override { Input::reset(); }

    void addOtherCar() {
        auto& go = world.spawn("TrafficCar", {-5.25f, 0.6f, 20.f});
        go.add<BoxCollider>().size = {1.8f, 1.f, 4.f};
        go.add<Rigidbody>().setMass(1200.f);
        other = &go.add<VehicleController>();
        other->StartEngine();
    }
    VX_GamePlayHandler& gp() { return *VX_GamePlayHandler::Instacne; }
    VehicleController& mine() { return *gp().PlayerHandler->carController; }
    Button& button(const char* name) {
        return *world.find(std::string("GameplayCanvas/") + name)->getComponent<Button>();
    }
};

TEST_P(SecondCar, ThePlayerKeepsTheButtonsTheKeysAndTheCamera) {
    if (GetParam().beforeThePlayer) addOtherCar();
    gp().StartGameplay();
    world.frames(2);
    if (!GetParam().beforeThePlayer) addOtherCar();
    world.frames(2);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(&mine(), other);
    EXPECT_EQ(VehicleController::Instance.get(), &mine());
    EXPECT_EQ(VX_PlayerHandler::playerCar(), &mine());

    button("SteerLeft").onPointerDown({});
    world.advance(0.3);
    EXPECT_LT(mine().steerInput, -0.5f);
    EXPECT_EQ(other->steerInput, 0.f);
    button("SteerLeft").onPointerUp({});

    Input::setKey(Key::Right, true);
    world.advance(0.6);
    EXPECT_GT(mine().steerInput, 0.5f);
    EXPECT_EQ(other->steerInput, 0.f);
    Input::setKey(Key::Right, false);

    // The car camera, the dashboard and a car camera that never heard of the spawn all follow
    // the player's car.
    world.advance(3.0); // the car camera takes a moment to settle behind the car
    auto* chase = world.find("Main Camera");
    ASSERT_NE(chase->getComponent<VX_CarCamera>(), nullptr);
    EXPECT_EQ(chase->getComponent<VX_CarCamera>()->playerCar.get(), &mine().transform());
    EXPECT_NEAR(chase->transform().position().z - mine().transform().position().z, -7.f, 1.5f);
    auto* dashboard = world.find("GameplayCanvas")->getComponentInChildren<VehicleDashboard>();
    ASSERT_NE(dashboard, nullptr);
    EXPECT_EQ(dashboard->speed, mine().speed);
    auto& carCamera = world.spawn("CarCamera").add<VX_CarCamera>();
    world.frames(1);
    EXPECT_EQ(carCamera.playerCar.get(), &mine().transform());
}

INSTANTIATE_TEST_SUITE_P(Cars, SecondCar,
                         ::testing::Values(OtherCarCase{"OnTheRoadFromTheStart", true},
                                           OtherCarCase{"JoiningAfterTheSpawn", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
