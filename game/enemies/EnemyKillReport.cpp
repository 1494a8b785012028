/*
 * Steps of a kill, working on state owned elsewhere: the kill count in the player's handler,
 * EnemyCarLive in the gameplay handler and the director behind CarCheck::Instance.
 */
#include "game/enemies/EnemyKillReport.h"

#include "engine/audio/AudioSource.h"
#include "game/enemies/CarCheck.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerHandler.h"

namespace enemy_kill {

void findPlayer(engine::Ref<engine::GameObject>& player, engine::Ref<VX_PlayerHandler>& handler) {
    // The handler alone decides whether the search is over; a player found without one is looked
    // up again on the next call.
    if (handler) return;
    player = engine::findWithTag("Player");
    if (auto* p = player.get()) handler = p->getComponentInChildren<VX_PlayerHandler>(true);
}

void deathEffects(const engine::GameObject& enemy, const engine::AudioClipPtr& crash,
                  const engine::Template& effect) {
    const engine::Vector3 at = enemy.transform().position();
    if (crash) engine::AudioSource::playClipAtPoint(crash, at);
    if (effect) engine::instantiate(effect, at, enemy.transform().rotation());
}

void countKill(const engine::Ref<VX_PlayerHandler>& handler) {
    if (auto* h = handler.get()) ++h->EnemiesKilled;
}

bool requestNext(bool spawn) {
    auto* director = CarCheck::Instance.get();
    if (!CarCheck::doublecarscheck) {
        if (!spawn) return false;
        if (director) director->GenerateEnemy();
        return true;
    }
    // Both cars of a pair have freed the line by the time the second one asks.
    if (auto* gp = VX_GamePlayHandler::Instacne.get()) {
        // The first death of a pair makes this 1 and asks for nothing; the second makes it 2,
        // resets it to 0 and asks once.
        if (++gp->EnemyCarLive == 2) {
            gp->EnemyCarLive = 0;
            if (director) director->GenerateEnemy();
        }
    }
    // `spawn` plays no part in pair mode, and the answer is true even for the first death.
    return true;
}

} // namespace enemy_kill
