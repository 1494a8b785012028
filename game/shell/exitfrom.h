/*
 * Offers quitting as an operation that can be called by name.
 */
#pragma once
// The quit button.
#include "engine/core/Engine.h"

class exitfrom : public engine::Behaviour {
public:
    static void describe(engine::Operations<exitfrom>& ops) { ops.operation("Exit", &exitfrom::Exit); }
    void Exit();
};
