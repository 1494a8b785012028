// The intro's cars race past the camera for its whole length without ever driving inside one
// another, checked on every frame of the real cut scene.
#include "content/Scenes.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/CutSceneDrive.h"
#include "game/shell/SceneIndex.h"
#include "game/shell/sceneshift.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

struct Car {
    GameObject* go;
    Bounds box() const {
        auto renderers = go->getComponentsInChildren<MeshRenderer>();
        Bounds all = renderers.front()->bounds();
        for (auto* r : renderers) {
            all.encapsulate(r->bounds().min());
            all.encapsulate(r->bounds().max());
        }
        return all;
    }
};

TEST(Intro, NoTwoCarsOverlapOnAnyFrame) {
    Prefs::openInMemory();
    TestWorld world;
    world.setBuildTable(content::buildTable());
    world.loadSceneNow(SceneIndex::CutScene);
    world.frames(1);
    auto* shift = world.find("CutScene")->getComponent<sceneshift>();
    ASSERT_NE(shift, nullptr);
    shift->next_scene();

    // Every driven object that shows a body is a car (the camera rig drives too, but shows nothing).
    std::vector<Car> cars;
    for (auto* drive : world.find("CutSceneActors")->getComponentsInChildren<CutSceneDrive>())
        if (!drive->gameObject().getComponentsInChildren<MeshRenderer>().empty())
            cars.push_back({&drive->gameObject()});
    ASSERT_GE(cars.size(), 2u);

    const int frames = int(sceneshift::kCutSceneSeconds * 60.f);
    for (int f = 0; f < frames; ++f) {
        world.frames(1);
        for (size_t i = 0; i < cars.size(); ++i)
            for (size_t j = i + 1; j < cars.size(); ++j)
                ASSERT_FALSE(cars[i].box().intersects(cars[j].box()))
                    << cars[i].go->name() << " and " << cars[j].go->name() << " overlap on frame " << f;
    }
}

} // namespace
