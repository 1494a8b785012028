/*
 * Runs the missile button as a cycle of recharge and launch, and shows the charge through
 * whichever layout is in use. tiltON and tiltOFF point timerBar, button and Animation at one
 * layout's controls, and update works only through those three, so it needs no knowledge of the
 * layout.
 */
#include "game/combat/GunHandle2.h"

#include "game/enemies/CarCheck.h"
#include "game/shell/Steering.h"

void GunHandle2::describe(engine::Operations<GunHandle2>& ops) {
    ops.inherit<MissileControl>();
    ops.operation("tiltON", &GunHandle2::tiltON).operation("tiltOFF", &GunHandle2::tiltOFF);
}

void GunHandle2::Launch() { useLauncher(CarCheck::Jahazandheli); }

void GunHandle2::setFill(float fill) {
    MissileControl::setFill(fill);
    if (auto* bar = timerbarButton.get()) bar->setFillAmount(fill);
}

void GunHandle2::update() {
    // fire is looked at only once the charge is complete, so a button held through the recharge
    // launches on the first frame after it. With maxTime 5, two seconds into a recharge the bar
    // stands at 0.4.
    if (timeLeft > 0.f) {
        const float dt = engine::Time::deltaTime();
        AddTime += dt;
        timeLeft -= dt;
        setFill(AddTime / maxTime);
    } else if (fire) {
        // A launch the launcher refuses still spends the charge.
        Fire();
        timeLeft = maxTime;
        setFill(0.f);
        AddTime = 0.f;
    }

    auto* animator = Animation.get();
    // Read before the animator is enabled below, so an animator that was off gets its "Pop" a
    // frame later.
    const bool animating = animator && animator->isActiveAndEnabled();
    if (barFill() >= 1.f) {
        if (animator) animator->setEnabled(true);
        if (auto* b = button.get()) b->setInteractable(true);
        if (shootpop == 1 && animating) {
            animator->setBool("Pop", true);
            shootpop = 0;
        }
    } else if (animating) {
        // Re-arms the pop while the bar is short of full, so each full bar sets it once.
        shootpop = 1;
        animator->setBool("Pop", false);
        if (auto* b = button.get()) b->setInteractable(false);
    }
}

void GunHandle2::StartThis() {
    MissileControl::StartThis();
    // The run starts with the layout of the saved steering choice; the settings switch it later.
    if (game::steersByTilt())
        tiltON();
    else
        tiltOFF();
}

void GunHandle2::tiltON() {
    timerBar = TimeBartilt;
    button = TiltControl;
    Animation = TiltAnimation;
    showLayout(true);
}

void GunHandle2::tiltOFF() {
    timerBar = TimeBarButton;
    button = ButtonControl;
    Animation = ButtonAnimation;
    showLayout(false);
}

void GunHandle2::showLayout(bool tilt) {
    if (auto* b = TiltControl.get()) b->gameObject().setActive(tilt);
    if (auto* b = ButtonControl.get()) b->gameObject().setActive(!tilt);
}
