/*
 * Sends a level's enemies in order and decides when the level is won. start sets the shared
 * counters from the row of the saved level; GenerateEnemy and Generate_HEli then send the next
 * car, pair, ship or helicopter, as long as PreviousCar or PreviousHeli is up. A line with nothing
 * left raises CheckCarEnemy or CheckHeli, and winorNot ends the level when both are up. An
 * unusable table refuses the level and leads back to the main menu.
 */
#include "game/enemies/CarCheck.h"

#include "engine/prefs/Prefs.h"
#include "game/common/SharedStatics.h"
#include "game/enemies/MoveWithPlayerEnemyCar.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/shell/GameManager.h"
#include "game/shell/SavedState.h"

#include <algorithm>
#include <string>

using engine::Prefs;

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* go = o.get()) go->setActive(on);
}
void write(const engine::Ref<engine::Text>& label, int value) {
    if (auto* t = label.get()) t->text = std::to_string(value);
}
// The sum of the car-line ordinals when every one of them is 1.
constexpr int kCarOrdinalsAtStart = 10;
constexpr int kHeliOrdinalsAtStart = 2;
} // namespace

// Besides what Set_value_At_start resets, this clears totalenemydied and Instance, which a new
// level leaves alone.
void CarCheck::resetShared() {
    for (int* ordinal :
         {&TempSimpleEnemycarNo, &TempDoubleSimpleEnemyCarNo, &TempBossCarNo, &TempDeathEnemyCarNo,
          &TempDoubleDeathEnemyCarNo, &TempBikeEnemyNo, &TempBikeDualEnemyNo, &TempJahazNo, &TempHeliNo})
        *ordinal = 1;
    doublecarscheck = Wingame = Killheli = killjahaz = TwoEnemies = Jahazandheli = false;
    CheckCarEnemy = CheckHeli = false;
    PreviousCar = PreviousHeli = NextHeli = true;
    totalenemydied = TotalCars = KilledCars = totalHeli = killedHeli = 0;
    Instance.reset();
}

void CarCheck::describe(engine::Operations<CarCheck>& ops) {
    using C = CarCheck;
// The values are static, so the lambdas ignore the instance they are given.
#define HG_SHARED(name) ops.computed(#name, [](const C&) { return C::name; })
    HG_SHARED(TempSimpleEnemycarNo);
    HG_SHARED(TempDoubleSimpleEnemyCarNo);
    HG_SHARED(TempBossCarNo);
    HG_SHARED(TempDeathEnemyCarNo);
    HG_SHARED(TempDoubleDeathEnemyCarNo);
    HG_SHARED(TempBikeEnemyNo);
    HG_SHARED(TempBikeDualEnemyNo);
    HG_SHARED(TempJahazNo);
    HG_SHARED(TempHeliNo);
    HG_SHARED(doublecarscheck);
    HG_SHARED(totalenemydied);
    HG_SHARED(Wingame);
    HG_SHARED(Killheli);
    HG_SHARED(killjahaz);
    HG_SHARED(TwoEnemies);
    HG_SHARED(Jahazandheli);
    HG_SHARED(PreviousCar);
    HG_SHARED(PreviousHeli);
    HG_SHARED(TotalCars);
    HG_SHARED(KilledCars);
    HG_SHARED(totalHeli);
    HG_SHARED(killedHeli);
    HG_SHARED(NextHeli);
    HG_SHARED(CheckCarEnemy);
    HG_SHARED(CheckHeli);
    HG_SHARED(Instance);
#undef HG_SHARED
    ops.computed("refused", [](const C& c) { return c.refused(); });
    ops.operation("Set_value_At_start", &C::Set_value_At_start)
        .operation("GenerateEnemy", &C::GenerateEnemy)
        .operation("Generate_HEli", &C::Generate_HEli)
        .operation("updateUI", &C::updateUI)
        .operation("winorNot", &C::winorNot)
        .operation("Level3HeliCopter", &C::StartLevel3HeliCopter);
}

