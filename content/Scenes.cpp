#include "content/Scenes.h"

#include "content/art/ArtTestScene.h"

#include "content/scenes/SceneBuilders.h"
#include "content/templates/Cars.h"

namespace content {

std::vector<engine::SceneInfo> buildTable() {
    // The car list names its car templates, so they are known before any scene loads it.
    registerCarTemplates();
    return {
        {"MainMenu", buildMainMenuScene},
        {"Gameplay", buildGameplayScene},
        {"Loading", buildLoadingScene},
        {"InformationPanel", buildInformationPanelScene},
        {"CutScene", buildCutSceneScene},
        {"ArtTest", art::buildArtTestScene}, // every art piece on one stretch of road, for screenshots
    };
}

} // namespace content
