#pragma once
// A picture for the UI and the immediate-mode GUI: a name, a size in pixels and, when content made
// one, RGBA pixels (row by row from the bottom). The renderer uploads it on first use.
#include "engine/core/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Texture2D {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes, or empty for a plain white picture
};

using TexturePtr = std::shared_ptr<const Texture2D>;

inline Dyn toDyn(const TexturePtr& t) { return t ? Dyn(t->name) : Dyn(); }

} // namespace engine
