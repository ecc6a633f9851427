#pragma once
// A menu on one of the settings screens, driven one frame at a time, and the settings row as stored.
#include <string>

#include "frontend_testutil.h"

namespace fronttest {

class SettingsScreen : public FrontEnd {
 protected:
  void SetUp() override {
    FrontEnd::SetUp();
    m = makeMenu();
  }

  // One menu frame on screen with the pointer at (x, y) pixels and the left button held or not.
  void frameAt(const std::string& screen, float x, float y, bool down) {
    m->menustate = screen;
    m->ticker = 0;  // away from the periodic flush
    pointAt(x, y);
    holdLeft(down);
    clearRecordedDraws();
    m->Update();
    holdLeft(false);
  }
  void clickAt(const std::string& screen, float x, float y) { frameAt(screen, x, y, true); }
  void click(const std::string& screen, const menu::Button& b) {
    const Pixel c = centreOf(*b);
    clickAt(screen, static_cast<float>(c.x), static_cast<float>(c.y));
  }
  // A frame with the pointer away from every box and button.
  void idle(const std::string& screen) { frameAt(screen, 5, 5, false); }

  TDBType stored(const std::string& column) {
    auto q = database->executeQuery("SELECT " + column + " FROM setupData WHERE id=1");
    EXPECT_TRUE(q->nextRow());
    return q->rowRecord().value(0);
  }

  std::shared_ptr<menu> m;
};

}  // namespace fronttest
