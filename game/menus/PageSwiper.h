#pragma once
// The strip of level pages: it follows the finger while dragged and, when let go, settles on the
// next or previous page if the drag covered enough of the screen, or back on its own page.
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/ui/PointerEvent.h"

class PageSwiper : public engine::Behaviour {
public:
    HG_COMPONENT(PageSwiper)
    // Rest position of the strip for the current page, in screen pixels.
    HG_FIELD(engine::Vector3, panelLocation);
    HG_FIELD(float, percentThreshold, 0.2f);
    HG_FIELD(float, easing, 0.5f);
    HG_FIELD(int, totalPages, 1);
    HG_FIELD(int, currentPage, 1);

    static void describe(engine::Operations<PageSwiper>& ops);

    void start() override;
    void onDrag(const engine::PointerEvent& e) override;
    void onEndDrag(const engine::PointerEvent& e) override;

    // Settles on the next or previous page as a swipe would (arrow buttons beside the pages).
    void NextPage();
    void PreviousPage();

private:
    engine::Routine SmoothMove(engine::Vector3 from, engine::Vector3 to, float seconds);
    engine::Vector3 position() const;
    void setPosition(engine::Vector3 p);
    void settle(float fraction);
};
