/*
 * The size lives in two file-level integers, so every caller of the static methods shares one
 * value.
 */
#include "engine/render/Screen.h"

namespace engine {
namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
} // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::setSize(int w, int h) {
    g_width = w < 1 ? 1 : w;
    g_height = h < 1 ? 1 : h;
}

} // namespace engine
