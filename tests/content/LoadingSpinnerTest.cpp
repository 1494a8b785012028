// The loading panel's wheel keeps turning while a level loads, so the wait never looks frozen.
#include "content/Scenes.h"
#include "engine/prefs/Prefs.h"
#include "game/presentation/Rotators.h"
#include "game/shell/SceneIndex.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadingPanel, SpinnerTurnsThirtyDegreesASecond) {
    engine::Prefs::openInMemory();
    TestWorld world;
    world.setBuildTable(content::buildTable());
    world.loadSceneNow(SceneIndex::Loading);
    world.frames(1);
    auto* spinner = world.find("LoadingSpinner");
    ASSERT_NE(spinner, nullptr);
    ASSERT_NE(spinner->getComponent<UIROTATOR>(), nullptr);
    const float before = spinner->transform().eulerAngles().z;
    world.advance(2.0);
    const float turned = spinner->transform().eulerAngles().z - before;
    EXPECT_NEAR(turned, 2.f * UIROTATOR::kDegreesPerSecond, 1.f);
}

} // namespace
