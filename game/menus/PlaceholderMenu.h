#pragma once
#include "engine/core/Engine.h"

// The placeholder main menu: its Play button starts level play through the loading scene.
class PlaceholderMenu : public engine::Behaviour {
public:
    static void describe(engine::Operations<PlaceholderMenu>& ops) {
        ops.operation("Play", &PlaceholderMenu::Play);
    }
    void Play();
};
