/*
 * Drives scripted key, mouse and joystick events through the polling calls and checks what they
 * report. Events are queued by scriptedInput and reach the readers when a frame is presented, so a
 * test usually scripts, calls frame() and then reads. Down state lasts until a release or a flush,
 * while hits are counted and cleared by reading, so the order of the EXPECT lines matters. The
 * input state is global and shared by the tests, which is why the fixture resets it on both sides.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/display.h"

namespace {

class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    setNullDisplay(true);
    scriptedInput::reset();
  }
  void TearDown() override { scriptedInput::reset(); }
  // Presenting is what takes the queued events in. Without this call between scripting and
  // reading, a press would still be waiting in the queue.
  static void frame() { presentFrame(-1); }
};

}  // namespace

TEST_F(Input, KeyPressIsSeenFromTheNextFrame) {
  scriptedInput::setKeyDown(81, true);
  EXPECT_EQ(keyDown(81), 0);
  frame();
  EXPECT_EQ(keyDown(81), 1);
  EXPECT_EQ(keyHit(81), 1);
  EXPECT_EQ(keyHit(81), 0) << "reading a hit clears it";
  frame();
  EXPECT_EQ(keyDown(81), 1) << "held across frames";
  EXPECT_EQ(keyHit(81), 0) << "holding is not a new hit";
  scriptedInput::setKeyDown(81, false);
  frame();
  EXPECT_EQ(keyDown(81), 0);
}

TEST_F(Input, HitsAccumulateUntilRead) {
  scriptedInput::tapKey(32);
  scriptedInput::tapKey(32);
  frame();
  // The third tap lands in a later frame than the first two, and nothing reads the count in
  // between, so 2 + 1 gives the 3 below.
  scriptedInput::tapKey(32);
  frame();
  EXPECT_EQ(keyDown(32), 0) << "a tap is released within its frame";
  EXPECT_EQ(keyHit(32), 3);
}

TEST_F(Input, FlushReleasesHeldKeysUntilPressedAgain) {
  scriptedInput::setKeyDown(87, true);
  scriptedInput::tapKey(27);
  frame();
  flushKeys();
  EXPECT_EQ(keyDown(87), 0);
  EXPECT_EQ(keyHit(27), 0);
  frame();
  EXPECT_EQ(keyDown(87), 0) << "still held, but the flush let it go";
  // A key that is merely held stays let go after a flush. It takes a release followed by a press
  // to bring it back, and both may arrive in the same frame.
  scriptedInput::setKeyDown(87, false);
  scriptedInput::setKeyDown(87, true);
  frame();
  EXPECT_EQ(keyDown(87), 1);
  EXPECT_EQ(keyHit(87), 1);
}

TEST_F(Input, SidedModifiersAlsoSetTheSharedCode) {
  scriptedInput::setKeyDown(160, true);
  scriptedInput::setKeyDown(161, true);
  frame();
  EXPECT_EQ(keyDown(16), 1);
  // Both sided presses arrive in one frame, yet code 16 counts a single hit.
  EXPECT_EQ(keyHit(16), 1);
  scriptedInput::setKeyDown(160, false);
  frame();
  EXPECT_EQ(keyDown(16), 1) << "right Shift still held";
  scriptedInput::setKeyDown(161, false);
  frame();
  EXPECT_EQ(keyDown(16), 0);
  // The hit on 160 has gone unread for three frames and outlives the key's release.
  EXPECT_EQ(keyHit(160), 1);
}

TEST_F(Input, TypedCharactersQueueAndFlush) {
  // Three UTF-8 bytes make two characters: c3 a9 decodes to (3 << 6) + 0x29 = 0xe9. Reading past
  // the last one gives 0.
  scriptedInput::typeText("A\xc3\xa9");  // "Aé"
  EXPECT_EQ(nextChar(), 0);
  frame();
  EXPECT_EQ(nextChar(), 65);
  EXPECT_EQ(nextChar(), 0xe9);
  EXPECT_EQ(nextChar(), 0);
  scriptedInput::typeChar('x');
  frame();
  // The frame has already moved the x into the character queue, so this shows that flushKeys
  // empties that queue along with the keys.
  flushKeys();
  EXPECT_EQ(nextChar(), 0);
}

TEST_F(Input, WaitKeyReturnsTheLowestHitCode) {
  scriptedInput::tapKey(81);
  scriptedInput::tapKey(40);
  // No frame() comes first: waitKey takes in the queued taps itself. The lower code wins even
  // though 81 was tapped earlier, and the hit on 81 stays for a later read.
  EXPECT_EQ(waitKey(), 40);
  EXPECT_EQ(keyHit(40), 0) << "waitKey took that hit";
  EXPECT_EQ(keyHit(81), 1);
  EXPECT_EQ(waitKey(), 0) << "no window and nothing typed: no wait";
}

TEST_F(Input, WaitKeyDropsHitsMadeBeforeIt) {
  scriptedInput::tapKey(65);
  // This frame turns the tap into a counted hit, which waitKey discards on entry. A tap still in
  // the queue would have been returned, as in the test above.
  frame();
  EXPECT_EQ(waitKey(), 0);
}

TEST_F(Input, MouseButtonsAndPosition) {
  scriptedInput::setMouse(120, 340);
  scriptedInput::setMouseButton(1, true);
  scriptedInput::setMouseButton(2, true);
  frame();
  EXPECT_EQ(mouseX(), 120);
  EXPECT_EQ(mouseY(), 340);
  EXPECT_EQ(mouseDown(1), 1);
  EXPECT_EQ(mouseDown(2), 1);
  EXPECT_EQ(mouseDown(3), 0);
  EXPECT_EQ(mouseHit(1), 1);
  flushMouse();
  EXPECT_EQ(mouseDown(1), 0) << "one press acts once";
  EXPECT_EQ(mouseHit(2), 0);
  // The new position can be read at once, with no frame in between.
  moveMouse(5, 429);
  EXPECT_EQ(mouseX(), 5);
  EXPECT_EQ(mouseY(), 429);
}

TEST_F(Input, DroppingPendingInputKeepsOnlyWhereThePointerIs) {
  scriptedInput::setMouseButton(1, true);
  scriptedInput::setKeyDown(87, true);
  frame();
  // Made since the last frame: not taken in yet.
  scriptedInput::setMouseButton(2, true);
  scriptedInput::setMouseButton(2, false);
  scriptedInput::tapKey(27);
  scriptedInput::typeChar('a');
  scriptedInput::setMouse(300, 200);
  // Takes the queue in without a frame, which is how the pointer's new place shows at once, then
  // drops presses, hits and characters. Button 1 was taken in earlier and button 2 was only
  // queued, so the loop covers both.
  dropPendingInput();
  for (int b = 1; b <= 2; ++b) {
    EXPECT_EQ(mouseDown(b), 0) << b;
    EXPECT_EQ(mouseHit(b), 0) << b;
  }
  EXPECT_EQ(keyDown(87), 0);
  EXPECT_EQ(keyHit(27), 0);
  EXPECT_EQ(nextChar(), 0);
  EXPECT_EQ(mouseX(), 300);
  EXPECT_EQ(mouseY(), 200);
  frame();
  EXPECT_EQ(mouseDown(1), 0) << "still held, but dropped until pressed again";
}

TEST_F(Input, AClickShorterThanAFrameReadsAsDownForTheFrameThatTakesItIn) {
  using scriptedInput::setMouseButton;
  for (int b : {1, 2, 3}) {
    setMouseButton(b, true);
    setMouseButton(b, false);
    frame();
    EXPECT_EQ(mouseDown(b), 1) << b;
    EXPECT_EQ(mouseHit(b), 1) << b;
    EXPECT_EQ(mouseDown(b), 1) << b << ": reading the hit leaves it down";
    frame();
    EXPECT_EQ(mouseDown(b), 0) << b << ": the next frame sees it as it is";

    setMouseButton(b, true);
    setMouseButton(b, false);
    frame();
    flushMouse();
    EXPECT_EQ(mouseDown(b), 0) << b << ": one click acts once";

    // Here press and release fall in different frames. The short-click rule must not stretch the
    // press into the frame that brings only the release.
    setMouseButton(b, true);
    frame();
    setMouseButton(b, false);
    frame();
    EXPECT_EQ(mouseDown(b), 0) << b << ": only the release came with these events";
  }
}

// The periodic flush keeps what came with the latest events and drops what earlier frames left.
// Each case ends with the frame that takes in the latest events.
TEST_F(Input, AStaleFlushSparesOnlyThePressesOfTheLatestEvents) {
  using scriptedInput::setMouseButton;
  // down and hits are read straight after flushStaleMouse, and downLater after one more empty
  // frame.
  struct Case {
    const char* what;
    std::function<void()> events;
    int down;
    int hits;
    int downLater;  // after one more frame with no events
  };
  const Case cases[] = {
      {"pressed with the latest events, held",
       [] {
         setMouseButton(1, true);
         frame();
       },
       1, 1, 1},
      {"pressed and let go with the latest events",
       [] {
         setMouseButton(1, true);
         setMouseButton(1, false);
         frame();
       },
       1, 1, 0},
      {"pressed a frame earlier, held",
       [] {
         // The second frame brings no events, so the press is now stale. The flush lets the button
         // go although it is still held, and it stays up a frame later.
         setMouseButton(1, true);
         frame();
         frame();
       },
       0, 0, 0},
      {"pressed earlier and not read, then again with the latest events",
       [] {
         // Two presses are counted by the time of the flush, but only the second came with the
         // latest events, so one hit is left.
         setMouseButton(1, true);
         setMouseButton(1, false);
         frame();
         setMouseButton(1, true);
         frame();
       },
       1, 1, 1},
      {"pressed with the latest events, its hit already read",
       [] {
         setMouseButton(1, true);
         frame();
         // Reading takes the hit away but not the press, so the button still survives the flush as
         // down.
         mouseHit(1);
       },
       1, 0, 1},
      {"pressed with the latest events, then flushed",
       [] {
         setMouseButton(1, true);
         frame();
         flushMouse();
       },
       0, 0, 0},
  };
  for (const Case& c : cases) {
    // Several cases leave the button held, which would carry over into the next one.
    scriptedInput::reset();
    c.events();
    flushStaleMouse();
    EXPECT_EQ(mouseDown(1), c.down) << c.what;
    EXPECT_EQ(mouseHit(1), c.hits) << c.what;
    frame();
    EXPECT_EQ(mouseDown(1), c.downLater) << c.what << ", a frame later";
  }
}

TEST_F(Input, JoystickAxesAndButtons) {
  scriptedInput::setJoystickCount(2);
  EXPECT_EQ(joystickCount(), 2);
  scriptedInput::setJoyAxis(1, 4, 0.5f);
  scriptedInput::setJoyAxis(1, 2, -3.0f);
  scriptedInput::setJoyButton(0, 5, true);
  scriptedInput::setJoyButton(1, 7, true);
  frame();
  EXPECT_FLOAT_EQ(joyU(1), 0.5f);
  EXPECT_FLOAT_EQ(joyZ(1), -1.0f) << "clamped to -1..1";
  EXPECT_FLOAT_EQ(joyAxis(1, 4), 0.5f);
  // The readers take the button first and the port second, while the scripted calls take the port
  // first.
  EXPECT_EQ(joyDown(5, 0), 1);
  EXPECT_EQ(joyHit(5, 0), 1);
  EXPECT_EQ(joyHit(5, 0), 0);
  // Bit n of the mask stands for port n, so 1 << 1 flushes port 1 alone. The -1 below has every
  // bit set and reaches port 0 too.
  flushJoy(1 << 1);
  EXPECT_EQ(joyDown(5, 0), 1) << "port 0 not in the mask";
  EXPECT_EQ(joyDown(7, 1), 0);
  flushJoy(-1);
  EXPECT_EQ(joyDown(5, 0), 0);
}

TEST_F(Input, OutOfRangeReadsAsNotPressed) {
  scriptedInput::setKeyDown(300, true);
  scriptedInput::setMouseButton(9, true);
  scriptedInput::setJoyButton(0, 16, true);
  scriptedInput::setJoyButton(9, 0, true);
  scriptedInput::setJoyAxis(-1, 0, 1.0f);
  frame();
  // Code 300 was scripted as pressed and must still read 0, and so must the codes that were never
  // pressed.
  for (int code : {-1, 0, 256, 300}) {
    EXPECT_EQ(keyDown(code), 0) << code;
    EXPECT_EQ(keyHit(code), 0) << code;
  }
  for (int b : {-1, 0, 4, 9}) {
    EXPECT_EQ(mouseDown(b), 0) << b;
    EXPECT_EQ(mouseHit(b), 0) << b;
  }
  EXPECT_EQ(joyDown(16, 0), 0);
  EXPECT_EQ(joyHit(-1, 0), 0);
  EXPECT_EQ(joyDown(0, 8), 0);
  EXPECT_EQ(joyDown(0, -1), 0);
  EXPECT_EQ(joyX(-1), 0.0f);
  EXPECT_EQ(joyX(8), 0.0f);
  EXPECT_EQ(joyAxis(0, 6), 0.0f);
}

TEST_F(Input, ResetClearsEverything) {
  scriptedInput::setKeyDown(65, true);
  scriptedInput::setMouse(10, 10);
  scriptedInput::setJoyAxis(0, 0, 0.7f);
  frame();
  // Key 65 is already down while 66 is only queued. If reset cleared the state but not the queue,
  // the next frame would press 66.
  scriptedInput::setKeyDown(66, true);  // still queued
  scriptedInput::reset();
  frame();
  EXPECT_EQ(keyDown(65), 0);
  EXPECT_EQ(keyDown(66), 0);
  EXPECT_EQ(mouseX(), 0);
  EXPECT_EQ(joyX(0), 0.0f);
}
