/*
 * Writes the swiper's current and total page into the text component on its own object every
 * frame, so a page change needs no call here.
 */
#pragma once
// "2 / 4" under the level pages.
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/ui/Text.h"
#include "game/menus/PageSwiper.h"

#include <string>

class PageLabel : public engine::Behaviour {
public:
    HG_COMPONENT(PageLabel)
    HG_FIELD(engine::Ref<PageSwiper>, pages);

    static void describe(engine::Operations<PageLabel>&) {}

    void update() override {
        auto* p = pages.get();
        auto* t = getComponent<engine::Text>();
        if (p && t) t->text = std::to_string(p->currentPage) + " / " + std::to_string(p->totalPages);
    }
};
