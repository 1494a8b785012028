/*
 * Keeps the start-up switches in process-wide variables, without locking.
 */
#include "engine/core/AppSettings.h"

namespace engine {
namespace {
bool g_autopilot = false;
// A static inside the function is built on first use, so start-up order cannot matter.
std::string& productNameSlot() {
    static std::string name;
    return name;
}
} // namespace

bool AppSettings::autopilot() { return g_autopilot; }
void AppSettings::setAutopilot(bool on) { g_autopilot = on; }
const std::string& AppSettings::productName() { return productNameSlot(); }
void AppSettings::setProductName(std::string name) { productNameSlot() = std::move(name); }

} // namespace engine
