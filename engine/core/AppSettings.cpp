#include "engine/core/AppSettings.h"

namespace engine {
namespace {
bool g_autopilot = false;
}

bool AppSettings::autopilot() { return g_autopilot; }
void AppSettings::setAutopilot(bool on) { g_autopilot = on; }

} // namespace engine
