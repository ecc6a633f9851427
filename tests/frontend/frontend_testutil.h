#pragma once
// A headless front end: null display at 800 by 600, scale 1, plain images of known sizes, a fresh
// database in a private folder, and run hooks that record every step instead of taking it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/menu.h"
#include "frontend/run.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/stream.h"
#include "play/star2.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/settings.h"
#include "tests/shell/temp_folder.h"

namespace fronttest {

// The standard button is 200 by 60, so a menu button (scale 0.7) reacts over 140 by 42.
constexpr int kButtonW = 200;
constexpr int kButtonH = 60;

inline Image plainImage(int w, int h) {
  return loadImage(createPixmap(w, h));
}

// Takes in the scripted input queued so far, as a frame boundary does.
inline void takeInput() {
  presentFrame(0);
}

inline void pointAt(float x, float y) {
  scriptedInput::setMouse(static_cast<int>(x), static_cast<int>(y));
  takeInput();
}

// The centre of a button's box, in the whole pixels the pointer stands on.
struct Pixel {
  int x, y;
};
inline Pixel centreOf(const imageButton& b) {
  return {static_cast<int>(b.x + b.boxWidth() / 2), static_cast<int>(b.y + b.boxHeight() / 2)};
}

inline void pointAt(const imageButton& b) {
  const Pixel c = centreOf(b);
  pointAt(static_cast<float>(c.x), static_cast<float>(c.y));
}

inline void holdLeft(bool down) {
  scriptedInput::setMouseButton(1, down);
  takeInput();
}

// Records every step a run takes; the game is scripted frame by frame.
class fakeGame : public runnableGame {
 public:
  fakeGame(std::vector<std::string>& log, gameReport start, int frames, int& played)
      : log_(log), report_(start), frames_(frames), played_(played) {}
  // Called before each frame's result with the 1-based frame number.
  std::function<void(gameReport&, int)> script;

  void cent() override { log_.push_back("cent"); }
  int Update() override {
    played_ = ++frame_;
    if (script) script(report_, frame_);
    return frame_ >= frames_ ? 1 : 0;
  }
  void freeall() override { log_.push_back("freeall"); }
  void quit() override {
    log_.push_back("quit");
    report_.gamequit = 1;
  }
  gameReport report() const override { return report_; }

 private:
  std::vector<std::string>& log_;
  gameReport report_;
  int frames_;
  int frame_ = 0;
  int& played_;
};

class fakeHooks : public runHooks {
 public:
  std::vector<std::string> log;
  gameReport game;     // what the next game starts as
  int gameFrames = 1;  // frames until it ends by itself
  std::function<void(gameReport&, int)> script;
  int closeOnCall = -1;  // closeRequest answers 1 on this call (1-based)
  int closeCalls = 0;
  // Called with the call's number on every closeRequest, which a run makes once a frame: input
  // queued here is taken in with that frame.
  std::function<void(int)> onCloseCheck;
  std::int64_t storedTotal = 0;  // what the statistics read with points yields
  std::int64_t highest = 0;      // and the record and average it leaves in the menu
  std::int64_t average = 0;
  int storedGames = 1;
  int framesPlayed = 0;  // by the last game

