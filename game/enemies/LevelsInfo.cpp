/*
 * Fetches the level table through the resource loader and, only when that yields nothing, reads
 * the JSON again itself to find what is wrong. That second pass converts the rows one at a time
 * and logs the first that fails. The negative-count check works on a single row already converted,
 * and loading does not run it.
 */
#include "game/enemies/LevelsInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>
#include <utility>

std::string LevelsInfo::negativeCount() const {
    // The order here decides which name is reported: with BossCarNo at -2 and Heli at -1 the
    // answer is "BossCarNo -2". The names are spelled as in the data, so a designer can search for
    // them.
    const std::pair<const char*, int> counts[] = {{"SimpleEnemycarNo", SimpleEnemycarNo},
                                                  {"DoubleSimpleEnemyCarNo", DoubleSimpleEnemyCarNo},
                                                  {"BossCarNo", BossCarNo},
                                                  {"DeathEnemyCarNo", DeathEnemyCarNo},
                                                  {"DoubleDeathEnemyCarNo", DoubleDeathEnemyCarNo},
                                                  {"BikeEnemyNo", BikeEnemyNo},
                                                  {"BikeDualEnemy", BikeDualEnemy},
                                                  {"jahaz", jahaz},
                                                  {"Heli", Heli}};
    for (const auto& [name, value] : counts)
        if (value < 0) return std::string(name) + " " + std::to_string(value);
    return {};
}

namespace {
// Names the first row that does not fit a level row, so a designer finds it in the file.
void explainMalformedRow() {
    const auto file = engine::Resources::root() / (std::string(LevelTable::kPath) + ".json");
    std::optional<engine::Dyn> d;
    try {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        d = engine::Dyn::parseJson(text.str());
    } catch (const std::exception&) {
        return; // not JSON at all: the loader's line already says so
    }
    // A top level that is no object and a missing key both end as null, so one message covers them
    // and a value that is not a list.
    const engine::Dyn* rows = d && d->isObject() ? d->find("LevelsInformation") : nullptr;
    if (!rows || !rows->isArray()) {
        engine::log("Level table " + file.string() + " has no \"LevelsInformation\" list of rows");
        return;
    }
    for (size_t i = 0; i < rows->items().size(); ++i) {
        LevelsInfo row;
        if (!engine::fromDyn(rows->items()[i], row)) {
            // Levels count from 1 and the list from 0, so a bad items()[4] is reported as row 5.
            engine::log("Level table " + file.string() + ": row " + std::to_string(i + 1) + " (level " +
                        std::to_string(i + 1) + ") is not a level row");
            return;
        }
    }
}
} // namespace

const LevelTable* LevelTable::load() {
    const LevelTable* table = engine::Resources::load<LevelTable>(kPath);
    // This only logs; the caller still gets null and has to handle it.
    if (!table) explainMalformedRow();
    return table;
}
