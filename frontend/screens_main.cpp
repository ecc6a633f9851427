// The main, play, continue and credits screens.
#include "frontend/menu.h"
#include "frontend/setupscreens.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "ruzirurevozido/ruzirurevozido.h"
#include "shell/globals.h"
#include "shell/helpers.h"

namespace {

// Index of the achievement flag that unlocks the wireframe choice on the play screen.
constexpr int kRetro = 2;

// The continue screen's level buttons: wave N, for N = 5, 10, ... 45.
menu::Button menu::*const kLevelButtons[] = {&menu::cont_5,  &menu::cont_10, &menu::cont_15,
                                             &menu::cont_20, &menu::cont_25, &menu::cont_30,
                                             &menu::cont_35, &menu::cont_40, &menu::cont_45};

void drawTitleAt(float scale, float y) {
  resetDrawing();
  setScale(scale * xScale, scale * yScale);
  centreImageHandle(titleImage);
  // y is in layout units and is scaled here, while screenMiddle is already in pixels; the centred
  // handle puts the image's middle on that point.
  drawImage(titleImage, screenMiddle(), y * yScale, 0);
  resetDrawing();
}

}  // namespace

void menu::drawTitle() {
  drawTitleAt(1, 100);
}
void menu::drawSmallTitle() {
  drawTitleAt(0.5f, 60);
}

// Returns 1 for Exit alone. The other buttons act by changing menustate, after all five have been
// updated for this frame.
int menu::mainLogic() {
  playbutton->update(0, 0);
  scoresbutton->update(0, 0);
  setupbutton->update(0, 0);
  exitbutton->update(0, 0);
  creditsbutton->update(0, 0);
  if (buttonClicked(*playbutton)) {
    menustate = "play";
    // Refreshes toplevel, which decides the level buttons that the continue screen offers.
    readStatistics();
  }
  if (buttonPressed(*setupbutton)) menustate = "setup";
  if (buttonClicked(*exitbutton)) {
    stopChannel(menuMusicChannel);
    return 1;
  }
  if (buttonClicked(*scoresbutton)) {
    menustate = "scores";
    // This read keeps the stored points in the list, which scoresDraw sums for the graph and the
    // rank; the plain read would put zeros there.
    readStatisticsAndAchievements();
  }
  if (buttonClicked(*creditsbutton)) menustate = "credits";
  return 0;
}

void menu::mainDraw() {
  drawTitle();
  playbutton->draw(0, 0);
  scoresbutton->draw(0, 0);
  setupbutton->draw(0, 0);
  exitbutton->draw(0, 0);
  creditsbutton->draw(0, 0);
}

void menu::playLogic() {
  const bool retro = achievementFlags[kRetro] != 0;
  play_newbutton->update(0, 0);
  play_continue->update(0, 0);
  play_back->update(0, 0);
  play_arrowright->update(0, 0);
  play_arrowleft->update(0, 0);
  play_howtobutton->update(0, 0);
  // While the flag is unset these arrows are neither updated nor tested, and playDraw leaves them
  // out as well.
  if (retro) {
    play_arrowright2->update(0, 0);
    play_arrowleft2->update(0, 0);
    // With two states, left and right do the same.
    if (buttonClicked(*play_arrowleft2)) wireframeMode = wireframeMode == 0 ? 1 : 0;
    if (buttonClicked(*play_arrowright2)) wireframeMode = wireframeMode == 0 ? 1 : 0;
  }
  if (buttonClicked(*play_arrowleft)) {
    difficulty -= 1;
    // The choice wraps within 1..3: left from Normal gives 3, Insane, and right from Insane gives
    // 1.
    if (difficulty < 1) difficulty = 3;
  }
  if (buttonClicked(*play_arrowright)) {
    difficulty += 1;
    if (difficulty > 3) difficulty = 1;
  }
  // Asks for a game from wave index 0; the run itself starts later, and runGame puts the value
  // back to -1.
  if (buttonClicked(*play_newbutton)) begingame = 0;
  // Asks for the tutorial, despite the name: runTutorial is what resets this value.
  if (buttonClicked(*play_howtobutton)) beginnewgame = 0;
  if (buttonClicked(*play_continue)) menustate = "continue";
  if (buttonClicked(*play_back)) menustate = "main";
}

