#pragma once
// The gameplay scene's enemy director. Enemies come on two lines that run side by side: the car
// line (single cars, boss cars, death cars and bikes, then their pairs) and the helicopter line
// (ships, then helicopters). Each line has at most one enemy on the road; a death frees its line
// and asks for the next one. When both lines have nothing left to send the level is won.
//
// The counters are shared by the whole game (the damage managers, the explosions and the level
// end read them without a reference) and show in the director's fields in the state dump.
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/enemies/LevelsInfo.h"

#include <optional>
#include <vector>

class CarCheck : public engine::Behaviour {
public:
    HG_COMPONENT(CarCheck)

    static constexpr float kFreeCarDelay = 2.f; // real seconds
    static constexpr int kHelicopterEscapeLevel = 5;

    // Filled from the level table file when the director is created, unless the scene gave rows.
    HG_FIELD(std::vector<LevelsInfo>, LevelsInformation);

    HG_FIELD(engine::Template, SimpleEnemycar);
    HG_FIELD(engine::Template, DoubleSimpleEnemyCar);
    HG_FIELD(engine::Template, BossCar);
    HG_FIELD(engine::Template, DeathEnemyCar);
    HG_FIELD(engine::Template, DoubleDeathEnemyCar);
    HG_FIELD(engine::Template, BikeEnemy);
    HG_FIELD(engine::Template, DoubleBikeEnemy);
    HG_FIELD(engine::Template, Jahaz);
    HG_FIELD(engine::Template, heli);

    HG_FIELD(engine::Ref<engine::GameObject>, EnemyCarUI);
    HG_FIELD(engine::Ref<engine::GameObject>, EnmyHeliUI);
    HG_FIELD(engine::Ref<engine::GameObject>, JahazIcon);
    HG_FIELD(engine::Ref<engine::GameObject>, HelicopterIcon);
    HG_FIELD(engine::Ref<engine::Text>, TotalCarTarget);
    HG_FIELD(engine::Ref<engine::Text>, TotalCarKilled);
    HG_FIELD(engine::Ref<engine::Text>, TotalHeliTarget);
    HG_FIELD(engine::Ref<engine::Text>, TotalHeliKilled);

    HG_FIELD(engine::Template, FreeCar);
    HG_FIELD(engine::Ref<engine::GameObject>, FreeHeliCarUi);
    HG_FIELD(engine::Ref<engine::GameObject>, BulletUi);

    HG_FIELD(bool, SimpleEnemyCarSide, true);
    HG_FIELD(engine::Ref<engine::GameObject>, TempGObj);

    // Shared state, one set for the whole game.
    static inline int TempSimpleEnemycarNo = 1;
    static inline int TempDoubleSimpleEnemyCarNo = 1;
    static inline int TempBossCarNo = 1;
    static inline int TempDeathEnemyCarNo = 1;
    static inline int TempDoubleDeathEnemyCarNo = 1;
    static inline int TempBikeEnemyNo = 1;
    static inline int TempBikeDualEnemyNo = 1;
    static inline int TempJahazNo = 1;
    static inline int TempHeliNo = 1;
    static inline bool doublecarscheck = false;
    static inline int totalenemydied = 0;
    static inline bool Wingame = false;
    static inline bool Killheli = false;
    static inline bool killjahaz = false;
    static inline bool TwoEnemies = false;
    static inline bool Jahazandheli = false;
    static inline bool PreviousCar = true;
    static inline bool PreviousHeli = true;
    static inline int TotalCars = 0;
    static inline int KilledCars = 0;
    static inline int totalHeli = 0;
    static inline int killedHeli = 0;
    static inline bool NextHeli = true;
    static inline bool CheckCarEnemy = false;
    static inline bool CheckHeli = false;
    static inline engine::Ref<CarCheck> Instance;

    // Puts every shared value back as it is when the game starts (tests, a fresh run of the app).
    static void resetShared();

    static void describe(engine::Operations<CarCheck>& ops);

    void awake() override;
    void start() override;

    void Set_value_At_start();
    engine::Ref<engine::GameObject> GenerateEnemy();
    void Generate_HEli();
    void updateUI();
    void winorNot();
    // Starts the free-car sequence (no part of the run starts it; a scene event may).
    void StartLevel3HeliCopter();

    // The row of the level being played, looked up anew at every use. A level number outside the
    // table plays the nearest row (said once in the log); null when the table could not be loaded
    // or the row has a negative count, and the level is refused.
    const LevelsInfo* currentRow();
    bool refused() const { return refused_; }

private:
    engine::GameObject* spawn(const engine::Template& t, const char* kind);
    engine::Routine Level3HeliCopter();
    engine::Routine refuseLevel();
    bool refused_ = false;
    std::optional<int> warnedLevel_; // the level number last said to be outside the table
};
