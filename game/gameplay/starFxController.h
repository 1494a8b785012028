/*
 * Switches the stars on in list order, half a second apart, in a routine that ShowStars starts.
 */
#pragma once
// The star panel's stars, shown one after another.
#include "engine/core/Engine.h"

#include <vector>

class starFxController : public engine::Behaviour {
public:
    HG_COMPONENT(starFxController)
    HG_FIELD(std::vector<engine::Ref<engine::GameObject>>, starFX);

    static inline engine::Ref<starFxController> myStarFxController;
    static constexpr float kStarInterval = 0.5f; // real seconds

    static void describe(engine::Operations<starFxController>& ops) {
        ops.operation("ShowStars", &starFxController::ShowStars);
    }

    void awake() override { myStarFxController = this; }
    void ShowStars(int totalStars) { startRoutine(showStars(totalStars)); }

private:
    engine::Routine showStars(int totalStars) {
        // The shorter of count and list decides: 5 stars asked of a list of 3 shows 3. An empty
        // slot still takes its half second.
        for (int i = 0; i < totalStars && size_t(i) < starFX.size(); ++i) {
            if (auto* star = starFX[size_t(i)].get()) star->setActive(true);
            co_await engine::realtime(kStarInterval);
        }
    }
};
