/*
 * Lists this element in its world's keep-clear list while it is enabled; on disabling, it removes
 * its own entries and sweeps out those whose mark has gone.
 */
#include "engine/services/KeepClearOfAds.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void KeepClearOfAds::onEnable() {
    auto* rect = getComponent<RectTransform>();
    World::current().system<KeepClearList>().marked.push_back({this, rect, rect ? rect->canvas() : nullptr});
}

void KeepClearOfAds::onDisable() {
    std::erase_if(World::current().system<KeepClearList>().marked,
                  [this](const KeepClearList::Entry& e) { return !e.mark || e.mark.get() == this; });
}

} // namespace engine