  std::unique_ptr<runnableGame> newGame(int startwave) override {
    log.push_back("newGame " + std::to_string(startwave));
    gameReport r = game;
    r.startwave = startwave;
    auto g = std::make_unique<fakeGame>(log, r, gameFrames, framesPlayed);
    g->script = script;
    return g;
  }
  int closeRequest() override {
    ++closeCalls;
    if (onCloseCheck) onCloseCheck(closeCalls);
    return closeCalls == closeOnCall ? 1 : 0;
  }
  void award(int index) override {
    log.push_back("award " + std::to_string(index));
    runHooks::award(index);
  }
  std::int64_t readStatisticsWithPoints(menu& m) override {
    log.push_back("stats+points");
    m.highestScore = highest;
    m.averagescore = average;
    return storedTotal;
  }
  void readStatistics(menu&) override { log.push_back("stats"); }
  void insertScore(std::int64_t score, int level, int perfect) override {
    log.push_back("insert " + std::to_string(score) + " " + std::to_string(level) + " " +
                  std::to_string(perfect));
  }
  void saveSetup() override { log.push_back("save"); }
  int countStoredGames() override {
    log.push_back("count");
    return storedGames;
  }
  void gameOverScreen(menu&) override { log.push_back("gameover"); }
  void completionScreen(menu&) override { log.push_back("complete"); }
  void enterNameAndSubmitScore(menu&, std::int64_t score) override {
    log.push_back("name " + std::to_string(score));
  }
  void rankingPointsScreen(menu&, int points) override { log.push_back("ranking " + std::to_string(points)); }
  void recreateCamera() override { log.push_back("camera"); }
};

// Clicks Tutorial on the play screen and plays that tutorial until a close request ends it after the
// given number of frames; the request is then forgotten. Returns `paused` as each frame left it.
inline std::vector<int> pausedInATutorialStartedByClick(menu& m, fakeHooks& hooks, int frames) {
  std::vector<int> pausedAfter;
  hooks.onCloseCheck = [&](int) { pausedAfter.push_back(paused); };
  hooks.closeCalls = 0;
  hooks.closeOnCall = frames;
  pointAt(*m.play_howtobutton);
  holdLeft(true);
  m.Update();
  holdLeft(false);
  hooks.onCloseCheck = nullptr;
  hooks.closeOnCall = -1;
  m.closeRequested = 0;
  return pausedAfter;
}

class FrontEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool once = false;
    if (!once) {
      once = true;
      for (const EmbeddedFile& f : builtInFiles()) registerEmbeddedFile(f.name, f.data, f.size);
      normalFont = loadImageFont("incbin::QM01.TTF", 20, 5);
      bigFont = loadImageFont("incbin::QM01.TTF", 40, 5);
    }
    setNullDisplay(true);
    Graphics3D(800, 600, 32, 2, 60);
    ClearWorld();
    scriptedInput::reset();
    takeInput();
    seedRandom(77);
    applyDefaultSettings();
    xScale = yScale = 1;
    scaleDifference = 0;
    screenwidth = 800;
    screenheight = 600;
    screendepth = 7;
    difficulty = 1;
    wireframeMode = 0;
    paused = 0;
    tutorialRunning = 0;
    achievementFlags.fill(0);
    achievementNotices.clear();
    graphicsModeList.clear();
    buttonImage = plainImage(kButtonW, kButtonH);
    buttonHighlightImage = plainImage(kButtonW, kButtonH);
    leftArrowImage = plainImage(40, 40);
    rightArrowImage = plainImage(40, 40);
    titleImage = plainImage(400, 100);
    blobImage = plainImage(32, 32);
    for (Image* i : {&containerTopImage, &containerTop2Image, &containerSidesImage, &containerSides2Image})
      *i = plainImage(100, 20);
    mainCamera = CreateCamera();
    for (TMesh* s : {&skySphere1, &skySphere2, &skySphere3, &bgSphere1, &bgSphere2}) *s = CreateSphere(4);
    HideEntity(bgSphere1);
    HideEntity(bgSphere2);
    starList.clear();
    ASSERT_TRUE(openDatabase(folder.file("PB3D.dtb")));
    ASSERT_TRUE(initDatabase());
    clearRecordedDraws();
  }
  void TearDown() override {
    achievementNotices.clear();
    graphicsModeList.clear();
    if (database) database->close();
    database.reset();
  }

  // A menu whose runs go to recording hooks.
  std::shared_ptr<menu> makeMenu() {
    auto m = menu::Create();
    auto h = std::make_unique<fakeHooks>();
    hooks = h.get();
    m->hooks = std::move(h);
    return m;
  }

  TempFolder folder;
  fakeHooks* hooks = nullptr;
};

// The texts drawn since the records were last cleared.
inline std::vector<std::string> drawnTexts() {
  std::vector<std::string> out;
  for (const DrawRecord& r : recordedDraws())
    if (r.kind == DrawKind::Text) out.push_back(r.text);
  return out;
}

// The line lists drawn in colour (r, g, b) since the records were last cleared: how many draws,
// and their segments in order.
struct DrawnLines {
  int draws = 0;
  std::vector<LineSegment> segments;
};
inline DrawnLines drawnLines(int r, int g, int b) {
  DrawnLines out;
  for (const DrawRecord& d : recordedDraws())
    if (d.kind == DrawKind::Lines && d.r == r && d.g == g && d.b == b) {
      ++out.draws;
      for (const LineSegment& s : lineSegments(d.lines)) out.segments.push_back(s);
    }
  return out;
}

inline bool drew(const std::string& text) {
  for (const std::string& t : drawnTexts())
    if (t == text) return true;
  return false;
}

}  // namespace fronttest
