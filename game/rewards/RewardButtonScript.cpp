/*
 * A press enables the sound's audio source and starts a routine that waits kCloseSeconds, then
 * disables the source and hides the panel.
 */
#include "game/rewards/RewardButtonScript.h"

#include "engine/audio/AudioSource.h"

void RewardButtonScript::describe(engine::Operations<RewardButtonScript>& ops) {
    ops.operation("RewardButtonPress", &RewardButtonScript::RewardButtonPress);
}

void RewardButtonScript::setSound(bool on) {
    if (auto* go = CollectButtonSound.get())
        if (auto* source = go->getComponent<engine::AudioSource>()) source->setEnabled(on);
}

void RewardButtonScript::RewardButtonPress() {
    startRoutine(closePanel());
    setSound(true);
}

engine::Routine RewardButtonScript::closePanel() {
    co_await engine::seconds(kCloseSeconds);
    // Switched off again so that the next press has a disabled source to enable.
    setSound(false);
    if (auto* panel = RewardUi.get()) panel->setActive(false);
}
