#pragma once
// The scenes of the build table by index, and the time every scene change takes. Everything that
// names a scene number or waits out a scene change says it with these.
namespace scenes {

enum SceneIndex : int {
    MainMenu = 0,
    Gameplay = 1,
    Loading = 2,
    InformationPanel = 3,
    CutScene = 4,
    ArtTest = 5, // not part of the game's flow: the art kit on show, for screenshots
};

// The loading bar's minimum time when the game manager changes scenes through the loading scene.
inline constexpr float kSceneChangeSeconds = 7.f;

} // namespace scenes

using scenes::SceneIndex;
