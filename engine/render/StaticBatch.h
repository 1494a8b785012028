#pragma once
// Marks a root whose mesh renderers never move relative to it (scenery pieces, road blocks): the
// renderer merges them into one mesh per material in the root's own space, so a whole stretch of
// scenery is a handful of draw calls however the root itself moves. A child that is moved,
// shown, hidden or given another material makes the merge rebuild on the next frame.
#include "engine/core/Component.h"
#include "engine/render/RenderLists.h"

namespace engine {

class StaticBatch : public Component {
public:
    static void describe(Operations<StaticBatch>&) {}

    void onEnable() override { RenderLists::join(*this, &RenderLists::staticBatches); }
    void onDisable() override { RenderLists::leave(*this, &RenderLists::staticBatches); }
};

} // namespace engine
