// The wave director with the enemies it sends, and the HUD's two target groups at the top
// centre: the car line on the left ("destroyed / to destroy" beside a car), the helicopter line
// on the right beside a ship or a helicopter.
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/templates/Aircraft.h"
#include "content/templates/EnemyBikes.h"
#include "content/templates/EnemyCars.h"
#include "content/ui/UiBuild.h"
#include "game/enemies/CarCheck.h"
#include "game/gameplay/VX_GamePlayHandler.h"

namespace content::gameplay {
namespace {
const engine::Color kIconColour{1.f, 1.f, 1.f, 0.95f};
const engine::Color kTargetColour{1.f, 0.82f, 0.2f, 1.f};
constexpr int kCountFont = 28;
const engine::Vector2 kGroupSize{170, 56};

using engine::Vector2;
using ui::hidden;

// A picture made of a few flat pieces: {position, size} from the icon's centre.
struct Piece {
    Vector2 at, size;
};
engine::GameObject& icon(engine::Transform& parent, const std::string& name, Vector2 at,
                         std::initializer_list<Piece> pieces) {
    auto& holder = ui::element(parent, name, {0.f, 0.5f}, at, {52, 40});
    int i = 0;
    for (const Piece& p : pieces)
        ui::panel(holder.transform(), name + std::to_string(++i), {0.5f, 0.5f}, p.at, p.size, kIconColour)
            .raycastTarget = false;
    return holder;
}

// "killed / target" to the right of an icon.
void counts(engine::Transform& group, engine::Text*& killed, engine::Text*& target) {
    killed = &ui::label(group, "Killed", "0", {0.f, 0.5f}, {88, 0}, {44, 44}, kCountFont);
    ui::label(group, "Slash", "/", {0.f, 0.5f}, {114, 0}, {16, 44}, kCountFont);
    target = &ui::label(group, "Target", "0", {0.f, 0.5f}, {142, 0}, {44, 44}, kCountFont,
                        engine::TextAnchor::MiddleCenter, kTargetColour);
}

void targetGroups(CarCheck& director, engine::Transform& bar) {
    auto& cars = ui::element(bar, "EnemyCarUI", {0.f, 0.5f}, {kGroupSize.x * 0.5f + 8, 0}, kGroupSize);
    icon(cars.transform(), "CarIcon", {32, 0},
         {{{0, -4}, {46, 14}}, {{-2, 7}, {26, 10}}, {{-14, -12}, {10, 8}}, {{14, -12}, {10, 8}}});
    engine::Text *carKilled = nullptr, *carTarget = nullptr;
    counts(cars.transform(), carKilled, carTarget);

    auto& air = ui::element(bar, "EnmyHeliUI", {1.f, 0.5f}, {-kGroupSize.x * 0.5f - 8, 0}, kGroupSize);
    auto& ship = icon(air.transform(), "JahazIcon", {32, 0},
                      {{{0, -8}, {48, 10}}, {{-4, 2}, {22, 10}}, {{-4, 11}, {6, 8}}, {{14, -1}, {8, 6}}});
    auto& heli = icon(air.transform(), "HelicopterIcon", {32, 0},
                      {{{-6, -2}, {26, 16}},
                       {{14, 0}, {22, 5}},
                       {{-6, 11}, {44, 3}},
                       {{-6, 7}, {3, 6}},
                       {{-6, -13}, {24, 3}}});
    engine::Text *heliKilled = nullptr, *heliTarget = nullptr;
    counts(air.transform(), heliKilled, heliTarget);

    director.EnemyCarUI = &cars;
    director.EnmyHeliUI = &hidden(air);
    director.JahazIcon = &ship;
    director.HelicopterIcon = &hidden(heli);
    director.TotalCarKilled = carKilled, director.TotalCarTarget = carTarget;
    director.TotalHeliKilled = heliKilled, director.TotalHeliTarget = heliTarget;
}
} // namespace

void buildDirector(VX_GamePlayHandler& gp) {
    auto& go = engine::createObject("CarCheck");
    // Wired while asleep, so it reads its level table with every template in place.
    go.setActive(false);
    auto& director = go.add<CarCheck>();
    const auto& cars = enemyCarTemplates();
    const auto& bikes = enemyBikeTemplates();
    const auto& air = aircraftTemplates();
    director.SimpleEnemycar = cars.simpleCar;
    director.DoubleSimpleEnemyCar = cars.simplePair;
    director.BossCar = cars.bossCar;
    director.DeathEnemyCar = cars.deathCar;
    director.DoubleDeathEnemyCar = cars.deathPair;
    director.BikeEnemy = bikes.bike;
    director.DoubleBikeEnemy = bikes.bikePair;
    director.Jahaz = air.ship;
    director.heli = air.helicopter;
    director.FreeCar = cars.freeCar;
    if (auto* bar = gp.Enemy_kill_BG.get()) {
        targetGroups(director, bar->transform());
        // The free-car moment swaps the bullet hint for the free-car note.
        director.FreeHeliCarUi = &hidden(ui::label(bar->transform(), "FreeHeliCarUi", "FREE CAR INCOMING",
                                                   {0.5f, 0.f}, {0, -30}, {360, 36}, 24));
    }
    go.setActive(true);
}

} // namespace content::gameplay
