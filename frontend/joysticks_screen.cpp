// The joysticks screen: port, axes, buttons and dead zone, two presets and the live stick panels.
// Its boxes act where they are drawn.
#include <cstdio>
#include <string>

#include "frontend/menu.h"
#include "frontend/setupscreens.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/settings.h"

namespace {

constexpr int kButtons = 16;

struct ButtonBox {
  int* setting;
  int x, y;  // outer box, units
  // Where the button number is written, the middle of the 20 unit box: a box at 640, 480 has its
  // text at 650, 490.
  int textX, textY;
};

const ButtonBox kButtonBoxes[] = {
    {&jsuicideButton, 390, 250, -1, 260},  // -1: the screen's middle
    {&jFireUpButton, 640, 480, 650, 490},   {&jFireDownButton, 640, 550, 650, 560},
    {&jfireLeftButton, 590, 515, 600, 525}, {&jFireRightButton, 690, 515, 700, 525},
};

// One axis setting with its pair of boxes. The setting is a pointer to the global string, so a
// click changes the live value and the label drawn later in the same frame shows it.
struct AxisBoxes {
  std::string* setting;
  int minusX, plusX;  // the two boxes at y 370, units
  int labelX;         // of the name and its heading
  const char* heading;
};

const AxisBoxes kAxes[] = {
    {&jMoveXAxis, 50, 70, 70, "Horiz."},
    {&jMoveYAxis, 205, 225, 225, "Vert."},
    {&jFireXAxis, 550, 570, 570, "Horiz."},
    {&jFireYAxis, 705, 725, 725, "Vert."},
};

// A full set of axis names and button numbers; y is the top of the box that applies it, in units.
struct Preset {
  int y;
  const char* label;
  const char* moveX;
  const char* moveY;
  const char* fireX;
  const char* fireY;
  int suicide, up, down, left, right;
};

const Preset kPresets[] = {
    {460, "XBox360", "joyx", "joyy", "joyu", "joyr", 5, 3, 0, 2, 1},
    {510, "Generic", "joyx", "joyy", "joyz", "joyr", 4, 2, 0, 1, 3},
};

// Units to window pixels: with xScale 1.5, 150 units become 225 pixels.
float ux(float x) {
  return x * xScale;
}
float uy(float y) {
  return y * yScale;
}

void text(const std::string& s, float x, float y) {
  centreText(s, ux(x), uy(y));
}
void textMid(const std::string& s, float y) {
  centreText(s, screenMiddle(), uy(y));
}

// Draws rows downwards from y. Here x is already in pixels, while y and step are in units: y 195
// with step 10 gives rows at 195, 205, 215 and so on.
void lines(float x, float y, float step, std::initializer_list<const char*> rows) {
  for (const char* row : rows) {
    centreText(row, x, uy(y));
    y += step;
  }
}

// Rounded to two decimals, so a sum a hair below a step still reads as that step.
std::string deadZoneText(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
  return buf;
}

// Overwrites all nine axis and button settings but leaves the port and the dead zone alone. Saving
// is left to stepBox, which runs this as its step.
void applyPreset(const Preset& p) {
  jMoveXAxis = p.moveX;
  jMoveYAxis = p.moveY;
  jFireXAxis = p.fireX;
  jFireYAxis = p.fireY;
  jsuicideButton = p.suicide;
  jFireUpButton = p.up;
  jFireDownButton = p.down;
  jfireLeftButton = p.left;
  jFireRightButton = p.right;
}

// A box of w by 20 units at (x, y) that changes a setting on a click, then saves.
template <class Step>
void stepBox(float x, float y, float w, Step step) {
  // The same box is drawn and tested, so the two cannot drift apart. The step runs before
  // saveSetup so that the new value is the one stored.
  const settingBox box = settingBox::ofUnits(x, y, w, 20);
  box.draw();
  if (box.clicked()) {
    step();
    saveSetup();
  }
  resetDrawing();
}

}  // namespace

void menu::joysticksLogic() {
  joysticks_backbutton->update(0, 0);
  if (buttonClicked(*joysticks_backbutton)) {
    menustate = "setup";
    // Forgets the hovered box, so that the next visit counts as entering it and drops presses made
    // in between.
    joyButtonBoxHovered = -1;
  }
}

