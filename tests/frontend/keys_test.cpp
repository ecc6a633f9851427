// The keys screen: each movement key rebound through its box and the next key press.
#include "setup_testutil.h"

namespace {

using namespace fronttest;

class KeysScreen : public SettingsScreen {
 protected:
  // Clicks the box whose key name is centred at (x, y) units; key is queued for the wait.
  void clickBoxWithKey(float x, float y, int key) {
    m->menustate = "keys";
    m->ticker = 0;
    pointAt(x, y);
    holdLeft(true);
    if (key != 0) scriptedInput::tapKey(key);
    clearRecordedDraws();
    m->Update();
    holdLeft(false);
  }
};

TEST_F(KeysScreen, ClickingABoxStoresTheNextKeyAndShowsItsName) {
  struct Case {
    float x, y;
    int* setting;
    const char* column;
    int key;
    const char* shown;
  };
  const Case cases[] = {
      {406, 365, &upkey, "upkey", 81, "Q"},
      {406, 465, &downkey, "downkey", 27, ""},  // Esc is taken like any key and has no name
      {306, 415, &leftkey, "leftkey", 107, "Numpad +"},
      {506, 415, &rightkey, "rightkey", 189, "Minus"},
  };
  for (const Case& c : cases) {
    clickBoxWithKey(c.x, c.y, c.key);
    EXPECT_EQ(*c.setting, c.key);
    EXPECT_EQ(stored(c.column).getInt(), c.key);
    if (*c.shown) {
      EXPECT_TRUE(drew(c.shown)) << c.shown;
    }
  }
  EXPECT_FALSE(drew("Equals"));
}

TEST_F(KeysScreen, AWaitEndedWithoutAKeyKeepsTheBinding) {
  clickBoxWithKey(406, 365, 0);
  EXPECT_EQ(upkey, 87);
  EXPECT_EQ(stored("upkey").getInt(), 87);
  EXPECT_TRUE(drew("W"));
}

TEST_F(KeysScreen, ShowsEveryKeyUnderItsCaption) {
  idle("keys");
  for (const char* t :
       {"Keyboard Setup", "Move Up", "Move Down", "Move Left", "Move Right", "W", "S", "A", "D"})
    EXPECT_TRUE(drew(t)) << t;
  // The up box is drawn at the size it reacts over, whatever scale the Back button left.
  int upBoxes = 0;
  for (const DrawRecord& r : recordedDraws()) {
    if (r.kind != DrawKind::Rect || r.x != 390 || r.y != 350) continue;
    ++upBoxes;
    EXPECT_FLOAT_EQ(r.maxX - r.minX, 32);
    EXPECT_FLOAT_EQ(r.maxY - r.minY, 30);
  }
  EXPECT_EQ(upBoxes, 1);
}

TEST_F(KeysScreen, BackLeadsToSetup) {
  click("keys", m->keys_backbutton);
  EXPECT_EQ(m->menustate, "setup");
}

}  // namespace