void menu::playDraw() {
  const bool retro = achievementFlags[kRetro] != 0;
  drawTitle();
  play_newbutton->draw(0, 0);
  play_continue->draw(0, 0);
  play_back->draw(0, 0);
  play_arrowright->draw(0, 0);
  play_arrowleft->draw(0, 0);
  play_howtobutton->draw(0, 0);
  if (retro) {
    play_arrowright2->draw(0, 0);
    play_arrowleft2->draw(0, 0);
  }
  setScale(0.35f * xScale, 0.35f * yScale);
  setColor(155, 155, 155);
  drawTextCentred("Difficulty", screenMiddle(), 340 * yScale, 1);
  if (retro) drawTextCentred("Wireframes", screenMiddle(), 410 * yScale, 1);
  setColor(255, 255, 255);
  const char* name = difficulty == 1 ? "Normal" : difficulty == 2 ? "Hard" : "Insane";
  drawTextCentred(name, screenMiddle(), 365 * yScale, 1);
  if (retro) drawTextCentred(wireframeMode == 0 ? "Off" : "On", screenMiddle(), 435 * yScale, 1);
}

void menu::continueLogic() {
  cont_backbutton->update(0, 0);
  for (int k = 0; k < 9; ++k) {
    const int n = 5 * (k + 1);
    // The button for wave 10 needs a toplevel of at least 10; at 9 it is skipped. continueDraw
    // repeats this rule, and the two must change together, or a button could be clickable but
    // unseen.
    if (toplevel <= n - 1) continue;
    imageButton& b = *(this->*kLevelButtons[k]);
    b.update(0, 0);
    // Waves are counted from 1 on the buttons and from 0 in begingame, so wave 10 starts index 9.
    if (buttonClicked(b)) begingame = n - 1;
  }
  if (buttonClicked(*cont_backbutton)) menustate = "play";
}

void menu::continueDraw() {
  drawTitle();
  for (int k = 0; k < 9; ++k)
    if (toplevel > 5 * (k + 1) - 1) (this->*kLevelButtons[k])->draw(0, 0);
  cont_backbutton->draw(0, 0);
}

void menu::creditsLogic() {
  credits_backbutton->update(0, 0);
  if (buttonClicked(*credits_backbutton)) menustate = "main";
}

void menu::creditsDraw() {
  const float x = static_cast<float>(screenwidth / 2);
  drawTitle();
  setColor(150, 150, 150);
  setFont(normalFont);
  setScale(xScale, yScale);
  // Both headings come first and the names after them, so the colour changes once. The y values
  // pair them: the heading at 340 belongs to the names at 390 and 440.
  drawTextCentred("Programming, Graphics and SFX", x, 200 * yScale, 1);
  drawTextCentred("Music", x, 340 * yScale, 1);
  setColor(255, 255, 255);
  drawTextCentred("Tamsin", x, 250 * yScale, 1);
  drawTextCentred("Orla Brennan, Idris Vale", x, 390 * yScale, 1);
  drawTextCentred("And Piet Marenko (Loopwright)", x, 440 * yScale, 1);
  resetDrawing();
  credits_backbutton->draw(0, 0);
}

// Draws a set of buttons separate from the ones playLogic updates, and tests no clicks.
void menu::playnewDraw() {
  drawTitle();
  newplay_newbutton->draw(0, 0);
  newplay_continue->draw(0, 0);
  newplay_back->draw(0, 0);
}

void menu::PlayMenuDraw() {
  drawTitle();
  mainplay_newbutton->draw(0, 0);
  mainplay_original->draw(0, 0);
  mainplay_back->draw(0, 0);
}
