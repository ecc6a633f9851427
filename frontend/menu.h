#pragma once
// The front end's one object: every screen's buttons and state, the menu frame, and the game and
// tutorial runs that a frame can start (frontend/run.h).
#include <cstdint>
#include <memory>
#include <string>

#include "frontend/abilitystat.h"
#include "frontend/imagebutton.h"
#include "frontend/progressgraph.h"
#include "platform/tlist.h"

class TDatabaseQuery;
class graphicsMode;
class tstreak2d;     // the mouse trail
class tutorial;      // play/tutorial.h
class runHooks;      // frontend/run.h
struct onlineTable;  // frontend/online.h

class menu {
 public:
  std::shared_ptr<tstreak2d> mousestreak;
  int ticker = 0;
  int applyhit = 0;  // APPLY stored a new mode; never cleared
  std::shared_ptr<TDatabaseQuery> scoresdata;
  std::int64_t highestScore = 0;
  std::int64_t averagescore = 0;
  int toplevel = 0;  // highest level in the score history
  int gamesplayed = 0;
  TList<abilityStat> proglist;
  progressGraph proggraph{400, 300};                  // the scores screen's line over proglist
  std::shared_ptr<onlineTable> onlineScores;          // the world table as last fetched
  std::shared_ptr<graphicsMode> currentGraphicsMode;  // empty while the configured size is not offered
  int graphicsModeCounter = 0;                        // 1-based in graphicsModeList; 0 = none
  int displayDepth = 0;                               // 1 full screen, 7 windowed
  std::string menustate = "main";
  int begingame = -1;     // 0-based starting wave of a requested game
  int beginnewgame = -1;  // 0 when a tutorial is requested

  using Button = std::shared_ptr<imageButton>;
  Button playbutton;
  Button scoresbutton;
  Button setupbutton;
  Button exitbutton;
  Button creditsbutton;
  Button play_newbutton;
  Button play_continue;
  Button play_back;
  Button play_arrowleft;
  Button play_arrowright;
  Button play_arrowleft2;
  Button play_arrowright2;
  Button play_howtobutton;
  Button newplay_newbutton;
  Button newplay_continue;
  Button newplay_back;
  Button mainplay_newbutton;
  Button mainplay_original;
  Button mainplay_back;
  Button cont_backbutton;
  Button cont_5;
  Button cont_10;
  Button cont_15;
  Button cont_20;
  Button cont_25;
  Button cont_30;
  Button cont_35;
  Button cont_40;
  Button cont_45;
  Button setup_keysButton;
  Button setup_joystickButton;
  Button setup_graphicsButton;
  Button setup_musicButton;
  Button setup_sfxButton;
  Button setup_backButton;
  Button setup_controlsleft;
  Button setup_controlsright;
  Button graphics_resleft;
  Button graphics_resright;
  Button graphics_depthleft;
  Button graphics_depthright;
  Button graphics_FPS;
  Button graphics_apply;
  Button graphics_backButton;
  Button keys_backbutton;
  Button joysticks_backbutton;
  Button online_backbutton;
  Button scores_onlinebutton;
  Button scores_backbutton;
  Button help_backbutton;
  Button credits_backbutton;

  // The tutorial of a running tutorial run (empty otherwise).
  std::shared_ptr<tutorial> tutorialRun;
  // What the runs reach outside the front end; tests replace it to watch the steps.
  std::unique_ptr<runHooks> hooks;
  // Set when the window was asked to close during a run; Update then returns 1 after the steps.
  int closeRequested = 0;
  // The joysticks screen's button box under the mouse in the last frame, -1 for none: entering a
  // box flushes the joystick, so only a press made while hovering counts.
  int joyButtonBoxHovered = -1;

  menu();
  ~menu();
  menu(const menu&) = delete;
  menu& operator=(const menu&) = delete;

  static std::shared_ptr<menu> Create();
  // One menu frame, then any run it requested. 1 when the program is to end.
  int Update();

  // ---- Screens: logic step, then drawing step ----
  // The logic step returns 1 when the program is to end (Exit on the main screen).
  int mainLogic();
  void mainDraw();
  void playLogic();
  void playDraw();
  void continueLogic();
  void continueDraw();
  void creditsLogic();
  void creditsDraw();
  void playnewDraw();   // drawn if ever set; nothing sets it
  void PlayMenuDraw();  // drawn if ever set; nothing sets it
  void scoresLogic();
  void scoresDraw();
  void onlineLogic();
  void onlineDraw();
  void setupLogic();
  void setupDraw();
  void graphicsLogic();
  void graphicsDraw();
  void keysLogic();
  void keysDraw();
  void joysticksLogic();
  void joysticksDraw();
  // The title image at full scale at y 100, or at half scale at y 60.
  void drawTitle();
  void drawSmallTitle();

  // ---- Statistics from the score history ----
  // Every statistics field; perfectpoints 0 in every entry; achievementCount 0.
  void readStatistics();
  // As readStatistics with perfectpoints, then counts the unlocked achievements.
  void readStatisticsAndAchievements();
  // As readStatistics with perfectpoints; returns the sum of the stored ranking points.
  std::int64_t readStatisticsWithPoints();
  // Only proglist, with perfectpoints.
  void readProgressList();

  // ---- After a game: name entry, then the score goes to the score server ----
  void enterNameAndSubmitScore(std::int64_t score);

  // ---- Tutorial run: the tutorial object's lifecycle ----
  void tutorialStart();  // create it and its entities
  int tutorialFrame();   // one frame; 1 when it is over
  void tutorialFree();

  // ---- Backdrop and trail ----
  void createMouseTrail();  // at the pointer, in white
  void flowFieldStep();     // after begin2D, before the screen's drawing
  void mouseTrailStep();    // adds the pointer, draws the trail

  // ---- Frame pieces ----
  void backdropFrame();  // stars, sky spheres, RenderWorld, begin2D, flow field
  // Creates the entity of every star that has none, then moves every star one frame.
  static void starfieldStep();
  void drawCursor();
};
