/*
 * Runs a pursuing enemy on two tracks that meet in startfire. Chained routines hide and show the
 * guns and flip that flag, while the per-frame update copies the player car's z and sets each bike
 * rider's firing animation from the bike's position and the flag.
 */
#include "game/enemies/MoveWithPlayerEnemyCar.h"

#include "game/common/SharedStatics.h"
#include "game/gameplay/VX_GamePlayHandler.h"

void MoveWithPlayerEnemyCar::describe(engine::Operations<MoveWithPlayerEnemyCar>& ops) {
    using M = MoveWithPlayerEnemyCar;
    ops.computed("Instance", [](const M&) { return M::Instance; });
    ops.operation("StartSideAnimation", &M::StartSideAnimation).operation("PlaySound", &M::PlaySound);
}

void MoveWithPlayerEnemyCar::awake() { Instance = this; }

void MoveWithPlayerEnemyCar::start() {
    PlaySource = getComponent<engine::AudioSource>();
    startRoutine(WaitForSoundPlay());
}

void MoveWithPlayerEnemyCar::hideGuns() {
    if (auto* g = Gun2.get()) g->setActive(false);
    if (auto* g = Gun.get()) g->setActive(false);
}

engine::Routine MoveWithPlayerEnemyCar::WaitForSoundPlay() {
    hideGuns();
    co_await engine::nextFrame();
    PlaySound();
    startRoutine(Wait_For_Shooting());
}

// One round of the fight, which ends by starting the next as a new routine. Counted from its
// start, the guns come out at 2.5 seconds and the next round hides them at 5.5.
engine::Routine MoveWithPlayerEnemyCar::Wait_For_Shooting() {
    hideGuns();
    PlaySound();
    // Cleared before the wait, so update stops raising a firing side during the quiet spell.
    startfire = false;
    co_await engine::seconds(kQuietSeconds);
    if (auto* g = Gun2.get()) g->setActive(true);
    startfire = true;
    if (auto* g = Gun.get()) g->setActive(true);
    co_await engine::seconds(kFiringSeconds);
    startRoutine(Wait_For_Shooting());
}

// Returns at once; the clip follows after the taunt delay, so callers are not held up.
void MoveWithPlayerEnemyCar::PlaySound() { startRoutine(PlaySoundCoroutine()); }

engine::Routine MoveWithPlayerEnemyCar::PlaySoundCoroutine() {
    co_await engine::seconds(kTauntDelay);
    if (Voice.empty()) co_return;
    // The pick is used directly as an index, which relies on the upper bound being left out. The
    // empty list was turned away above.
    const auto& clip = Voice[size_t(engine::Random::effects().range(0, int(Voice.size())))];
    if (auto* source = PlaySource.get()) source->playOneShot(clip, 1.f);
}

void MoveWithPlayerEnemyCar::update() {
    const VX_GamePlayHandler* gp = VX_GamePlayHandler::Instacne.get();
    if (const engine::GameObject* car = gp ? gp->player.get() : nullptr) {
        const engine::Vector3 own = transform().position();
        // Only z comes from the car; x and y stay as they are, leaving the sideways movement to
        // the animator.
        transform().setPosition({own.x, own.y, car->transform().position().z});
    }
    chooseFireSide(Bikeline, BikeAnimation);
    chooseFireSide(Bikeline2, BikeAnimation2);
}

void MoveWithPlayerEnemyCar::chooseFireSide(const engine::Ref<engine::GameObject>& bike,
                                            const engine::Ref<engine::Animator>& rider) {
    const engine::GameObject* b = bike.get();
    if (!b) return;
    const float x = b->transform().position().x;
    const char* side = nullptr;
    // A bike at x 18 fires right and one at 20.5 fires left. At 19.5 neither case holds, so a
    // rider near the middle does not flicker between sides.
    if (x <= kFireRightUpTo)
        side = "rightfire";
    else if (x >= kFireLeftFrom)
        side = "leftfire";
    engine::Animator* a = rider.get();
    if (!side || !a) return; // between the two marks the rider keeps what it does
    // Both sides are lowered first, so a bike that has crossed over never has the two raised
    // together, and a quiet spell leaves both down.
    a->setBool("rightfire", false);
    a->setBool("leftfire", false);
    if (startfire) a->setBool(side, true);
}

void MoveWithPlayerEnemyCar::StartSideAnimation(bool ConditionTrigger) {
    if (auto* a = MainAnimator.get()) a->setBool("LeftAnim", ConditionTrigger);
}

namespace {
// Back to their start-of-program values, for tests only.
const game::SharedStatics kMoveWithPlayerEnemyCarStatics{[] { MoveWithPlayerEnemyCar::Instance.reset(); }};
} // namespace
