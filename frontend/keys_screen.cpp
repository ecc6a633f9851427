// The keys screen: the four movement keys, each rebound by clicking its box and pressing a key.
#include "frontend/keyname.h"
#include "frontend/menu.h"
#include "frontend/setupscreens.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "shell/globals.h"
#include "shell/settings.h"

namespace {

struct MoveKey {
  int* setting;
  const char* caption;
  int column;  // -1 left, 0 middle, 1 right of the screen's middle
  int top;     // of the outer box, units
};

const MoveKey kMoveKeys[] = {
    {&upkey, "Move Up", 0, 350},
    {&downkey, "Move Down", 0, 450},
    {&leftkey, "Move Left", -1, 400},
    {&rightkey, "Move Right", 1, 400},
};

}  // namespace

void menu::keysLogic() {
  keys_backbutton->update(0, 0);
  if (buttonClicked(*keys_backbutton)) menustate = "setup";
}

void menu::keysDraw() {
  const int w = graphicsWidth();
  const float h = static_cast<float>(w / 2);
  const float e = static_cast<float>(w / 8);
  drawSmallTitle();
  keys_backbutton->draw(0, 0);

  settingBox boxes[4];
  for (int i = 0; i < 4; ++i) {
    const float x = h + static_cast<float>(kMoveKeys[i].column) * e;
    boxes[i] = settingBox::at(x - 10 * xScale, static_cast<float>(kMoveKeys[i].top) * yScale, 32, 30);
  }
  // The Back button leaves its label's scale; the boxes are drawn the size they react.
  resetDrawing();
  for (const settingBox& b : boxes) b.outer.draw();
  for (int i = 0; i < 4; ++i) {
    if (boxes[i].hovered()) {
      setColor(150, 150, 150);
      boxes[i].inner.draw();
      if (mouseDown(1) == 1) {
        flushMouse();
        // The wait ends without a key only on a close request: the binding stays.
        const int code = waitKey();
        if (code != 0) *kMoveKeys[i].setting = code;
        saveSetup();
      }
    } else {
      setColor(0, 0, 0);
      boxes[i].inner.draw();
    }
  }

  resetDrawing();
  setScale(0.5f * xScale, 0.5f * yScale);
  centreText("Keyboard Setup", h, 100 * yScale);
  setScale(0.3f * xScale, 0.3f * yScale);
  centreText("You can set your prefered movement keys here, by default they are", h, 150 * yScale);
  centreText("W, A, S & D. You can also use the arrow keys to move, but these keys", h, 180 * yScale);
  centreText("not re-configurable.", h, 210 * yScale);
  centreText("To change the keys, click on the box of the key you want to change,", h, 250 * yScale);
  centreText("then press the key you want to use. Settings are saved automatically.", h, 280 * yScale);
  setColor(255, 255, 255);
  for (const MoveKey& k : kMoveKeys)
    centreText(keyName(*k.setting), h + static_cast<float>(k.column) * e,
               static_cast<float>(k.top + 10) * yScale);
  setColor(150, 150, 150);
  for (const MoveKey& k : kMoveKeys)
    centreText(k.caption, h + static_cast<float>(k.column) * e, static_cast<float>(k.top - 10) * yScale);
  resetDrawing();
}
