// The graphics screen: display mode, window mode, frame counter and APPLY.
#include <tuple>

#include "setup_testutil.h"

namespace {

using namespace fronttest;

// Clicks go through whole menu frames, so each test checks both what the frame drew and what
// reached the database row.
class GraphicsScreen : public SettingsScreen {
 protected:
  // The list must be filled before makeMenu, because a menu looks for the configured size among
  // the offered modes when it is created. Calls add to the list; only the fixture clears it.
  void offer(std::initializer_list<std::tuple<int, int>> sizes) {
    for (auto [w, h] : sizes) graphicsModeList.addLast(graphicsMode::Create(w, h, 32));
    m = makeMenu();
  }
  void clickApply() { click("graphics", m->graphics_apply); }
};

TEST_F(GraphicsScreen, ModeArrowsWrapAroundTheOfferedModes) {
  offer({{800, 600}, {1024, 768}, {1280, 720}, {1280, 1024}});
  // The counter is 1-based, so 800 by 600 is mode 1 and a step left from it wraps to mode 4.
  ASSERT_EQ(m->graphicsModeCounter, 1);
  click("graphics", m->graphics_resleft);
  EXPECT_EQ(m->graphicsModeCounter, 4);
  EXPECT_TRUE(drew("1280x1024"));
  click("graphics", m->graphics_resright);
  EXPECT_EQ(m->graphicsModeCounter, 1);
  EXPECT_TRUE(drew("800x600"));
  click("graphics", m->graphics_resright);
  EXPECT_EQ(m->currentGraphicsMode->getWidth(), 1024);
}

TEST_F(GraphicsScreen, AnUnofferedSizeStartsFromTheNearestMode) {
  offer({{1024, 768}, {1920, 1080}});
  // 0 means that no offered mode has the configured 800 by 600. One idle frame on the screen is
  // enough to move the counter to 1.
  ASSERT_EQ(m->graphicsModeCounter, 0);
  idle("graphics");
  EXPECT_EQ(m->graphicsModeCounter, 1);
  EXPECT_TRUE(drew("1024x768"));
  click("graphics", m->graphics_resright);
  EXPECT_TRUE(drew("1920x1080"));
}

TEST_F(GraphicsScreen, WithNoOfferedModeTheConfiguredSizeShowsAndOnlyTheWindowModeApplies) {
  offer({});
  click("graphics", m->graphics_resright);
  EXPECT_EQ(m->currentGraphicsMode, nullptr);
  EXPECT_TRUE(drew("800x600"));
  // The fixture's screendepth is 7, a window, so this one step selects 1, full screen. That gives
  // APPLY a change to store even though no size can be chosen.
  click("graphics", m->graphics_depthleft);
  clickApply();
  EXPECT_EQ(stored("screendepth").getInt(), 1);
  EXPECT_EQ(stored("screenwidth").getInt(), 800);
}

TEST_F(GraphicsScreen, WindowArrowsSwitchBetweenFullScreenAndWindow) {
  struct Case {
    int stored;
    const char* shown;
    int afterClick;
    const char* shownAfter;
  };
  // Stored 0 shows as full screen and 3 as a window, but a click leaves only 1 or 7: from 3 it
  // goes to 1, from 0 to 7.
  const Case cases[] = {
      {1, "FULLSCREEN", 7, "WINDOWED"},
      {7, "WINDOWED", 1, "FULLSCREEN"},
      {0, "FULLSCREEN", 7, "WINDOWED"},
      {3, "WINDOWED", 1, "FULLSCREEN"},
  };
  for (const Case& c : cases) {
    screendepth = c.stored;
    // A new menu is needed for each case, since displayDepth is taken from screendepth at
    // creation.
    m = makeMenu();
    idle("graphics");
    EXPECT_TRUE(drew(c.shown)) << c.stored;
    click("graphics", m->graphics_depthright);
    EXPECT_EQ(m->displayDepth, c.afterClick);
    EXPECT_TRUE(drew(c.shownAfter)) << c.stored;
    EXPECT_EQ(screendepth, c.stored);  // only APPLY stores it
  }
}

TEST_F(GraphicsScreen, FpsTogglesAndItsLabelFollowsNextFrame) {
  offer({{800, 600}});
  click("graphics", m->graphics_FPS);
  EXPECT_EQ(FPSCounter, 1);
  EXPECT_EQ(stored("FPSCounter").getInt(), 1);
  // The label is set before the click is handled, so the frame that turns the counter on still
  // carries the old text.
  EXPECT_EQ(m->graphics_FPS->label, "FPS OFF");
  idle("graphics");
  EXPECT_EQ(m->graphics_FPS->label, "FPS ON");
}

TEST_F(GraphicsScreen, ApplyWithNothingChangedDoesNothing) {
  offer({{800, 600}, {1024, 768}});
  clickApply();
  EXPECT_EQ(m->applyhit, 0);
  EXPECT_FALSE(drew("Graphics Mode Changes Applied Next Time You Play."));
  // The running value is 7 while the row holds 1, so a needless write would show up here.
  EXPECT_EQ(stored("screendepth").getInt(), 1);  // the default row: nothing was written
}

TEST_F(GraphicsScreen, ApplyStoresTheChoiceForTheNextStartOnly) {
  offer({{800, 600}, {1024, 768}});
  click("graphics", m->graphics_resright);
  click("graphics", m->graphics_depthleft);
  clickApply();
  EXPECT_EQ(m->applyhit, 1);
  EXPECT_TRUE(drew("Graphics Mode Changes Applied Next Time You Play."));
  EXPECT_EQ(stored("screenwidth").getInt(), 1024);
  EXPECT_EQ(stored("screenheight").getInt(), 768);
  EXPECT_EQ(stored("screendepth").getInt(), 1);
  // The open display's values stay, so every screen stays centred until the restart.
  EXPECT_EQ(screenwidth, 800);
  EXPECT_EQ(screenheight, 600);
  EXPECT_EQ(screendepth, 7);

  // Held on APPLY, nothing more is stored; a later save keeps the choice.
  frameAt("graphics", m->graphics_apply->x + 5, m->graphics_apply->y + 5, true);
  // This save happens while the globals still say 800 by 600 and 7; copying those into the row
  // would undo the applied choice.
  click("graphics", m->graphics_FPS);
  EXPECT_EQ(stored("FPSCounter").getInt(), 1);
  EXPECT_EQ(stored("screenwidth").getInt(), 1024);
  EXPECT_EQ(stored("screendepth").getInt(), 1);

  // Choosing the first size again applies again.
  click("graphics", m->graphics_resleft);
  // 800 by 600 equals the open display but differs from the last applied 1024 by 768. The
  // comparison must therefore be with the applied choice, or this click would store nothing.
  clickApply();
  EXPECT_EQ(stored("screenwidth").getInt(), 800);
}

}  // namespace
