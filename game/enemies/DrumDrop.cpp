#include "game/enemies/DrumDrop.h"

void DrumDrop::start() {
    Instance = this;
    startRoutine(dropSequence());
}

engine::Routine DrumDrop::dropSequence() {
    co_await engine::seconds(kFirstDrop);
    if (Drum) engine::instantiate(Drum, &transform());
    for (;;) {
        co_await engine::seconds(kDropEvery);
        if (Drum) engine::instantiate(Drum, &transform());
    }
}

void DropDrum::DropDrumFire() {
    if (Drum) engine::instantiate(Drum, &transform());
}
