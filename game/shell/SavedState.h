#pragma once
// The saved-state keys every part of the game shares, the first-run defaults, and the one-time
// "seen" flag convention. Every read goes to the store at the moment it is needed; nothing here
// keeps a copy.
#include <functional>
#include <string>

namespace SavedState {

inline constexpr const char* level = "level";
inline constexpr const char* Currentlevel = "Currentlevel";
inline constexpr const char* Currency = "Currency";
inline constexpr const char* PrivacyPolicy = "PrivacyPolicy";
inline constexpr const char* CutScene = "CutScene";
inline constexpr const char* Music = "Music";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* ControllerType = "ControllerType";
inline constexpr const char* control = "control";
inline constexpr const char* SelectedPlayerCarIndex = "SelectedPlayerCarIndex";
inline constexpr const char* Infinite = "Infinite";
inline constexpr const char* Infinity = "Infinity";
inline constexpr const char* InfinityRupees = "InfinityRupees";
inline constexpr const char* InfinityDisable = "InfinityDisable";
inline constexpr const char* unlockcar = "unlockcar";
inline constexpr const char* GameplayArrow = "GameplayArrow";
inline constexpr const char* GLYPE = "GLYPE";
inline constexpr const char* MainMenuTutorial = "MainMenuTutorial";
inline constexpr const char* ModeSelectionTutorial = "ModeSelectionTutorial";
inline constexpr const char* LevelModeSelectionTutorial = "LevelModeSelectionTutorial";
inline constexpr const char* GaragelevelSelectionTutorial = "GaragelevelSelectionTutorial";
inline constexpr const char* SelectedModeIndex = "SelectedModeIndex";
inline constexpr const char* SelectedLevel = "SelectedLevel";
inline constexpr const char* Cash = "Cash";
inline constexpr const char* lastSavedDate2 = "lastSavedDate2"; // string, read with default "1"
inline constexpr const char* Bloom = "Bloom";
inline constexpr const char* LensFlare = "LensFlare";
inline constexpr const char* HQLights = "HQLights";
// The marker of the saved-state safety net (SetAllPlayerPref); nothing in the game writes it.
inline constexpr const char* SetAllPlayerPref = "SetAllPlayerPref";

inline constexpr int kLastLevel = 60;
inline constexpr int kSeenValue = 50;

// The ownership key of a garage car: its menu object's name + "Owned" ("Car3(Clone)Owned").
std::string ownedKey(const std::string& carObjectName);

// One-time flags count as seen only above 1; setting one writes 50.
bool seen(const char* key);
void markSeen(const char* key);

// The first-run defaults, written in this order: "level" 1, "PrivacyPolicy" 50, "Currency" 0,
// "control" 0, "unlockcar" 0, "CutScene" 0; "Currentlevel" = "level" when that lies in 1..60;
// then `refreshLevelScreen` (the level buttons, when they exist); then "Music" 1, "Sound" 1,
// "ControllerType" 1. The privacy acceptance then adds 50 to "PrivacyPolicy" itself.
void writeFirstRunDefaults(const std::function<void()>& refreshLevelScreen = {});

// Adds to a key by reading it and writing it back in the same call. Every writer that adds to a
// saved integer (cash above all) goes through here: the sum holds at the 32-bit limits instead
// of wrapping a rich player's cash to a debt.
void addInt(const char* key, int amount);
int saturatingAdd(int value, int amount);

} // namespace SavedState
