/*
 * Runs the screens shown after a game by calling do_() once per frame, then checks the result, the
 * screen's own fields and the recorded draws of that frame. A screen answers 0 while it goes on
 * and 1 when it ends. Pointer and button are set before the frame that should see them, and the
 * recording is cleared just before a frame whose drawing matters. The ranking tests pass their own
 * history list to do_(), while the last test goes through the menu's hooks to check that a close
 * request ends the waiting loop.
 */
#include "frontend/postgame.h"

#include <climits>

#include "frontend_testutil.h"

namespace {

using namespace fronttest;

class PostGame : public FrontEnd {};

// Gives the first text draw that matches in full, or null if there is none. The pointer leads into
// the recording, so use it before the next clear or frame.
const DrawRecord* textRecord(const std::string& text) {
  for (const DrawRecord& r : recordedDraws())
    if (r.kind == DrawKind::Text && r.text == text) return &r;
  return nullptr;
}

TEST_F(PostGame, GameOverLastsExactly181FramesWhateverTheInput) {
  auto s = Gameoverscreen::Create();
  pointAt(400, 300);
  holdLeft(true);
  for (int frame = 1; frame <= 180; ++frame) ASSERT_EQ(s->do_(), 0) << frame;
  EXPECT_EQ(s->do_(), 1);
  EXPECT_EQ(s->explosionlist.size(), 0u) << "each burst hands its pieces over at once";
  EXPECT_GT(s->sprites.size(), 0u);
}

TEST_F(PostGame, GameOverTextTurnsAfter76Frames) {
  auto s = Gameoverscreen::Create();
  for (int frame = 1; frame <= 75; ++frame) s->do_();
  EXPECT_EQ(s->rising, 1);
  s->do_();
  EXPECT_EQ(s->rising, 0);
  clearRecordedDraws();
  // The recording was cleared after the turn, so the text found must come from a frame of the
  // falling phase.
  s->do_();
  ASSERT_NE(textRecord("Game Over"), nullptr);
}

TEST_F(PostGame, CompletionIgnoresAButtonHeldFromTheGame) {
  pointAt(400, 300);
  // The button goes down before the screen exists, so no frame sees a fresh press and the screen
  // stays fully faded in.
  holdLeft(true);
  auto s = completescreen::Create();
  for (int frame = 0; frame < 300; ++frame) {
    ASSERT_EQ(s->do_(), 0);
    takeInput();
  }
  EXPECT_EQ(s->rising, 1);
  EXPECT_FLOAT_EQ(s->Alpha, 1);
}

TEST_F(PostGame, CompletionPressDuringTheFadeInFadesOutFromThere) {
  auto s = completescreen::Create();
  for (int frame = 0; frame < 10; ++frame) s->do_();
  const float reached = s->Alpha;
  holdLeft(true);
  EXPECT_EQ(s->do_(), 0);
  EXPECT_EQ(s->rising, 0);
  EXPECT_NEAR(s->Alpha, reached + 0.02f, 1e-5) << "this frame still rose";
  // Starts at 1 because the loop counts just the calls that return 0: eleven of them bring 0.22
  // down to about 0, and the twelfth returns 1.
  int frames = 1;
  while (s->do_() == 0) ASSERT_LT(++frames, 100);
  EXPECT_EQ(frames, 12) << "0.22 falls below 0 on the 12th step";
  clearRecordedDraws();
  s->do_();
  EXPECT_NE(textRecord("Click Mouse to Finish"), nullptr);
}

class RankingScreen : public PostGame {
 protected:
  TList<abilityStat> list;
  void fill(std::initializer_list<int> points) {
    for (int p : points) list.addLast(abilityStat::Create(0, p));
  }
  // Leaves the recording holding frame number `frame` alone. Calls on one screen must go forward:
  // with a frame already passed, the loop is skipped and one more frame still runs.
  void runTo(addPerfectPointsScreen& s, int frame) {
    while (s.time < frame - 1) s.do_(list);
    clearRecordedDraws();
    s.do_(list);
  }
};

TEST_F(RankingScreen, OneGameLabelAtTheEndOfTheGraphThenTheRank) {
  fill({35});
  addPerfectPointsScreen s(35);
  runTo(s, 120);
  EXPECT_EQ(textRecord("+35 (Pts.35)"), nullptr);
  runTo(s, 121);
  const DrawRecord* label = textRecord("+35 (Pts.35)");
  ASSERT_NE(label, nullptr);
  // The label stands at the right end of the 300-unit graph that starts at x 250, although a
  // single game draws its line at 250 itself.
  EXPECT_FLOAT_EQ(label->x, 550);
  EXPECT_FLOAT_EQ(label->y, 390 - 35.0f / 12) << "a single game does not raise its label twice";
  EXPECT_EQ(textRecord("Rank: Novice!"), nullptr);
  runTo(s, 181);
  EXPECT_NE(textRecord("Rank: Novice!"), nullptr);
  // The single line: a vertical stroke at x 250 from the axis up 3.5 units.
  const auto red = drawnLines(255, 0, 0).segments;
  ASSERT_EQ(red.size(), 1u);
  EXPECT_FLOAT_EQ(red[0].x1, 250);
  EXPECT_FLOAT_EQ(red[0].x2, 250);
  EXPECT_FLOAT_EQ(red[0].y1, 400);
  EXPECT_FLOAT_EQ(red[0].y2, 396.5f);
}

TEST_F(RankingScreen, ShowsThePointsJustComputedNotTheLastRow) {
  fill({500, 7});  // the game's own row did not reach the history
  addPerfectPointsScreen s(-12);
  runTo(s, 130);
  const DrawRecord* label = textRecord("-12 (Pts.507)");
  ASSERT_NE(label, nullptr);
  // The height uses the listed total plus the last listed row, 507 + 7 = 514, so y is about
  // 347.17. The computed -12 shows up in the text alone.
  EXPECT_FLOAT_EQ(label->y, 390 - (507 + 7) / 12.0f) << "placed by the graph's own end";
  EXPECT_EQ(s.played, 1);
}

TEST_F(RankingScreen, GraphKeepsItsStepPast300GamesAndStaysInsideTheAxes) {
  for (int i = 0; i < 400; ++i) list.addLast(abilityStat::Create(0, 10));
  // The 400 games climb to 4000 points, 400 units at ten points a unit and twice the axis height.
  // This row then drops the total to -46000, so both limits of the graph are put to the test.
  list.addLast(abilityStat::Create(0, -50000));
  addPerfectPointsScreen s(1);
  runTo(s, 1);
  const DrawnLines drawn = drawnLines(255, 0, 0);
  EXPECT_EQ(drawn.draws, 1);
  ASSERT_EQ(drawn.segments.size(), 401u);
  float maxX = 0;
  for (const LineSegment& l : drawn.segments) {
    maxX = std::max(maxX, l.x2);
    EXPECT_GE(l.y2, 200) << "above the top of the axis";
    EXPECT_LE(l.y2, 400) << "below the axis";
  }
  // The first of the 401 segments is vertical at x 250, which leaves 400 steps of 300/401 and an
  // end near 549.25, just short of the full width.
  EXPECT_FLOAT_EQ(maxX, 250 + 400 * (300.0f / 401));
}

TEST_F(RankingScreen, HugeTotalsKeepTheLabelAndItsBarOnTheScreen) {
  struct Case {
    int points;  // of every game, the last one included
    const char* label;
    const char* rank;
  };
  const Case cases[] = {
      {INT_MAX, "+2147483647 (Pts.4294967294)", "Rank: Perfect"},
      {INT_MIN, "-2147483648 (Pts.-4294967296)", "Rank: Lame Duck!"},
  };
  for (const Case& c : cases) {
    list.clear();
    // Two equal rows push the total past 32 bits: twice INT_MAX is 4294967294 and twice INT_MIN is
    // -4294967296.
    fill({c.points, c.points});
    addPerfectPointsScreen s(c.points);
    runTo(s, 181);
    const DrawRecord* label = textRecord(c.label);
    ASSERT_NE(label, nullptr) << c.label;
    EXPECT_GE(label->minX, 0) << c.label;
    EXPECT_LE(label->maxX, 800) << c.label;
    int bars = 0;
    for (const DrawRecord& r : recordedDraws())
      if (r.kind == DrawKind::Image && r.image == buttonHighlightImage) {
        ++bars;
        EXPECT_FLOAT_EQ(r.x, label->x - 10) << c.label << ": the bar follows its label";
      }
    EXPECT_EQ(bars, 1) << c.label;
    EXPECT_NE(textRecord(c.rank), nullptr) << c.label;
  }
}

TEST_F(RankingScreen, DoneNeedsHighlightAndTheHeldButton) {
  fill({5});
  addPerfectPointsScreen s(5);
  // Three frames try the button held away from Done, the pointer on Done without the button, and
  // then both together, which alone ends the screen.
  pointAt(10, 10);
  holdLeft(true);
  EXPECT_EQ(s.do_(list), 0);
  holdLeft(false);
  pointAt(*s.donebutton);
  EXPECT_EQ(s.do_(list), 0);
  holdLeft(true);
  EXPECT_EQ(s.do_(list), 1);
}

TEST_F(RankingScreen, EmptyHistoryDrawsOnlyTheFrame) {
  addPerfectPointsScreen s(3);
  // Frame 200 lies past frame 181, where a history with games already shows its rank.
  runTo(s, 200);
  EXPECT_NE(textRecord("Ranking Points"), nullptr);
  for (const std::string& t : drawnTexts()) EXPECT_EQ(t.find("Rank: "), std::string::npos);
  EXPECT_EQ(drawnLines(255, 0, 0).draws, 0);
}

// The real post-game loop: a screen that waits for input gives way to a close request.
class closingHooks : public runHooks {
 public:
  int calls = 0;
  // Answers 1 on the third check alone, so the menu has to remember the request in closeRequested
  // for the screens that follow.
  int closeRequest() override { return ++calls == 3 ? 1 : 0; }
};

TEST_F(PostGame, CloseRequestEndsAScreenThatWaitsForInput) {
  auto m = menu::Create();
  m->hooks = std::make_unique<closingHooks>();
  m->hooks->completionScreen(*m);
  EXPECT_EQ(m->closeRequested, 1);
  m->hooks->rankingPointsScreen(*m, 5);  // returns at once now
}

}  // namespace