// Runs before start, which needs the rows. If the table can't be loaded the list stays empty and
// currentRow refuses the level.
void CarCheck::awake() {
    if (!LevelsInformation.empty()) return; // rows given by the scene
    if (const LevelTable* table = LevelTable::load()) LevelsInformation = table->LevelsInformation;
}

void CarCheck::start() {
    Instance = this;
    Set_value_At_start();
    // Has to follow Set_value_At_start, which clears Jahazandheli. refused_ is tested last because
    // the currentRow calls above set it.
    if (const LevelsInfo* row = currentRow(); row && row->JahzOrHeli) Jahazandheli = true;
    if (refused_) startRoutine(refuseLevel());
}

// Gives the row to play, or null for a level that can't be played. The pointer goes into
// LevelsInformation, so it holds only while that list is unchanged. refused_ also keeps the same
// complaint from being logged on every call.
const LevelsInfo* CarCheck::currentRow() {
    const std::string file = std::string(LevelTable::kPath) + ".json";
    if (LevelsInformation.empty()) {
        if (!refused_) engine::log("Level table " + file + " has no rows: the level can't be played");
        refused_ = true;
        return nullptr;
    }
    const int level = Prefs::getInt(SavedState::Currentlevel);
    const int count = int(LevelsInformation.size());
    // Past the last level (the key stands one past it after the last win) or below the first:
    // the nearest row plays, and the key is left as it is.
    const int row = std::clamp(level, 1, count);
    // With 10 rows, level 11 plays row 10 and level 0 plays row 1. warnedLevel_ limits the message
    // to one for a level that stays the same.
    if (row != level && warnedLevel_ != level) {
        warnedLevel_ = level;
        engine::log("Level table " + file + ": level " + std::to_string(level) +
                    " is not in the table, playing row " + std::to_string(row));
    }
    const LevelsInfo& info = LevelsInformation[size_t(row - 1)];
    if (const std::string bad = info.negativeCount(); !bad.empty()) {
        if (!refused_)
            engine::log("Level table " + file + ": row " + std::to_string(row) + " has a negative count (" +
                        bad + "): the level can't be played");
        refused_ = true;
        return nullptr;
    }
    return &info;
}

engine::Routine CarCheck::refuseLevel() {
    // A scene change asked while the loading scene is still up would be turned away.
    auto settled = [] {
        const GameManager* gm = GameManager::Instance.get();
        // Without a game manager there is no loading to wait for, so the wait ends at once.
        return !gm || !gm->loading();
    };
    co_await engine::until(settled);
    if (auto* gp = VX_GamePlayHandler::Instacne.get()) gp->MainMenu();
}

// Each ordinal is the number of the next enemy of its kind, counted from 1, so "count >= ordinal"
// means one is still to come. A count of 0 fails that at once and the kind is skipped.
void CarCheck::Set_value_At_start() {
    for (int* ordinal :
         {&TempSimpleEnemycarNo, &TempDoubleSimpleEnemyCarNo, &TempBossCarNo, &TempDeathEnemyCarNo,
          &TempDoubleDeathEnemyCarNo, &TempBikeEnemyNo, &TempBikeDualEnemyNo, &TempJahazNo, &TempHeliNo})
        *ordinal = 1;
    doublecarscheck = Wingame = killjahaz = Killheli = TwoEnemies = Jahazandheli = false;
    CheckCarEnemy = CheckHeli = false;
    PreviousCar = PreviousHeli = NextHeli = true;

    const LevelsInfo* row = currentRow();
    // Stands in for the row of a refused level, so the sums and icons below need no null checks.
    const LevelsInfo none;
    const LevelsInfo& r = row ? *row : none;
    // A pair is one entry in the row but two cars: 3 simple cars, 1 boss and 2 simple pairs make 4
    // + 2 * 2 = 8.
    TotalCars = r.SimpleEnemycarNo + r.BossCarNo + r.DeathEnemyCarNo + r.BikeEnemyNo +
                2 * (r.DoubleSimpleEnemyCarNo + r.DoubleDeathEnemyCarNo + r.BikeDualEnemy);
    KilledCars = totalHeli = killedHeli = 0;
    if (TotalCars == 0) show(EnemyCarUI, false);
    if (TotalCars > 0) show(EnemyCarUI, true);
    if (!r.JahzOrHeli) {
        show(EnmyHeliUI, false);
    } else {
        show(EnmyHeliUI, true);
        totalHeli = r.jahaz + r.Heli;
        // One icon stands for the whole line; a row with both ships and helicopters shows the
        // ship.
        const bool ships = r.jahaz > 0;
        show(JahazIcon, ships);
        show(HelicopterIcon, !ships);
    }
    write(TotalHeliTarget, totalHeli);
    write(TotalCarTarget, TotalCars);
}

