/*
 * Feeds scripted keys and characters to nameEntry and checks the UTF-8 name it builds. Input
 * passes through two stages: it is queued by scriptedInput, then taken in and read by the entry in
 * frame(), whose result turns 1 once Return is seen. Some tests skip the queue and call type()
 * with raw code points.
 */
#include "frontend/nameentry.h"

#include "frontend_testutil.h"

namespace {

using namespace fronttest;

class NameEntry : public FrontEnd {
 protected:
  // One frame: the input queued so far is taken in, then the entry reads it.
  int frame() {
    takeInput();
    return entry.takeInput();
  }
  nameEntry entry;
};

TEST_F(NameEntry, KeepsTheFirst15CharactersTypedOnePerFrame) {
  const std::string typed = "abcdefghijklmnopqrst";
  for (char c : typed) {
    scriptedInput::typeChar(c);
    // Characters 16 to 20 are dropped quietly: a full name neither ends the entry nor shifts out
    // earlier letters.
    EXPECT_EQ(frame(), 0);
  }
  EXPECT_EQ(entry.name, typed.substr(0, 15));
}

TEST_F(NameEntry, TakesEveryCharacterOfAFrameInOrder) {
  scriptedInput::typeText("Ann Lee");
  frame();
  EXPECT_EQ(entry.name, "Ann Lee");
}

TEST_F(NameEntry, BackspaceDropsWholeCharacters) {
  // Backspace on an empty name must do nothing.
  scriptedInput::tapKey(8);
  frame();
  EXPECT_EQ(entry.name, "");
  // Three bytes but two characters, so the next backspace has to remove both bytes of the last
  // one.
  scriptedInput::typeText("J\xc3\xb6");
  frame();
  EXPECT_EQ(entry.length(), 2);
  scriptedInput::tapKey(8);
  frame();
  EXPECT_EQ(entry.name, "J");
  scriptedInput::typeChar(0x65E5);
  frame();
  EXPECT_EQ(entry.name, "J\xe6\x97\xa5");
}

TEST_F(NameEntry, CountsCharactersNotBytesAndIgnoresControls) {
  // Tab, delete, a C1 control, a surrogate and a value past the last Unicode code point all leave
  // the name empty.
  for (int c : {9, 0x7f, 0x85, 0xD800, 0x110000}) entry.type(c);
  EXPECT_EQ(entry.name, "");
  for (int i = 0; i < 20; ++i) entry.type(0xE9);
  EXPECT_EQ(entry.length(), 15);
  // The limit counts characters: 15 of two bytes each make 30 bytes.
  EXPECT_EQ(entry.name.size(), 30u);
  entry.type(0x1F600);
  EXPECT_EQ(entry.length(), 15);
}

TEST_F(NameEntry, ReturnConfirmsAfterTakingTheFrame) {
  scriptedInput::typeText("Bo");
  scriptedInput::tapKey(13);
  EXPECT_EQ(frame(), 1);
  EXPECT_EQ(entry.name, "Bo");
}

TEST_F(NameEntry, ScreenShowsTheScoreAndTheName) {
  entry.name = "Ann";
  entry.draw(5'000'000'000);
  for (const char* t : {"YOU SCORED: 5000000000", "ENTER YOUR NAME!", "PRESS RETURN TO CONFIRM", "'Ann'"})
    EXPECT_TRUE(drew(t)) << t;
}

TEST_F(NameEntry, RunsUntilReturnAndLeavesNoTypingBehind) {
  auto m = makeMenu();
  // With no page set, the score is not sent, so the test needs no network.
  scoreServerPage.clear();
  scriptedInput::typeText("x");
  scriptedInput::tapKey(13);
  m->enterNameAndSubmitScore(10);
  EXPECT_TRUE(drew("'x'"));
  EXPECT_EQ(nextChar(), 0);
  EXPECT_EQ(m->closeRequested, 0);
}

}  // namespace
