#include "game/gameplay/VX_PlayerHandler.h"

#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/vehicle/VehicleDashboard.h"
#include "game/ads/AdsManager.h"
#include "game/common/SharedStatics.h"
#include "game/gameplay/LevelFailPanel.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_RoadPooling.h"

#include <algorithm>
#include <cmath>

void VX_PlayerHandler::describe(engine::Operations<VX_PlayerHandler>& ops) {
    using H = VX_PlayerHandler;
    ops.computed("Instance", [](const H&) { return H::Instance; }).computed("gameStarted", [](const H& h) {
        return h.gameStarted();
    });
    ops.operation("HPZero", &H::HPZero)
        .operation("OnGameOver", &H::OnGameOver)
        .operation("EffectOn", &H::EffectOn)
        .operation("PlayBurnSound", &H::PlayBurnSound);
}

engine::VehicleController* VX_PlayerHandler::playerCar() {
    auto* h = Instance.get();
    return h && h->enabled() ? h->carController.get() : nullptr;
}

bool VX_PlayerHandler::gameStarted() const {
    auto* gp = VX_GamePlayHandler::Instance.get();
    return gp && gp->gameStarted;
}

void VX_PlayerHandler::awake() {
    Instance = this;
    // Only the gameplay scene has the driving HUD; anywhere else (the garage) the car is scenery.
    if (!engine::findObjectOfType<engine::VehicleDashboard>(true)) {
        setEnabled(false);
        return;
    }
    carController = getComponentInParent<engine::VehicleController>();
    roadPooling = engine::findObjectOfType<VX_RoadPooling>(true);
    rigid = getComponent<engine::Rigidbody>();
}

void VX_PlayerHandler::onEnable() {
    Instance = this;
    // The vehicle's shared instance (the dashboard's and the car camera's fallback, the keyboard
    // and the tilt) is this car from now on, whatever cars join the road later.
    if (auto* car = carController.get()) engine::VehicleController::claimInstance(*car);
    OnPlayerSpawned.raise(*this);
    if (auto* car = carController.get())
        if (!car->engineRunning) car->StartEngine();
}

void VX_PlayerHandler::update() {
    if (gameOver || !gameStarted()) return;
    if (auto* car = carController.get()) speed = car->speed;
    recoverIfStuck();
}

void VX_PlayerHandler::recoverIfStuck() {
    auto* body = rigid.get();
    if (!roadPooling || !body || body->isKinematic()) return;
    if (VX_GamePlayHandler::Instance.get() && !gameStarted()) return;
    heldSlow_ = speed < kHeldSlowSpeed ? heldSlow_ + engine::Time::deltaTime() : 0.f;
    const auto p = transform().position();
    if (speed >= kStuckSpeed && heldSlow_ < kHeldSlowFor && std::abs(p.x) <= kMaxSide &&
        std::abs(p.y) <= kMaxHeight)
        return;
    heldSlow_ = 0.f;
    transform().setPositionAndRotation({0.f, kRecoverHeight, p.z + kRecoverAhead},
                                       engine::Quaternion::identity());
    body->setAngularVelocity({});
    body->setVelocity({0.f, 0.f, kRecoverSpeed});
}

void VX_PlayerHandler::HPZero() {
    if (auto* gp = VX_GamePlayHandler::Instance.get()) {
        if (auto* c = gp->gameplayCanvas.get()) c->setEnabled(false);
        if (auto* c = gp->gameoverCanvas.get()) c->setEnabled(true);
        if (auto* source = gp->Winlose.get())
            if (gp->lose) source->playOneShot(gp->lose);
    }
    AdsManager::Instance().HideAllAds();
    if (auto* panel = LevelFailPanel::Instance.get()) panel->DisplayLevel();
    OnGameOver(kDeathDelay);
}

void VX_PlayerHandler::OnGameOver(float delayTime) {
    OnPlayerDied.raise(*this);
    gameOver = true;
    if (auto* car = carController.get()) car->KillEngine();
    if (auto* gp = VX_GamePlayHandler::Instance.get()) gp->OnGameOver(delayTime);
}

void VX_PlayerHandler::onCollisionEnter(const engine::Collision& collision) {
    if (collision.compareTag("Boss")) OnGameOver(kDeathDelay);
}

void VX_PlayerHandler::EffectOn() {
    // Eight effects are expected; a shorter list still shows one of those it has.
    const int count = std::min(kHitEffects, int(EffectOfHit.size()));
    if (count == 0) return;
    const auto& effect = EffectOfHit[size_t(engine::Random::effects().range(0, count))];
    if (!effect) return;
    // A spent effect of this look hides on the car; showing it again plays the same sparks as a
    // new copy, without making an object each hit.
    std::erase_if(keptEffects_, [](const KeptEffect& k) { return !k.object; });
    for (auto& kept : keptEffects_)
        if (kept.look == effect.name && !kept.object->activeSelf() && !kept.object->destroyed()) {
            kept.object->setActive(true);
            return;
        }
    engine::GameObject& made = engine::instantiate(effect, &transform());
    if (auto* ps = made.getComponent<engine::ParticleSystem>();
        ps && ps->stopAction == engine::ParticleStopAction::Disable)
        keptEffects_.push_back({effect.name, &made});
}

void VX_PlayerHandler::PlayBurnSound() {
    auto* source = BurnAudio.get();
    if (!source || BurnVoices.empty()) return;
    source->clip = BurnVoices.front();
    source->play();
}

namespace {
// Back to their start-of-program values, for tests only.
const game::SharedStatics kVX_PlayerHandlerStatics{[] {
    VX_PlayerHandler::Instance.reset();
    VX_PlayerHandler::OnPlayerSpawned.clear();
    VX_PlayerHandler::OnPlayerDied.clear();
}};
} // namespace
