#include "content/Scenes.h"

#include "content/art/ArtTestScene.h"
#include "content/scenes/SceneBuilders.h"
#include "content/templates/Cars.h"

namespace content {

std::vector<engine::SceneInfo> buildTable() {
    // The car list names its car templates, so they are known before any scene loads it.
    registerCarTemplates();
    std::vector<engine::SceneInfo> table(SceneIndex::ArtTest + 1);
    table[SceneIndex::MainMenu] = {"MainMenu", buildMainMenuScene};
    table[SceneIndex::Gameplay] = {"Gameplay", buildGameplayScene};
    table[SceneIndex::Loading] = {"Loading", buildLoadingScene};
    table[SceneIndex::InformationPanel] = {"InformationPanel", buildInformationPanelScene};
    table[SceneIndex::CutScene] = {"CutScene", buildCutSceneScene};
    // Every art piece on one stretch of road, for screenshots.
    table[SceneIndex::ArtTest] = {"ArtTest", art::buildArtTestScene};
    return table;
}

} // namespace content
