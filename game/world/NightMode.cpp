/*
 * Sets two lists of objects to opposite active states, so one shows while the other is hidden;
 * empty references are skipped.
 */
#include "game/world/NightMode.h"

namespace {
void show(const std::vector<engine::Ref<engine::GameObject>>& list, bool on) {
    for (const auto& ref : list)
        if (auto* go = ref.get()) go->setActive(on);
}
} // namespace

void NightMode::On_Night_Mode() {
    show(OnInNightMode, true);
    show(OffInNightMode, false);
}

void NightMode::Off_Night_Mode() {
    show(OnInNightMode, false);
    show(OffInNightMode, true);
}
