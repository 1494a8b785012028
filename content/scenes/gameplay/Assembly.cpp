// Scene 1: one level run, put together from its parts in the order they stack on screen.
#include "content/scenes/SceneBuilders.h"
#include "content/scenes/gameplay/GameplayParts.h"
#include "game/common/Layers.h"

namespace content {

void buildGameplayScene() {
    using namespace gameplay;
    game::layers::setUpCollisions();
    auto& spawnPoint = buildEnvironment();
    buildThemes();
    auto& camera = buildCameraRig();
    auto& gp = buildController(spawnPoint, camera);
    buildTraffic(camera);
    buildBoss();
    // The wave director joins here.

    auto& hud = buildHud(gp);
    buildDirector(gp);
    buildSearchlight(gp);
    buildHeliShooting(hud, camera);
    buildIntroView(gp, camera, buildViewButton(hud, camera));
    buildCashLabel(hud);
    buildSteeringButtons(hud);
    buildNitroAndSpeedo(hud, camera);
    buildFireButtons(hud, gp);
    buildHudOverlays(hud, gp);
    buildRunStartHints(hud);

    buildEndPanels(gp);
    buildInfinityEndPanel(gp);
    auto& settingsButton = buildPausePanel(gp);
    buildSettingsPanel(gp, hud, settingsButton);
    buildTutorialCanvas();
}

} // namespace content
