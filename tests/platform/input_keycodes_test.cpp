/*
 * Pins down the translation from SDL scancodes to key codes numbered like Windows virtual keys. It
 * is checked in both directions: listed scancodes must give exact codes, and each code in a second
 * list must be reachable from some scancode. Scancodes without a key give 0, and the left and
 * right modifiers also map to a shared code.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/keycodes.h"

// Two scancodes may share a code, as Return and keypad Enter both give 13. The keypad digits don't
// share: keypad 1 is 97, while the 1 in the top row is 49.
TEST(KeyCodes, ScancodesMapToVirtualKeys) {
  struct Case {
    SDL_Scancode scancode;
    int code;
  } cases[] = {
      {SDL_SCANCODE_A, 65},
      {SDL_SCANCODE_Q, 81},
      {SDL_SCANCODE_Z, 90},
      {SDL_SCANCODE_1, 49},
      {SDL_SCANCODE_9, 57},
      {SDL_SCANCODE_0, 48},
      {SDL_SCANCODE_ESCAPE, 27},
      {SDL_SCANCODE_SPACE, 32},
      {SDL_SCANCODE_RETURN, 13},
      {SDL_SCANCODE_KP_ENTER, 13},
      {SDL_SCANCODE_BACKSPACE, 8},
      {SDL_SCANCODE_TAB, 9},
      {SDL_SCANCODE_LEFT, 37},
      {SDL_SCANCODE_UP, 38},
      {SDL_SCANCODE_RIGHT, 39},
      {SDL_SCANCODE_DOWN, 40},
      {SDL_SCANCODE_F1, 112},
      {SDL_SCANCODE_F12, 123},
      {SDL_SCANCODE_KP_0, 96},
      {SDL_SCANCODE_KP_1, 97},
      {SDL_SCANCODE_KP_9, 105},
      {SDL_SCANCODE_KP_MULTIPLY, 106},
      {SDL_SCANCODE_KP_PLUS, 107},
      {SDL_SCANCODE_KP_MINUS, 109},
      {SDL_SCANCODE_KP_PERIOD, 110},
      {SDL_SCANCODE_KP_DIVIDE, 111},
      {SDL_SCANCODE_NUMLOCKCLEAR, 144},
      {SDL_SCANCODE_SCROLLLOCK, 145},
      {SDL_SCANCODE_LSHIFT, 160},
      {SDL_SCANCODE_RSHIFT, 161},
      {SDL_SCANCODE_LCTRL, 162},
      {SDL_SCANCODE_RCTRL, 163},
      {SDL_SCANCODE_LALT, 164},
      {SDL_SCANCODE_RALT, 165},
      {SDL_SCANCODE_MINUS, 189},
      {SDL_SCANCODE_EQUALS, 187},
      {SDL_SCANCODE_BACKSLASH, 220},
      {SDL_SCANCODE_NONUSBACKSLASH, 226},
      {SDL_SCANCODE_LEFTBRACKET, 219},
      {SDL_SCANCODE_RIGHTBRACKET, 221},
      {SDL_SCANCODE_SEMICOLON, 186},
      {SDL_SCANCODE_APOSTROPHE, 222},
      {SDL_SCANCODE_COMMA, 188},
      {SDL_SCANCODE_PERIOD, 190},
      {SDL_SCANCODE_SLASH, 191},
      {SDL_SCANCODE_GRAVE, 192},
      {SDL_SCANCODE_PAGEUP, 33},
      {SDL_SCANCODE_PAGEDOWN, 34},
      {SDL_SCANCODE_END, 35},
      {SDL_SCANCODE_HOME, 36},
      {SDL_SCANCODE_INSERT, 45},
      {SDL_SCANCODE_DELETE, 46},
      {SDL_SCANCODE_PAUSE, 19},
      {SDL_SCANCODE_CAPSLOCK, 20},
      {SDL_SCANCODE_PRINTSCREEN, 44},
  };
  for (const Case& c : cases)
    EXPECT_EQ(virtualKeyFromScancode(c.scancode), c.code) << SDL_GetScancodeName(c.scancode);
}

// Works backwards from the codes, so a name on the keys screen can't belong to a key that no
// scancode produces. Codes such as 12, 41 and 47 are missing from the table above and are checked
// only here.
TEST(KeyCodes, EveryNamedKeyCanBeTyped) {
  // The codes the keys screen has names for.
  std::vector<int> named = {8,   9,   12,  13,  19,  20,  32,  33,  34,  35,  36,  37,  38,  39,  40,
                            41,  42,  43,  44,  45,  46,  47,  106, 107, 109, 110, 111, 144, 145, 160,
                            161, 162, 163, 164, 165, 192, 219, 221, 226, 186, 222, 188, 190, 191};
  // The runs are the digits, the letters, the keypad digits and F1 to F12.
  for (int c = 48; c <= 57; ++c) named.push_back(c);
  for (int c = 65; c <= 90; ++c) named.push_back(c);
  for (int c = 96; c <= 105; ++c) named.push_back(c);
  for (int c = 112; c <= 123; ++c) named.push_back(c);
  for (int code : named) {
    bool found = false;
    // Tries the scancodes in turn and stops at the first that gives the code.
    for (int s = 0; s < SDL_NUM_SCANCODES && !found; ++s) found = virtualKeyFromScancode(s) == code;
    EXPECT_TRUE(found) << code;
  }
}

TEST(KeyCodes, UnknownAndOutOfRangeScancodesGiveZero) {
  // Covers below the range, the unknown key, one past the last scancode and far beyond it. The
  // lookup must check its bounds for these.
  for (int s : {-1, 0, static_cast<int>(SDL_SCANCODE_UNKNOWN), static_cast<int>(SDL_NUM_SCANCODES), 100000})
    EXPECT_EQ(virtualKeyFromScancode(s), 0) << s;
}

TEST(KeyCodes, SidedModifiersShareOneCode) {
  EXPECT_EQ(sharedModifierCode(160), 16);
  EXPECT_EQ(sharedModifierCode(161), 16);
  EXPECT_EQ(sharedModifierCode(162), 17);
  EXPECT_EQ(sharedModifierCode(165), 18);
  // 0 means the key has no shared code, as for the letter A.
  EXPECT_EQ(sharedModifierCode(65), 0);
}
