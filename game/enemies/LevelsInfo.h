#pragma once
// One row of the level table: how many enemies of each kind a level sends. The table itself is a
// data file, assets/VX_Assets/LevelsInformation.json, authored by level designers.
#include "engine/core/Fields.h"

#include <optional>
#include <string>
#include <vector>

struct LevelsInfo {
    HG_RECORD(LevelsInfo)
    HG_FIELD(int, SimpleEnemycarNo, 0);
    HG_FIELD(int, DoubleSimpleEnemyCarNo, 0);
    HG_FIELD(int, BossCarNo, 0);
    HG_FIELD(int, DeathEnemyCarNo, 0);
    HG_FIELD(int, DoubleDeathEnemyCarNo, 0);
    HG_FIELD(int, BikeEnemyNo, 0);
    HG_FIELD(int, BikeDualEnemy, 0);
    HG_FIELD(bool, JahzOrHeli, false);
    HG_FIELD(int, jahaz, 0);
    HG_FIELD(int, Heli, 0);

    // The first count below zero, as "Name -N"; empty when every count is usable.
    std::string negativeCount() const;
};

// The level table file as the resource loader reads it.
struct LevelTable {
    HG_RECORD(LevelTable)
    HG_FIELD(std::vector<LevelsInfo>, LevelsInformation);

    static constexpr const char* kPath = "VX_Assets/LevelsInformation";
    // The table, or nothing when the file is missing or malformed (the loader's log line says
    // which, and a row of the wrong shape is named by its level number).
    static const LevelTable* load();
};
