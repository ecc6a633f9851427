// Screens and steps that are still to come. Each block does the least it can: draws nothing,
// reads nothing, skips its step.
#include <cstdint>

#include "frontend/menu.h"

// ---- setup screens ---------------------------------------------------------------------------
void menu::setupLogic() {}
void menu::setupDraw() {}
void menu::graphicsLogic() {}
void menu::graphicsDraw() {}
void menu::keysLogic() {}
void menu::keysDraw() {}
void menu::joysticksLogic() {}
void menu::joysticksDraw() {}
