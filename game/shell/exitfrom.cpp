/*
 * Ends the application when the Exit operation is called.
 */
#include "game/shell/exitfrom.h"

#include "engine/services/Application.h"

void exitfrom::Exit() { engine::Application::quit(); }
