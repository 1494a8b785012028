/*
 * Counts frames against unscaled time and, once half a second has gathered, shows their average
 * and starts the count afresh.
 */
#include "game/presentation/FPSScript.h"

#include <cmath>
#include <string>

void FPSScript::start() {
    if (!label) label = getComponent<engine::Text>();
    if (auto* t = label.get()) t->setEnabled(shown);
}

void FPSScript::update() {
    ++frames_;
    since_ += engine::Time::unscaledDeltaTime();
    if (since_ < kInterval) return;
    // Divides by the time really gathered, not by kInterval: 31 frames in 0.51 s give 60.8, shown
    // as 61.
    fps = float(frames_) / since_;
    frames_ = 0;
    since_ = 0.f;
    if (auto* t = label.get()) t->text = "FPS " + std::to_string(int(std::lround(fps)));
}

void FPSScript::Toggle() {
    shown = !shown;
    if (auto* t = label.get()) t->setEnabled(shown);
}
