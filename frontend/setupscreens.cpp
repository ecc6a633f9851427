// The setup and graphics screens, and the boxes the keys and joysticks screens share.
#include "frontend/setupscreens.h"

#include <cstdlib>
#include <string>

#include "frontend/menu.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/settings.h"

settingBox settingBox::at(float left, float top, float w, float h) {
  settingBox b;
  b.outer = rect::Create(left, top, w * xScale, h * yScale);
  // The inner size is 4 units less because 2 are lost on each side. At a scale of 2, a box 100
  // wide has an outer width of 200 pixels, and the inner one starts 4 pixels in and is 192 wide,
  // which leaves 4 on the right.
  b.inner = rect::Create(left + 2 * xScale, top + 2 * yScale, (w - 4) * xScale, (h - 4) * yScale);
  return b;
}

settingBox settingBox::ofUnits(float x, float y, float w, float h) {
  // Scales the corner alone, since at() takes pixels there but scales the size itself.
  return at(x * xScale, y * yScale, w, h);
}

bool settingBox::hovered() const {
  const rect mouse = rect::Create(static_cast<float>(mouseX()), static_cast<float>(mouseY()), 1, 1);
  return rectCollide(mouse, outer) == 1;
}

bool settingBox::clicked() const {
  // A press outside the box returns before the flush, so it is left for the other controls.
  if (!hovered() || mouseDown(1) != 1) return false;
  flushMouse();
  return true;
}

void settingBox::draw() const {
  setColor(255, 255, 255);
  // The outer box goes first; the inner one then covers all but the 2-unit rim, which stays white
  // as the border.
  outer.draw();
  if (hovered()) {
    setColor(150, 150, 150);
  } else {
    setColor(0, 0, 0);
  }
  inner.draw();
}

float screenMiddle() {
  return static_cast<float>(graphicsWidth() / 2);
}

void centreText(const std::string& text, float x, float y) {
  drawTextCentred(text, x, y, 1);
}

namespace {

// Two depths count as full screen, though graphicsLogic itself writes 1 for it and 7 for a window.
bool fullScreen(int depth) {
  return depth == 0 || depth == 1;
}

// The offered mode closest in size to the configured one (the first of equals); 0 with none offered.
int nearestModePosition() {
  // Positions count from 1, which leaves 0 free to mean that no mode was found.
  int best = 0;
  int bestDistance = 0;
  int position = 0;
  for (auto it = graphicsModeList.begin(); it != graphicsModeList.end(); ++it) {
    ++position;
    // Width and height differences are added: for a configured 1000x700, 1024x768 is 24 + 68 = 92
    // away and 800x600 is 300 away, so the former wins.
    const int distance =
        std::abs((*it)->getWidth() - screenwidth) + std::abs((*it)->getHeight() - screenheight);
    if (best == 0 || distance < bestDistance) {
      best = position;
      bestDistance = distance;
    }
  }
  return best;
}

// Walks the list with the same count from 1. Position 0 or one past the end gives null, and
// callers then fall back to the stored size.
std::shared_ptr<graphicsMode> modeAt(int position) {
  int i = 0;
  for (auto it = graphicsModeList.begin(); it != graphicsModeList.end(); ++it)
    if (++i == position) return *it;
  return nullptr;
}

}  // namespace

void menu::setupLogic() {
  setup_keysButton->update(0, 0);
  setup_joystickButton->update(0, 0);
  setup_graphicsButton->update(0, 0);
  setup_musicButton->update(0, 0);
  setup_sfxButton->update(0, 0);
  setup_backButton->update(0, 0);
  setup_controlsleft->update(0, 0);
  setup_controlsright->update(0, 0);

  for (imageButton* arrow : {setup_controlsleft.get(), setup_controlsright.get()}) {
    if (!buttonClicked(*arrow)) continue;
    // Joystick can be chosen only while one is present. With none, either arrow gives 0, so a
    // leftover joystick setting can still be switched back.
    usejoy = joyCount > 0 && usejoy == 0 ? 1 : 0;
    saveSetup();
  }
  if (buttonPressed(*setup_keysButton)) menustate = "keys";
  if (buttonPressed(*setup_joystickButton)) menustate = "joysticks";

  // Labels before the toggles: a toggle shows its new label from the next frame on.
  if (music == 1) {
    setup_musicButton->label = "Music On";
  } else {
    setup_musicButton->label = "Music Off";
    // Any value other than 1 is brought to 0 here, so the label and the toggle below agree on what
    // off means.
    music = 0;
  }
  setup_sfxButton->label = sound == 1 ? "Sound On" : "Sound Off";

  if (buttonClicked(*setup_sfxButton)) {
    sound = sound == 1 ? 0 : 1;
    saveSetup();
  }
  if (buttonClicked(*setup_musicButton)) {
    if (music == 1) {
      music = 0;
      if (channelPlaying(menuMusicChannel)) stopChannel(menuMusicChannel);
    } else {
      music = 1;  // the menu frame starts the music again
    }
    saveSetup();
  }
  if (buttonClicked(*setup_graphicsButton)) menustate = "graphics";
  if (buttonClicked(*setup_backButton)) menustate = "main";
}

