/*
 * Runs the front end one frame at a time and starts the games and tutorials it leads to. Update
 * runs the logic of the screen named by menustate, renders the 3D backdrop, draws the screen that
 * menustate names by then, and presents the result. The logic steps talk to the rest of the frame
 * through shared fields: menustate picks the screen, while begingame and beginnewgame request a
 * run that starts once the frame is shown. Objects should come from Create, because the
 * constructor alone leaves the arrow buttons without their images and the current graphics mode
 * unset.
 */
#include "frontend/menu.h"

#include "frontend/run.h"
#include "platform/audio.h"
#include "platform/database.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "play/star2.h"
#include "ruzirurevozido/ruzirurevozido.h"
#include "shell/achievements.h"
#include "shell/globals.h"
#include "shell/helpers.h"

namespace {

// Holds a pointer to member, so one loop in the constructor can fill every button field. A Button
// field with no row in the table stays a null pointer, and the screens dereference theirs
// unchecked.
struct ButtonSpec {
  menu::Button menu::*field;
  const char* label;
  int x;
  int y;
};

// Every button in declaration order, with its label and its place on the 800 by 600 screen.
const ButtonSpec kButtons[] = {
    {&menu::playbutton, "Play", 330, 200},
    {&menu::scoresbutton, "Scores", 330, 270},
    {&menu::setupbutton, "Setup", 330, 340},
    {&menu::exitbutton, "Exit", 330, 480},
    {&menu::creditsbutton, "Credits", 330, 410},
    {&menu::play_newbutton, "Start", 330, 200},
    {&menu::play_continue, "Continue", 330, 270},
    {&menu::play_back, "Back", 330, 550},
    {&menu::play_arrowleft, "", 282, 340},
    {&menu::play_arrowright, "", 470, 340},
    {&menu::play_arrowleft2, "", 282, 410},
    {&menu::play_arrowright2, "", 470, 410},
    {&menu::play_howtobutton, "Tutorial", 330, 480},
    {&menu::newplay_newbutton, "Start", 330, 200},
    {&menu::newplay_continue, "Continue", 330, 270},
    {&menu::newplay_back, "Back", 330, 340},
    {&menu::mainplay_newbutton, "New Game", 330, 200},
    {&menu::mainplay_original, "Original", 330, 270},
    {&menu::mainplay_back, "Back", 330, 340},
    {&menu::cont_backbutton, "Back", 330, 520},
    {&menu::cont_5, "Level 5", 230, 170},
    {&menu::cont_10, "Level 10", 430, 170},
    {&menu::cont_15, "Level 15", 230, 240},
    {&menu::cont_20, "Level 20", 430, 240},
    {&menu::cont_25, "Level 25", 230, 310},
    {&menu::cont_30, "Level 30", 430, 310},
    {&menu::cont_35, "Level 35", 230, 380},
    {&menu::cont_40, "Level 40", 430, 380},
    {&menu::cont_45, "Level 45", 330, 450},
    {&menu::setup_keysButton, "Keys", 330, 200},
    {&menu::setup_joystickButton, "Joysticks", 330, 260},
    {&menu::setup_graphicsButton, "Graphics", 330, 320},
    {&menu::setup_musicButton, "Music On", 330, 380},
    {&menu::setup_sfxButton, "Sound On", 330, 440},
    {&menu::setup_backButton, "Back", 330, 500},
    {&menu::setup_controlsleft, "", 284, 130},
    {&menu::setup_controlsright, "", 470, 130},
    {&menu::graphics_resleft, "", 282, 200},
    {&menu::graphics_resright, "", 470, 200},
    {&menu::graphics_depthleft, "", 282, 270},
    {&menu::graphics_depthright, "", 470, 270},
    {&menu::graphics_FPS, "FPS ON", 330, 340},
    {&menu::graphics_apply, "APPLY", 330, 410},
    {&menu::graphics_backButton, "Back", 330, 480},
    {&menu::keys_backbutton, "Back", 330, 500},
    {&menu::joysticks_backbutton, "Back", 330, 550},
    {&menu::online_backbutton, "Back", 330, 550},
    {&menu::scores_onlinebutton, "Online", 150, 255},
    {&menu::scores_backbutton, "Back", 330, 550},
    {&menu::help_backbutton, "Back", 330, 550},
    {&menu::credits_backbutton, "Back", 330, 500},
};

}  // namespace

// The scale factors are applied once, here: with xScale 2, a button listed at x 330 is created at
// pixel 660.
menu::menu() : displayDepth(screendepth), hooks(std::make_unique<runHooks>()) {
  createMouseTrail();
  // Without an open database scoresdata stays empty.
  if (database) scoresdata = TDatabaseQuery::Create(database);
  for (const ButtonSpec& b : kButtons)
    this->*b.field = imageButton::Create(static_cast<float>(b.x) * xScale, static_cast<float>(b.y) * yScale,
                                         0.7f, 0, 0, b.label, 1, 0);
}

// Defined here rather than in the header because unique_ptr needs the complete runHooks type to
// delete it, and the header only forward declares it.
menu::~menu() = default;