// Paints the screen and also changes its settings, since each box is tested right where it is
// drawn. The numbers and names are written after the boxes, so they lie on top and already show a
// change made in this frame.
void menu::joysticksDraw() {
  const float mid = screenMiddle();
  joysticks_backbutton->draw(0, 0);
  setScale(0.5f * xScale, 0.5f * yScale);
  setColor(255, 255, 255);
  textMid("Joystick Setup", 50);
  // With no joystick the boxes below are neither drawn nor tested, so no setting can change here.
  if (joyCount == 0) {
    centreText("No Joysticks Detected!", mid, static_cast<float>(graphicsHeight() / 2));
    return;
  }

  setScale(0.3f * xScale, 0.3f * yScale);
  textMid("You configure your joystick or controller here, if you are using a", 80);
  textMid("typical controller, you should find that it works just fine. If you are", 95);
  textMid("an XBox360 controller, click on the preset button below.", 110);
  textMid("If you are using an non-standard controller, or you don't like the default ", 130);
  textMid("you can use the various options below to get the results you want.", 145);

  setColor(150, 150, 150);
  text("Movement Axis", 150, 180);
  text("Shooting Axis", 650, 180);
  textMid("Suicide Button", 180);
  text("Shooting Buttons", 650, 400);
  textMid("Joystick Deadzone", 400);
  textMid("Joystick Port", 300);
  text("Preset Configurations", 150, 400);

  setScale(0.25f * xScale, 0.25f * yScale);
  setColor(255, 255, 255);
  for (float x : {150.0f, 650.0f})
    lines(ux(x), 195, 10,
          {"Adjust the axis of your", "controller by clicking the", "axis names, the blue dot",
           "should move to the edges of", "the box."});
  lines(mid, 195, 10,
        {"Adjust the button used", "for suicide. click the", "box, then press the ",
         "button you want on your ", "controller"});
  lines(ux(650), 415, 10,
        {"You can use buttons for shooting", "instead of an analog stick.", "Change the buttons by clicking",
         "a box, then pressing a button on ", "your controller"});
  lines(ux(150), 415, 10, {"Click a Buttons to change", "to a preset configuration."});
  lines(mid, 415, 10, {"Adjust the green box", "to account for slack", "joysticks."});
  lines(mid, 315, 10,
        {"If you have more than", "one joystick connected,", " adjust this value to ",
         "select the one you want."});
  resetDrawing();

  // Button boxes take the last button hit while hovered; entering one drops earlier presses.
  int hoveredNow = -1;
  // The bound must match the number of rows in kButtonBoxes, and the row index is what
  // joyButtonBoxHovered remembers between frames.
  for (int i = 0; i < 5; ++i) {
    const ButtonBox& bb = kButtonBoxes[i];
    const settingBox box = settingBox::ofUnits(static_cast<float>(bb.x), static_cast<float>(bb.y), 20, 20);
    setColor(255, 255, 255);
    box.outer.draw();
    if (box.hovered()) {
      hoveredNow = i;
      setColor(150, 150, 150);
      box.outer.draw();
      // The remembered index is still last frame's, so this flush happens only on entering a box.
      // Flushing on each frame would throw away the very press the loop below waits for.
      if (joyButtonBoxHovered != i) flushJoy();
      // The loop does not stop at the first hit: if buttons 2 and 5 are both hit in one frame, 5
      // is kept.
      for (int b = 0; b < kButtons; ++b) {
        if (joyHit(b, joystickport) >= 1) {
          *bb.setting = b;
          saveSetup();
        }
      }
    } else {
      setColor(0, 0, 0);
      box.inner.draw();
    }
    resetDrawing();
  }
  // Stored only after the loop, as each box compares against the old value. It is -1 when no box
  // is hovered, so leaving a box and coming back flushes again.
  joyButtonBoxHovered = hoveredNow;

  stepBox(430, 355, 20, [] {
    joystickport += 1;
    if (joystickport > 6) joystickport = 0;
  });
  stepBox(350, 355, 20, [] {
    joystickport -= 1;
    if (joystickport < 0) joystickport = 5;
  });
  // Single precision steps: a sum a hair above 0.8 wraps to 0, a difference a hair below 0 to 0.75.
  stepBox(430, 450, 20, [] {
    jThreshhold += 0.05f;
    // Written as a negated test so that a NaN, for which each comparison is false, also falls back
    // to 0; the step down does the same with 0.75.
    if (!(jThreshhold <= 0.8f)) jThreshhold = 0;
  });
  stepBox(350, 450, 20, [] {
    jThreshhold -= 0.05f;
    if (!(jThreshhold >= 0)) jThreshhold = 0.75f;
  });
  // Both boxes of an axis step forward through the cycle.
  for (const AxisBoxes& a : kAxes) {
    const bool fireY = a.setting == &jFireYAxis;  // its "+" box comes first
    // The lambda holds a reference to the row, which is fine because stepBox calls it before
    // returning.
    for (int x : {fireY ? a.plusX : a.minusX, fireY ? a.minusX : a.plusX})
      stepBox(static_cast<float>(x), 370, 20, [&a] { *a.setting = nextJoyAxisName(*a.setting); });
  }
  for (const Preset& p : kPresets) stepBox(100, static_cast<float>(p.y), 100, [&p] { applyPreset(p); });

  // Stick panels: the dead zone in green, each stick's position as a blue dot.
  setColor(255, 255, 255);
  // Each panel is a white 100 unit square with a black one inset by 2 units, which leaves the
  // white as a border. The centres are at 150, 295 and 650, 295.
  drawRect(ux(100), uy(245), ux(100), uy(100));
  drawRect(ux(600), uy(245), ux(100), uy(100));
  setColor(0, 0, 0);
  drawRect(ux(102), uy(247), ux(96), uy(96));
  drawRect(ux(602), uy(247), ux(96), uy(96));
  resetDrawing();
  setColor(0, 255, 0);
  // A dead zone of 0.25 gives a 25 unit square, reaching 12.5 units either side of the centre. The
  // dots move 50 units per 1 of stick value, so a value of 0.25 lies exactly on its edge.
  const float side = jThreshhold * 100;
  for (float cx : {150.0f, 650.0f})
    drawRect(ux(cx) - side * xScale / 2, uy(295) - side * yScale / 2, side * xScale, side * yScale);
  resetDrawing();
  setColor(0, 0, 255);
  // The oval is placed by its corner, so 145 and 290 are the panel's centre less half the 10 unit
  // dot. Both diameters use xScale to keep the dot round when the two scales differ.
  drawOval(ux(145 + 50 * joyMoveX()), uy(290 + 50 * joyMoveY()), 10 * xScale, 10 * xScale);
  drawOval(ux(645 + 50 * joyFireX()), uy(290 + 50 * joyFireY()), 10 * xScale, 10 * xScale);
  resetDrawing();

  setScale(0.3f * xScale, 0.3f * yScale);
  textMid(std::to_string(joystickport), 365);
  textMid(deadZoneText(jThreshhold), 460);
  for (const ButtonBox& bb : kButtonBoxes) {
    // A negative textX stands for the window's middle, which is asked for at run time instead of
    // being kept in the table.
    if (bb.textX < 0) {
      textMid(std::to_string(*bb.setting), static_cast<float>(bb.textY));
    } else {
      text(std::to_string(*bb.setting), static_cast<float>(bb.textX), static_cast<float>(bb.textY));
    }
  }
  // These sit 10 units below the tops given in kPresets, 460 and 510, halfway down the 20 unit
  // boxes. Moving a preset means moving its text here too.
  text("XBox360", 150, 470);
  text("Generic", 150, 520);
  setColor(150, 150, 150);
  for (const AxisBoxes& a : kAxes) text(a.heading, static_cast<float>(a.labelX), 340);
  setColor(255, 255, 255);
  for (const AxisBoxes& a : kAxes) text(*a.setting, static_cast<float>(a.labelX), 360);
  // The centres of the port and dead zone boxes, whose left edges are at 350 and 430 and which are
  // 20 units wide.
  for (float x : {360.0f, 440.0f}) {
    text(x < 400 ? "-" : "+", x, 365);
    text(x < 400 ? "-" : "+", x, 460);
  }
  for (const AxisBoxes& a : kAxes) {
    text("-", static_cast<float>(a.minusX + 10), 380);
    text("+", static_cast<float>(a.plusX + 10), 380);
  }
}
