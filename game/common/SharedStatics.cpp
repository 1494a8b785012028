/*
 * Keeps the resets in a list created on first use, so static objects can register whatever order
 * files are initialized in.
 */
#include "game/common/SharedStatics.h"

#include <vector>

namespace game {
namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> all;
    return all;
}
} // namespace

SharedStatics::SharedStatics(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void SharedStatics::resetAll() {
    for (const auto& reset : resets())
        reset();
}

} // namespace game