std::shared_ptr<menu> menu::Create() {
  auto m = std::make_shared<menu>();
  // The arrows carry no label, so the image alone tells left from right; an empty HighlightImage
  // turns their glow off.
  for (Button* left : {&m->play_arrowleft, &m->play_arrowleft2, &m->graphics_resleft, &m->graphics_depthleft,
                       &m->setup_controlsleft}) {
    (*left)->image = leftArrowImage;
    (*left)->HighlightImage = nullptr;
  }
  for (Button* right : {&m->play_arrowright, &m->play_arrowright2, &m->graphics_resright,
                        &m->graphics_depthright, &m->setup_controlsright}) {
    (*right)->image = rightArrowImage;
    (*right)->HighlightImage = nullptr;
  }
  // Finds the configured size among the offered modes. A match at index 2 gives
  // graphicsModeCounter 3; with no match the counter stays 0 and currentGraphicsMode empty. The
  // loop does not stop at a match, so the last of several equal sizes wins.
  int i = 0;
  for (auto it = graphicsModeList.begin(); it != graphicsModeList.end(); ++it) {
    if ((*it)->getWidth() == screenwidth && (*it)->getHeight() == screenheight) {
      m->currentGraphicsMode = graphicsMode::Create((*it)->getWidth(), (*it)->getHeight(), screendepth);
      m->graphicsModeCounter = i + 1;
    }
    ++i;
  }
  return m;
}

void menu::starfieldStep() {
  for (auto it = starList.begin(); it != starList.end(); ++it) {
    if (!(*it)->entity) (*it)->Create();
    (*it)->Update(0, 0);
  }
}

// The 3D world has to be rendered before begin2D, and the flow field drawn after it. This returns
// with 2D drawing still open; Update closes it with end2D.
void menu::backdropFrame() {
  starfieldStep();
  TurnEntity(skySphere1, 0.1f, 0.1f, 0);
  TurnEntity(skySphere3, 0.1f, 0.1f, 0);
  TurnEntity(skySphere2, 0.1f, 0.1f, 0);
  RenderWorld();
  begin2D();
  flowFieldStep();
}

// Resets first, since the screen drawn before may leave its own scale, colour or blend mode
// behind.
void menu::drawCursor() {
  resetDrawing();
  setScale(0.4f * xScale, 0.4f * yScale);
  setBlendMode(kBlendAdditive);
  drawImage(blobImage, static_cast<float>(mouseX()), static_cast<float>(mouseY()), 0);
}

int menu::Update() {
  showMouse();
  // Checked every frame, so the music starts again whenever its channel has fallen silent.
  if (!channelPlaying(menuMusicChannel))
    menuMusicChannel = playSoundOnChannel(menuMusic, menuMusicChannel, 1, 1);
  ticker += 1;
  // The periodic flush drops what earlier frames left; a press that came with this frame's events
  // still reaches the buttons, or a click landing on this frame would do nothing.
  if (ticker % 20 == 0) {
    flushStaleMouse();
    flushKeys();
  }
  // The camera is set up anew each frame, so nothing a run did to it carries over into the menu.
  PositionEntity(mainCamera, 0, 0, -50, false);
  CameraZoom(mainCamera, 1);
  CameraRange(mainCamera, 1, 5000);
  CameraProjMode(mainCamera, PROJ_PERSPECTIVE);

  // Exactly one screen's logic runs; a transition made here is drawn in this frame.
  const std::string state = menustate;
  if (state == "main") {
    // Leaves before anything is drawn or presented, and before any requested run could start.
    if (mainLogic() == 1) return 1;
  } else if (state == "play") {
    playLogic();
  } else if (state == "continue") {
    continueLogic();
  } else if (state == "credits") {
    creditsLogic();
  } else if (state == "scores") {
    scoresLogic();
  } else if (state == "online") {
    onlineLogic();
  } else if (state == "setup") {
    setupLogic();
  } else if (state == "graphics") {
    graphicsLogic();
  } else if (state == "keys") {
    keysLogic();
  } else if (state == "joysticks") {
    joysticksLogic();
  }

  backdropFrame();

  // Reads menustate again instead of the copy: after a click on Back in the keys screen, keysLogic
  // has run but setupDraw draws. A name that matches no branch shows just the backdrop and the
  // overlays below.
  if (menustate == "main") {
    mainDraw();
  } else if (menustate == "play") {
    playDraw();
  } else if (menustate == "continue") {
    continueDraw();
  } else if (menustate == "credits") {
    creditsDraw();
  } else if (menustate == "scores") {
    scoresDraw();
  } else if (menustate == "online") {
    onlineDraw();
  } else if (menustate == "setup") {
    setupDraw();
  } else if (menustate == "graphics") {
    graphicsDraw();
  } else if (menustate == "keys") {
    keysDraw();
  } else if (menustate == "joysticks") {
    joysticksDraw();
  } else if (menustate == "playnew") {
    playnewDraw();
  } else if (menustate == "PlayMenu") {
    PlayMenuDraw();
  }

  // Notices, trail and cursor follow the screen so that they lie over it, the cursor topmost.
  if (!achievementNotices.empty()) updateAchievementNotices();
  mouseTrailStep();
  drawCursor();
  end2D();
  presentFrame(-1);

  // Wave 0 is a valid request, hence the test against -1. begingame is tested after the tutorial
  // returns, so a game requested by then starts in this same call.
  if (beginnewgame > -1) runTutorial(*this);
  if (begingame > -1) runGame(*this);
  return closeRequested != 0 ? 1 : 0;
}
