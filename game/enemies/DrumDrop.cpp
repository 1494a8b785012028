#include "game/enemies/DrumDrop.h"

#include "game/enemies/RunEnd.h"

void DrumDrop::start() {
    Instance = this;
    startRoutine(dropSequence());
}

engine::Routine DrumDrop::dropSequence() {
    co_await engine::seconds(kFirstDrop);
    drop();
    for (;;) {
        co_await engine::seconds(kDropEvery);
        drop();
    }
}

void DrumDrop::drop() {
    // Nothing more goes on the road once the run is over.
    if (Drum && !enemies::runEnded()) engine::instantiate(Drum, &transform());
}

void DropDrum::DropDrumFire() {
    if (Drum) engine::instantiate(Drum, &transform());
}
