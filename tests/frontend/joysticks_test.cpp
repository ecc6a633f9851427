// The joysticks screen: port, dead zone, axes, buttons, presets and the live stick panels.
#include <string>
#include <vector>

#include "setup_testutil.h"

namespace {

using namespace fronttest;

// Boxes are addressed by their top-left corner in screen units, and the helpers add 10 to reach
// the centre. One scripted joystick is present unless a test sets joyCount back to 0.
class JoysticksScreen : public SettingsScreen {
 protected:
  void SetUp() override {
    SettingsScreen::SetUp();
    // Both are needed: the scripted device supplies the input, while joyCount is what the screen
    // goes by when it decides whether to show its controls.
    scriptedInput::setJoystickCount(1);
    joyCount = 1;
  }
  void TearDown() override {
    // joyCount is a global that outlives the fixture, so it is put back for the tests that follow.
    joyCount = 0;
    SettingsScreen::TearDown();
  }
  // Clicks the 20 by 20 box whose top-left corner is at (x, y) units.
  void clickBox(float x, float y) { clickAt("joysticks", x + 10, y + 10); }
  void hoverBox(float x, float y) { frameAt("joysticks", x + 10, y + 10, false); }
};

TEST_F(JoysticksScreen, WithoutAJoystickOnlyTheHeadingShows) {
  joyCount = 0;
  idle("joysticks");
  // The whole list is compared, in drawing order, so any extra control drawn without a joystick
  // fails the test.
  EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"Back", "Joystick Setup", "No Joysticks Detected!"}));
}

TEST_F(JoysticksScreen, DeadZoneStepsAndWraps) {
  struct Case {
    float boxX;
    std::vector<std::string> shown;
  };
  // Steps are 0.05 from a start of 0.40. Upwards, 0.75 is followed by 0.00; downwards, 0.05 goes
  // straight to 0.75 without showing 0.00.
  const Case cases[] = {
      {430, {"0.45", "0.50", "0.55", "0.60", "0.65", "0.70", "0.75", "0.00"}},
      {350, {"0.35", "0.30", "0.25", "0.20", "0.15", "0.10", "0.05", "0.75"}},
  };
  for (const Case& c : cases) {
    jThreshhold = 0.4f;
    for (const std::string& text : c.shown) {
      clickBox(c.boxX, 450);
      // The text is read from a fresh frame after the click, so the test does not depend on
      // whether the click's own frame already shows the new value.
      idle("joysticks");
      EXPECT_TRUE(drew(text)) << text;
    }
    EXPECT_FLOAT_EQ(static_cast<float>(stored("jThreshhold").getFloat()),
                    c.shown.back() == "0.00" ? 0 : 0.75f);
  }
}

TEST_F(JoysticksScreen, PortWrapsToZeroAboveSixAndToFiveBelowZero) {
  joystickport = 6;
  clickBox(430, 355);
  EXPECT_EQ(joystickport, 0);
  // The wraps are not mirror images: stepping up from 6 gives 0, but stepping down from 0 gives 5.
  clickBox(350, 355);
  EXPECT_EQ(joystickport, 5);
  EXPECT_EQ(stored("joystickport").getInt(), 5);
}

TEST_F(JoysticksScreen, BothBoxesOfAnAxisStepForward) {
  const char* cycle[] = {"joyy", "joyz", "joyr", "joyu", "joyv", "None", "joyx"};
  jMoveXAxis = "joyx";
  for (int i = 0; i < 7; ++i) {
    // Even turns click the left box and odd turns the right one, yet the cycle runs on in one
    // direction. Seven clicks from joyx pass through None and come back to joyx.
    clickBox(i % 2 == 0 ? 50 : 70, 370);
    EXPECT_EQ(jMoveXAxis, cycle[i]);
  }
  jFireYAxis = "joyr";
  clickBox(705, 370);
  clickBox(725, 370);
  EXPECT_EQ(jFireYAxis, "joyv");
  EXPECT_EQ(stored("jFireYAxis").getString(), "joyv");
}

TEST_F(JoysticksScreen, PresetsSetAxesAndButtons) {
  struct Case {
    float y;
    const char* fireX;
    const char* fireY;
    int suicide, up, down, left, right;
  };
  const Case cases[] = {{460, "joyu", "joyr", 5, 3, 0, 2, 1}, {510, "joyz", "joyr", 4, 2, 0, 1, 3}};
  for (const Case& c : cases) {
    // Clearing the axes makes every expected name come from this click, not from the defaults or
    // the preset clicked before.
    jMoveXAxis = jMoveYAxis = jFireXAxis = jFireYAxis = "None";
    clickAt("joysticks", 150, c.y + 10);
    EXPECT_EQ(stored("jMoveXAxis").getString(), "joyx");
    EXPECT_EQ(stored("jMoveYAxis").getString(), "joyy");
    EXPECT_EQ(stored("jFireXAxis").getString(), c.fireX);
    EXPECT_EQ(stored("jFireYAxis").getString(), c.fireY);
    EXPECT_EQ(stored("jsuicideButton").getInt(), c.suicide);
    EXPECT_EQ(stored("jFireUpButton").getInt(), c.up);
    EXPECT_EQ(stored("jFireDownButton").getInt(), c.down);
    EXPECT_EQ(stored("jfireLeftButton").getInt(), c.left);
    EXPECT_EQ(stored("jFireRightButton").getInt(), c.right);
  }
}

TEST_F(JoysticksScreen, AHoveredButtonBoxTakesTheLastButtonPressedWhileHovering) {
  // This first hovering frame discards older presses. Buttons 2 and 7 then go down before the next
  // frame, and 7, queued later, is the one kept.
  hoverBox(390, 250);
  scriptedInput::setJoyButton(0, 2, true);
  scriptedInput::setJoyButton(0, 7, true);
  hoverBox(390, 250);
  EXPECT_EQ(jsuicideButton, 7);
  EXPECT_EQ(stored("jsuicideButton").getInt(), 7);
  EXPECT_TRUE(drew("7"));
}

TEST_F(JoysticksScreen, APressMadeBeforeReachingAButtonBoxIsDropped) {
  idle("joysticks");
  scriptedInput::setJoyButton(0, 9, true);
  scriptedInput::setJoyButton(0, 9, false);
  // The first frame over the box drops the waiting press of button 9 and leaves the setting at 0.
  // Only button 6, pressed once the pointer is already there, is taken.
  hoverBox(640, 480);
  EXPECT_EQ(jFireUpButton, 0);
  scriptedInput::setJoyButton(0, 6, true);
  hoverBox(640, 480);
  EXPECT_EQ(jFireUpButton, 6);
}

TEST_F(JoysticksScreen, DotsFollowTheConfiguredAxes) {
  jMoveXAxis = "joyr";
  jMoveYAxis = "None";
  // Axis 3 is joyr and axis 1 is joyy. None and the untouched joyz give no deflection, so the
  // first dot is moved only sideways and the second only upwards, to y 240 against 290.
  scriptedInput::setJoyAxis(0, 3, 0.5f);
  scriptedInput::setJoyAxis(0, 1, -1);
  jFireXAxis = "joyz";
  jFireYAxis = "joyy";
  idle("joysticks");
  std::vector<std::pair<float, float>> dots;
  for (const DrawRecord& r : recordedDraws())
    if (r.kind == DrawKind::Oval && r.b == 255 && r.r == 0) dots.emplace_back(r.x, r.y);
  EXPECT_EQ(dots, (std::vector<std::pair<float, float>>{{170, 290}, {645, 240}}));
}

}  // namespace
