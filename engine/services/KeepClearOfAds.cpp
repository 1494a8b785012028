#include "engine/services/KeepClearOfAds.h"

#include <algorithm>

namespace engine {

void KeepClearOfAds::onEnable() { World::current().system<KeepClearList>().marked.emplace_back(this); }

void KeepClearOfAds::onDisable() {
    std::erase_if(World::current().system<KeepClearList>().marked,
                  [this](const Ref<KeepClearOfAds>& r) { return !r || r.get() == this; });
}

} // namespace engine
