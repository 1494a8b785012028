#pragma once
// Scene indices of the build table.
namespace SceneIndex {
inline constexpr int MainMenu = 0;
inline constexpr int Gameplay = 1;
inline constexpr int Loading = 2;
inline constexpr int InformationPanel = 3;
inline constexpr int CutScene = 4;
} // namespace SceneIndex
