#pragma once
// The missile fire button: one missile each time the recharge bar fills while the button is held.
// The bar and the button come in two layouts, for tilt steering and for button steering.
#include "game/combat/MissileControl.h"

class GunHandle2 : public MissileControl {
public:
    HG_COMPONENT(GunHandle2)
    HG_FIELD(engine::Ref<engine::Image>, timerbarButton);
    HG_FIELD(engine::Ref<engine::Image>, TimeBartilt);
    HG_FIELD(engine::Ref<engine::Image>, TimeBarButton);
    HG_FIELD(engine::Ref<engine::Button>, TiltControl);
    HG_FIELD(engine::Ref<engine::Button>, ButtonControl);
    HG_FIELD(engine::Ref<engine::Animator>, TiltAnimation);
    HG_FIELD(engine::Ref<engine::Animator>, ButtonAnimation);
    // 1 while the "Pop" of the next full bar is still to come.
    HG_FIELD(int, shootpop, 1);

    static inline engine::Ref<GunHandle2> Instance;

    static void describe(engine::Operations<GunHandle2>& ops);

    void awake() override { Instance = this; }
    void update() override;
    void StartThis() override;
    void Launch() override;
    void tiltON();
    void tiltOFF();

protected:
    void setFill(float fill) override;

private:
    // Shows the missile button of the layout in use and hides the other.
    void showLayout(bool tilt);
};