void CarCheck::updateUI() {
    // Counts from the ordinals, taking off their starting sum of 4 + 2 * 3 = 10. After two simple
    // cars and one simple pair it is 6 + 2 * 4 - 10 = 4. The generators call this before raising
    // an ordinal, so the enemy about to be sent isn't counted yet.
    KilledCars = TempSimpleEnemycarNo + TempBossCarNo + TempDeathEnemyCarNo + TempBikeEnemyNo +
                 2 * (TempDoubleSimpleEnemyCarNo + TempDoubleDeathEnemyCarNo + TempBikeDualEnemyNo) -
                 kCarOrdinalsAtStart;
    killedHeli = TempJahazNo + TempHeliNo - kHeliOrdinalsAtStart;
    write(TotalCarKilled, KilledCars);
    write(TotalHeliKilled, killedHeli);
}

// A missing template is logged and gives null, which callers pass on as an empty reference.
engine::GameObject* CarCheck::spawn(const engine::Template& t, const char* kind) {
    if (!t) {
        engine::log(std::string("CarCheck: no ") + kind + " template to send");
        return nullptr;
    }
    return &engine::instantiate(t);
}

// Tries the single kinds first, then the pairs, and sends at most one template per call. Sending
// from the row lowers PreviousCar, which must be up again before the next one can go.
engine::Ref<engine::GameObject> CarCheck::GenerateEnemy() {
    updateUI();
    const LevelsInfo* row = currentRow();
    if (!row) return {};

    // Single simple cars alternate their side.
    if (row->SimpleEnemycarNo >= TempSimpleEnemycarNo) {
        // Returning here, while simple cars remain, keeps the call from running on to the end of
        // the line and finishing it early.
        if (!PreviousCar) return {};
        PreviousCar = false;
        ++TempSimpleEnemycarNo;
        engine::GameObject* car = spawn(SimpleEnemycar, "SimpleEnemycar");
        TempGObj = car;
        if (auto* pursuit = MoveWithPlayerEnemyCar::Instance.get())
            pursuit->StartSideAnimation(SimpleEnemyCarSide);
        SimpleEnemyCarSide = !SimpleEnemyCarSide;
        return car;
    }
    struct Single {
        int count;
        // A reference, so raising it in the loop changes the shared counter itself. The order of
        // the list below is the sending order.
        int& ordinal;
        const engine::Template& t;
        const char* kind;
    };
    for (const Single& s : {Single{row->BossCarNo, TempBossCarNo, BossCar, "BossCar"},
                            Single{row->DeathEnemyCarNo, TempDeathEnemyCarNo, DeathEnemyCar, "DeathEnemyCar"},
                            Single{row->BikeEnemyNo, TempBikeEnemyNo, BikeEnemy, "BikeEnemy"}}) {
        if (s.count >= s.ordinal && PreviousCar) {
            PreviousCar = false;
            ++s.ordinal;
            return spawn(s.t, s.kind);
        }
    }
    // The ordinal rises by one for the pair; updateUI doubles it. Singles are tried before pairs,
    // so no single car of the row follows while doublecarscheck is up.
    auto sendPair = [this](int& ordinal, const engine::Template& t, const char* kind) {
        TwoEnemies = true;
        PreviousCar = false;
        doublecarscheck = true;
        ++ordinal;
        return engine::Ref<engine::GameObject>(spawn(t, kind));
    };
    if (row->DoubleSimpleEnemyCarNo >= TempDoubleSimpleEnemyCarNo && PreviousCar)
        return sendPair(TempDoubleSimpleEnemyCarNo, DoubleSimpleEnemyCar, "DoubleSimpleEnemyCar");
    // A death-car pair still to come holds the line, as single simple cars do.
    if (row->DoubleDeathEnemyCarNo >= TempDoubleDeathEnemyCarNo) {
        if (!PreviousCar) return {};
        return sendPair(TempDoubleDeathEnemyCarNo, DoubleDeathEnemyCar, "DoubleDeathEnemyCar");
    }
    if (row->BikeDualEnemy >= TempBikeDualEnemyNo && PreviousCar)
        return sendPair(TempBikeDualEnemyNo, DoubleBikeEnemy, "DoubleBikeEnemy");

    // Nothing left in the row: infinity mode keeps sending single cars, a level finishes the line.
    if (Prefs::getInt(SavedState::Infinite) == 1) {
        // The row's pairs are over: every further car is alone and asks for the next one itself,
        // instead of waiting for a second death that would never come.
        doublecarscheck = false;
        // Leaves the ordinals and PreviousCar alone, so the killed count stays at the row's total
        // however many extra cars come.
        return spawn(SimpleEnemycar, "SimpleEnemycar");
    }
    CheckCarEnemy = true;
    winorNot();
    return {};
}

