#pragma once
// What the layout tests share: the screen shapes a phone or a window gives the game (16:9, a wide
// phone, a 4:3 tablet, a tall window), named after their size, and the on-screen checks.
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace layout_test {

struct ScreenSize {
    int width, height;
};
inline void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

inline auto screenShapes() {
    return ::testing::Values(ScreenSize{1280, 720}, ScreenSize{2400, 1080}, ScreenSize{1024, 768},
                             ScreenSize{1080, 2400});
}
inline std::string shapeName(const ::testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

inline engine::Rect rectOf(engine::GameObject& go) {
    return go.getComponent<engine::RectTransform>()->screenRect();
}
// Half a pixel of rounding is not cut off.
inline bool within(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMin() >= outer.yMin() - kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

} // namespace layout_test
