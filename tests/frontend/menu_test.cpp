/*
 * Steps the menu through single frames with a scripted pointer, mouse button and ticker, then
 * checks the screen it moves to, the settings it changes and the texts and images it draws. Each
 * test gets a new menu over the reset front end, with hooks that log a run's steps instead of
 * taking them. Most clicks go through clickFrame, which takes the events in and then calls Update
 * once. Many cases run with ticker at 0 and at 19, because the frame that brings it to 20 flushes
 * the input, and a click must neither get lost there nor act twice.
 */
#include "frontend/menu.h"

#include "frontend_testutil.h"
#include "shell/AchievementLogo.h"

namespace {

using namespace fronttest;

class Menu : public FrontEnd {
 protected:
  // The base fixture has to run first: menu::Create reads the scales, screen size and button
  // images it sets.
  void SetUp() override {
    FrontEnd::SetUp();
    m = makeMenu();
  }
  // One frame whose events bring a left press on b, then the button is let go; a quick click's
  // release comes with the same events, as a tap's does. The frame counts on from ticker: 19 makes
  // it the frame of the periodic flush.
  int clickFrame(const menu::Button& b, int ticker = 0, bool quick = false) {
    m->ticker = ticker;
    pointAt(*b);
    // Queued directly, since holdLeft would take in a frame boundary of its own. With quick, press
    // and release then reach the menu together and the button is already up when Update looks.
    scriptedInput::setMouseButton(1, true);
    if (quick) scriptedInput::setMouseButton(1, false);
    takeInput();
    const int r = m->Update();
    holdLeft(false);
    return r;
  }
  std::shared_ptr<menu> m;
};

TEST_F(Menu, CreatePicksTheLastOfferedModeOfTheConfiguredSize) {
  // The second and fourth modes are both 800 by 600. The expected counter of 4 shows that the
  // later one wins and that positions count from 1.
  for (auto [w, h, d] : {std::tuple{640, 480, 32}, {800, 600, 16}, {1024, 768, 32}, {800, 600, 32}})
    graphicsModeList.addLast(graphicsMode::Create(w, h, d));
  screendepth = 1;
  auto withMode = menu::Create();
  ASSERT_NE(withMode->currentGraphicsMode, nullptr);
  EXPECT_EQ(withMode->graphicsModeCounter, 4);
  EXPECT_EQ(withMode->currentGraphicsMode->getWidth(), 800);
  EXPECT_EQ(withMode->currentGraphicsMode->getDepth2(), 1);
  EXPECT_EQ(withMode->displayDepth, 1);
  screenwidth = 1280;
  auto without = menu::Create();
  EXPECT_EQ(without->currentGraphicsMode, nullptr);
  EXPECT_EQ(without->graphicsModeCounter, 0);
}

TEST_F(Menu, ButtonsStartTransparentAtTheirScaledPlaces) {
  xScale = 2;
  yScale = 1.5f;
  auto big = menu::Create();
  // 660 is 330 times the x scale of 2, and 720 is 480 times the y scale of 1.5, so mixing up the
  // axes would fail here.
  EXPECT_FLOAT_EQ(big->exitbutton->x, 660);
  EXPECT_FLOAT_EQ(big->exitbutton->y, 720);
  EXPECT_EQ(big->exitbutton->label, "Exit");
  EXPECT_FLOAT_EQ(big->exitbutton->buttonalpha, 0);
  EXPECT_EQ(big->play_arrowleft->image, leftArrowImage);
  EXPECT_EQ(big->setup_controlsright->image, rightArrowImage);
  EXPECT_EQ(big->setup_controlsleft->HighlightImage, nullptr);
  EXPECT_FLOAT_EQ(big->setup_controlsleft->x, 568);
  EXPECT_EQ(big->playbutton->HighlightImage, buttonHighlightImage);
  EXPECT_EQ(big->menustate, "main");
  EXPECT_EQ(big->begingame, -1);
  EXPECT_EQ(big->beginnewgame, -1);
}

TEST_F(Menu, TransitionsByClick) {
  struct Case {
    const char* from;
    menu::Button menu::*button;
    const char* to;
  };
  const Case cases[] = {
      {"main", &menu::playbutton, "play"},
      {"main", &menu::scoresbutton, "scores"},
      {"main", &menu::creditsbutton, "credits"},
      {"play", &menu::play_continue, "continue"},
      {"play", &menu::play_back, "main"},
      {"continue", &menu::cont_backbutton, "play"},
      {"credits", &menu::credits_backbutton, "main"},
  };
  for (bool quick : {false, true}) {
    for (int ticker : {0, 19}) {
      for (const Case& c : cases) {
        // Set directly, so a case does not depend on where the one before it ended.
        m->menustate = c.from;
        EXPECT_EQ(clickFrame(m.get()->*c.button, ticker, quick), 0);
        EXPECT_EQ(m->menustate, c.to) << c.from << (quick ? ", a click shorter than a frame" : "")
                                      << (ticker == 19 ? ", in the frame of the flush" : "");
      }
    }
  }
}

// The press is released before the pointer reaches Setup, so a held button cannot explain the
// change. It stays counted because no button was under it, and frames 1 and 2 lie well before the
// flush at 20.
TEST_F(Menu, SetupActsOnAPressMadeElsewhereWithinTheFlushPeriod) {
  m->ticker = 0;
  pointAt(10, 10);
  holdLeft(true);
  holdLeft(false);
  m->Update();
  EXPECT_EQ(m->menustate, "main");
  pointAt(*m->setupbutton);
  m->Update();
  EXPECT_EQ(m->menustate, "setup");
}

TEST_F(Menu, SetupActsOnAPressThatArrivesInTheFrameOfTheFlush) {
  m->ticker = 19;
  pointAt(*m->setupbutton);
  scriptedInput::setMouseButton(1, true);
  scriptedInput::setMouseButton(1, false);
  takeInput();
  m->Update();
  EXPECT_EQ(m->menustate, "setup");
}

// Here the press comes one frame before the flush, so it is old input and gets dropped. A press
// among the flush frame's own events must survive, as the test above checks.
TEST_F(Menu, PeriodicFlushDropsAPressOnTheTwentiethFrame) {
  m->ticker = 18;
  pointAt(10, 10);
  holdLeft(true);
  holdLeft(false);
  m->Update();  // frame 19
  pointAt(*m->setupbutton);
  m->Update();  // frame 20 flushes first
  EXPECT_EQ(m->menustate, "main");
}

TEST_F(Menu, HeldButtonDoesNotClickThroughTheNextScreen) {
  // Play and Start stand at the same place: one press moves one screen, whether it arrives in the
  // frame of a periodic flush or not, and however many flushes it is held through.
  for (int ticker : {0, 19}) {
    m->menustate = "main";
    m->ticker = ticker;
    pointAt(*m->playbutton);
    holdLeft(true);
    m->Update();
    EXPECT_EQ(m->menustate, "play") << ticker;
    m->Update();
    EXPECT_EQ(m->begingame, -1) << ticker;
    // The flush comes every 20 frames, so 40 frames in a row meet two of them from either starting
    // ticker.
    for (int i = 0; i < 40; ++i) m->Update();
    EXPECT_EQ(m->begingame, -1) << ticker << ", held through two flushes";
    holdLeft(false);
  }
  // begingame is back at -1 after a finished run as well, so the empty log is what rules out a
  // game that started and ended.
  EXPECT_TRUE(hooks->log.empty());
}

TEST_F(Menu, AQuickClickOnPlayActsOnce) {
  // Start stands where Play stood; a press and its release that come together move one screen.
  for (int ticker : {0, 19}) {
    m->menustate = "main";
    clickFrame(m->playbutton, ticker, true);
    EXPECT_EQ(m->menustate, "play") << ticker;
    for (int i = 0; i < 3; ++i) m->Update();
    EXPECT_EQ(m->begingame, -1) << ticker;
  }
  EXPECT_TRUE(hooks->log.empty());
}

TEST_F(Menu, DifficultyCyclesBothWays) {
  m->menustate = "play";
  // The fixture starts at 1, so going right gives 2, 3 and then wraps to 1, while going left wraps
  // to 3 at once.
  const int right[] = {2, 3, 1};
  for (int want : right) {
    clickFrame(m->play_arrowright);
    EXPECT_EQ(difficulty, want);
  }
  const int left[] = {3, 2, 1};
  for (int want : left) {
    clickFrame(m->play_arrowleft);
    EXPECT_EQ(difficulty, want);
  }
  clearRecordedDraws();
  m->Update();
  EXPECT_TRUE(drew("Normal"));
  EXPECT_TRUE(drew("Difficulty"));
}

TEST_F(Menu, WireframeOnlyWithRetro) {
  m->menustate = "play";
  clickFrame(m->play_arrowleft2);
  EXPECT_EQ(wireframeMode, 0);
  clearRecordedDraws();
  m->Update();
  EXPECT_FALSE(drew("Wireframes"));
  // This flag unlocks the wireframe choice. While it is 0 the arrow is ignored and the caption is
  // not drawn.
  achievementFlags[2] = 1;
  clickFrame(m->play_arrowleft2);
  EXPECT_EQ(wireframeMode, 1);
  clickFrame(m->play_arrowright2);
  EXPECT_EQ(wireframeMode, 0);
  clearRecordedDraws();
  m->Update();
  EXPECT_TRUE(drew("Wireframes"));
  EXPECT_TRUE(drew("Off"));
}

TEST_F(Menu, StartDrawsAndPresentsThePlayScreenBeforeTheGame) {
  m->menustate = "play";
  // Stays -1 if no game frame ever runs, which tells a missing game from one that started before
  // the screen was drawn (0).
  int drawnBeforeGame = -1;
  hooks->script = [&](gameReport&, int frame) {
    if (frame == 1) drawnBeforeGame = drew("Difficulty") ? 1 : 0;
  };
  clearRecordedDraws();
  clickFrame(m->play_newbutton);
  EXPECT_EQ(drawnBeforeGame, 1);
  EXPECT_EQ(hooks->log.front(), "newGame 0");
  EXPECT_EQ(m->menustate, "play");
  EXPECT_EQ(m->begingame, -1);
}

TEST_F(Menu, StartAndTutorialCannotBothActInOneFrame) {
  m->menustate = "play";
  // Puts both buttons in one place, so a single click highlights the two together.
  m->play_howtobutton->x = m->play_newbutton->x;
  m->play_howtobutton->y = m->play_newbutton->y;
  for (bool quick : {false, true}) {
    for (int ticker : {0, 19}) {
      hooks->log.clear();
      clickFrame(m->play_newbutton, ticker, quick);
      ASSERT_FALSE(hooks->log.empty()) << ticker << quick;
      EXPECT_EQ(hooks->log.front(), "newGame 0") << ticker << quick;
      // A run logs one camera step, so a tutorial following the game would make it two.
      EXPECT_EQ(std::count(hooks->log.begin(), hooks->log.end(), "camera"), 1)
          << ticker << quick << ": no tutorial run";
    }
  }
}

TEST_F(Menu, ContinueOffersTheLevelsReached) {
  struct Case {
    int toplevel;
    int buttons;  // level buttons drawn
  };
  // One button appears for every five levels reached, up to nine: 44 / 5 gives 8, 45 / 5 gives 9,
  // and 80 still gives 9.
  const Case cases[] = {{4, 0}, {5, 1}, {44, 8}, {45, 9}, {80, 9}};
  m->menustate = "continue";
  for (const Case& c : cases) {
    m->toplevel = c.toplevel;
    clearRecordedDraws();
    m->Update();
    int levels = 0;
    for (const std::string& t : drawnTexts())
      if (t.rfind("Level ", 0) == 0) ++levels;
    EXPECT_EQ(levels, c.buttons) << c.toplevel;
  }
  m->toplevel = 4;
  clickFrame(m->cont_5);
  EXPECT_TRUE(hooks->log.empty()) << "a hidden button does not act";
  m->toplevel = 45;
  clickFrame(m->cont_45);
  ASSERT_FALSE(hooks->log.empty());
  // The start wave is one less than the level shown, just as Start passes 0 for wave 1.
  EXPECT_EQ(hooks->log.front(), "newGame 44");
  EXPECT_EQ(m->menustate, "continue");
}

TEST_F(Menu, ExitStopsTheFrameAtOnce) {
  clearRecordedDraws();
  EXPECT_EQ(clickFrame(m->exitbutton), 1);
  EXPECT_FALSE(drew("Exit")) << "nothing of that frame is drawn";
}

TEST_F(Menu, NoticesStackUpwardsNewestFirst) {
  for (int i : {0, 1, 2}) achievementNotices.addFirst(AchievementLogo::Create(i));
  m->Update();
  std::vector<int> ys;
  for (auto it = achievementNotices.begin(); it != achievementNotices.end(); ++it) ys.push_back((*it)->y);
  // Notice 2 was added last and heads the list at y 0; each older one sits 80 higher.
  EXPECT_EQ(ys, (std::vector<int>{0, -80, -160}));
}

TEST_F(Menu, CursorIsTheBlobOverThePointer) {
  pointAt(123, 321);
  clearRecordedDraws();
  m->Update();
  // The cursor must be the last draw of the frame, or other images would cover it.
  const DrawRecord& last = recordedDraws().back();
  EXPECT_EQ(last.image, blobImage);
  EXPECT_EQ(last.x, 123);
  EXPECT_EQ(last.y, 321);
  EXPECT_FLOAT_EQ(last.scaleX, 0.4f);
  EXPECT_EQ(last.blend, kBlendAdditive);
}

}  // namespace