// Sends the row's ships first, then its helicopters, one at a time behind PreviousHeli.
void CarCheck::Generate_HEli() {
    updateUI();
    const LevelsInfo* row = currentRow();
    if (!row) return;
    if (!row->JahzOrHeli) {
        // A level without this line counts it as finished; otherwise winorNot would wait for it
        // and the cars alone could not win.
        CheckHeli = true;
        winorNot();
        return;
    }
    if (row->jahaz >= TempJahazNo) {
        // The line waits here while the last ship is still up; running on would send a helicopter
        // beside it or end the line.
        if (!PreviousHeli) return;
        spawn(Jahaz, "Jahaz");
        ++TempJahazNo;
        killjahaz = true;
        PreviousHeli = false;
        return;
    }
    if (row->Heli >= TempHeliNo) {
        if (!PreviousHeli) return;
        spawn(heli, "heli");
        ++TempHeliNo;
        Killheli = true;
        PreviousHeli = false;
        return;
    }
    CheckHeli = true;
    winorNot();
}

void CarCheck::winorNot() {
    // A level is won once: the escape level's light may have won it already, and a kill after
    // that must not pay it out a second time.
    if (!CheckHeli || !CheckCarEnemy || Wingame) return;
    const bool escapeLevel = Prefs::getInt(SavedState::Currentlevel) == kHelicopterEscapeLevel;
    // Lowers both line flags and Wingame too, so Wingame can only be raised after it; the other
    // way round the level could be won again.
    Set_value_At_start();
    Wingame = true;
    if (auto* gp = VX_GamePlayHandler::Instacne.get()) {
        if (escapeLevel)
            gp->Level3NExt();
        else
            gp->EnemyDied();
    }
}

// Wraps the routine in a plain call, so it can be bound as an operation.
void CarCheck::StartLevel3HeliCopter() { startRoutine(Level3HeliCopter()); }

engine::Routine CarCheck::Level3HeliCopter() {
    // Real time, so slowing or pausing the game doesn't hold back the free car.
    co_await engine::realtime(kFreeCarDelay);
    spawn(FreeCar, "FreeCar");
    show(FreeHeliCarUi, true);
    show(BulletUi, false);
}

namespace {
// Back to their start-of-program values, for tests only.
const game::SharedStatics kCarCheckStatics{[] { CarCheck::resetShared(); }};
} // namespace
