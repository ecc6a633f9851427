// Screens and steps that are still to come. Each block does the least it can: draws nothing,
// reads nothing, skips its step.
#include <cstdint>

#include "frontend/menu.h"

// ---- scores and online screens ---------------------------------------------------------------
void menu::scoresLogic() {}
void menu::scoresDraw() {}
void menu::onlineLogic() {}
void menu::onlineDraw() {}
void menu::readStatistics() {}
void menu::readStatisticsAndAchievements() {}
int menu::readStatisticsWithPoints() {
  return 0;
}
void menu::readProgressList() {}
void menu::enterNameAndSubmitScore(std::int64_t) {}

// ---- setup screens ---------------------------------------------------------------------------
void menu::setupLogic() {}
void menu::setupDraw() {}
void menu::graphicsLogic() {}
void menu::graphicsDraw() {}
void menu::keysLogic() {}
void menu::keysDraw() {}
void menu::joysticksLogic() {}
void menu::joysticksDraw() {}
