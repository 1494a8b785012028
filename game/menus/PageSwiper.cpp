/*
 * Moves the strip relative to panelLocation, its rest position. A drag offsets it from there;
 * releasing it or pressing an arrow goes through settle, which picks the page, starts the slide
 * and stores the new rest position.
 */
#include "game/menus/PageSwiper.h"

#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <string>

void PageSwiper::describe(engine::Operations<PageSwiper>& ops) {
    ops.operation("NextPage", &PageSwiper::NextPage).operation("PreviousPage", &PageSwiper::PreviousPage);
}

engine::Vector3 PageSwiper::position() const {
    // Screen pixels are used for a RectTransform, so pointer distances can be added to the
    // position directly.
    if (auto* rt = getComponent<engine::RectTransform>()) {
        const auto p = rt->screenPosition();
        return {p.x, p.y, 0.f};
    }
    return transform().position();
}

void PageSwiper::setPosition(engine::Vector3 p) {
    if (auto* rt = getComponent<engine::RectTransform>())
        rt->setScreenPosition({p.x, p.y});
    else
        transform().setPosition(p);
}

void PageSwiper::start() { panelLocation = position(); }

void PageSwiper::onDrag(const engine::PointerEvent& e) {
    setPosition(panelLocation + engine::Vector3{e.position.x - e.pressPosition.x, 0.f, 0.f});
}

void PageSwiper::onEndDrag(const engine::PointerEvent& e) {
    // Positive means a drag to the left: from 800 to 500 on a screen 1000 wide gives 0.3, enough
    // for the next page at the default threshold of 0.2.
    settle((e.pressPosition.x - e.position.x) / float(engine::Screen::width()));
}

void PageSwiper::settle(float fraction) {
    engine::log(std::to_string(currentPage));
    engine::Vector3 target = panelLocation;
    if (std::abs(fraction) >= percentThreshold) {
        const float width = float(engine::Screen::width());
        if (fraction > 0 && currentPage < totalPages) {
            ++currentPage;
            target.x -= width;
        } else if (fraction < 0 && currentPage > 1) {
            --currentPage;
            target.x += width;
        }
    }
    startRoutine(SmoothMove(position(), target, easing));
    // The rest position moves at once, not when the slide ends, so a further press counts from the
    // new page.
    panelLocation = target;
}

void PageSwiper::NextPage() { settle(1.f); }
void PageSwiper::PreviousPage() { settle(-1.f); }

engine::Routine PageSwiper::SmoothMove(engine::Vector3 from, engine::Vector3 to, float seconds) {
    float t = 0.f;
    while (t <= 1.f) {
        t += engine::Time::deltaTime() / seconds;
        // The last step takes t past 1, and the clamp keeps the strip from leaving the target.
        setPosition(from + (to - from) * engine::clamp01(engine::smoothStep(0.f, 1.f, t)));
        co_await engine::nextFrame();
    }
}
