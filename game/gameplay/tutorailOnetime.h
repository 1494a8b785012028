#pragma once
// The one-time gameplay tutorial hint: gone for good once the player has closed it.
#include "engine/core/Engine.h"

class tutorailOnetime : public engine::Behaviour {
public:
    HG_COMPONENT(tutorailOnetime)
    HG_FIELD(engine::Ref<engine::GameObject>, tutorial1);

    static void describe(engine::Operations<tutorailOnetime>& ops);

    void update() override;
    void SetPalyerPref();
};
