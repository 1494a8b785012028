#pragma once
// One builder per scene of the build table.
namespace content {

void buildMainMenuScene();
void buildGameplayScene();
void buildLoadingScene();
void buildInformationPanelScene();
void buildCutSceneScene();

} // namespace content