void menu::setupDraw() {
  drawSmallTitle();
  setup_keysButton->draw(0, 0);
  setup_joystickButton->draw(0, 0);
  setup_graphicsButton->draw(0, 0);
  setup_musicButton->draw(0, 0);
  setup_sfxButton->draw(0, 0);
  setup_backButton->draw(0, 0);
  setup_controlsleft->draw(0, 0);
  setup_controlsright->draw(0, 0);
  setColor(155, 155, 155);
  setScale(0.3f * xScale, 0.3f * yScale);
  centreText("Control Type", screenMiddle(), 125 * yScale);
  setColor(255, 255, 255);
  centreText(usejoy == 0 ? "Keys+Mouse" : "Joystick", screenMiddle(), 155 * yScale);
  resetDrawing();
}

void menu::graphicsLogic() {
  graphics_resleft->update(0, 0);
  graphics_resright->update(0, 0);
  graphics_depthleft->update(0, 0);
  graphics_depthright->update(0, 0);
  graphics_FPS->update(0, 0);
  graphics_apply->update(0, 0);
  graphics_backButton->update(0, 0);

  if (buttonClicked(*graphics_backButton)) menustate = "setup";
  graphics_FPS->label = FPSCounter == 0 ? "FPS OFF" : "FPS ON";
  if (buttonClicked(*graphics_FPS)) {
    FPSCounter = FPSCounter == 0 ? 1 : 0;
    saveSetup();
  }

  const int count = static_cast<int>(graphicsModeList.size());
  // A configured size that is not offered starts from the nearest offered mode.
  if (graphicsModeCounter < 1 || graphicsModeCounter > count) graphicsModeCounter = nearestModePosition();
  if (buttonClicked(*graphics_resleft)) {
    graphicsModeCounter -= 1;
    // Wraps round the list: with 5 modes, left from 1 gives 5. With an empty list the counter goes
    // back to 0, for which modeAt returns null.
    if (graphicsModeCounter < 1) graphicsModeCounter = count;
  }
  if (buttonClicked(*graphics_resright)) {
    graphicsModeCounter += 1;
    if (graphicsModeCounter > count) graphicsModeCounter = 1;
  }
  currentGraphicsMode = modeAt(graphicsModeCounter);

  // There are just two display kinds, so both arrows flip between them.
  if ((graphics_depthleft->ishighlighted == 1 || graphics_depthright->ishighlighted == 1) &&
      mouseDown(1) == 1) {
    // Without the flush a button held down would flip the setting again on the next frame.
    flushMouse();
    displayDepth = fullScreen(displayDepth) ? 7 : 1;
  }

  // Held down, APPLY tests again every frame and finds nothing more to store.
  if (graphics_apply->ishighlighted == 1 && mouseDown(1) == 1) {
    // Compared with the choice stored for the next start, not with the open display; once a choice
    // is stored the two are equal and the block below is skipped.
    const startDisplay stored = nextStartDisplay();
    startDisplay chosen{stored.width, stored.height, displayDepth};
    // With no mode selected the stored size is kept, and the display kind can still be changed.
    if (currentGraphicsMode) {
      chosen.width = currentGraphicsMode->getWidth();
      chosen.height = currentGraphicsMode->getHeight();
    }
    if (chosen.depth != stored.depth || chosen.width != stored.width || chosen.height != stored.height) {
      // The open display keeps its size: only the next start uses the choice.
      setNextStartDisplay(chosen);
      saveSetup();
      rescgetChannel = playSoundOnChannel(rescgetSound, rescgetChannel, 0.2f, 1);
      // Set only when something was stored; it makes graphicsDraw show the notice about the next
      // start.
      applyhit = 1;
    }
  }
}

void menu::graphicsDraw() {
  drawTitle();
  graphics_resleft->draw(0, 0);
  graphics_resright->draw(0, 0);
  graphics_depthleft->draw(0, 0);
  graphics_depthright->draw(0, 0);
  graphics_FPS->draw(0, 0);
  graphics_apply->draw(0, 0);
  graphics_backButton->draw(0, 0);
  const float mid = screenMiddle();
  setColor(150, 150, 150);
  setScale(0.35f * xScale, 0.35f * yScale);
  centreText("Resoultion", mid, 190 * yScale);
  centreText("Window", mid, 260 * yScale);
  setColor(255, 255, 255);
  if (applyhit == 1) {
    setScale(0.4f * xScale, 0.4f * yScale);
    centreText("Graphics Mode Changes Applied Next Time You Play.", mid, 550 * yScale);
  }
  // Set again because the notice above may have changed the scale.
  setScale(0.35f * xScale, 0.35f * yScale);
  const startDisplay stored = nextStartDisplay();
  // Shows the mode picked with the arrows, which need not have been applied yet.
  const int w = currentGraphicsMode ? currentGraphicsMode->getWidth() : stored.width;
  const int h = currentGraphicsMode ? currentGraphicsMode->getHeight() : stored.height;
  centreText(std::to_string(w) + "x" + std::to_string(h), mid, 210 * yScale);
  // This label also follows the arrows at once, before APPLY stores anything.
  centreText(fullScreen(displayDepth) ? "FULLSCREEN" : "WINDOWED", mid, 290 * yScale);
  resetDrawing();
}
