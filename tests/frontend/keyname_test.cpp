/*
 * Checks the names given to key codes against a complete table built here. Irregular names are
 * listed one by one, and loops fill in the runs of digits, letters and function keys. The test
 * then walks a range of codes wider than the table, so a code without an entry must yield an empty
 * string.
 */
#include "frontend/keyname.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

std::map<int, std::string> expectedNames() {
  std::map<int, std::string> names = {
      {8, "Backspace"},
      {9, "Tab"},
      {12, "Clear"},
      {13, "Return"},
      {19, "Pause"},
      {20, "Caps Lock"},
      {32, "Space"},
      {33, "Page Up"},
      {34, "Page Down"},
      {35, "End"},
      {36, "Home"},
      {37, "Left"},
      {38, "Up"},
      {39, "Right"},
      {40, "Down"},
      {41, "Select"},
      {42, "'print"},
      {43, "Execute"},
      {44, "Screen"},
      {45, "Insert"},
      {46, "Delete"},
      {47, "Help"},
      {106, "Numpad *"},
      {107, "Numpad +"},
      {109, "Numpad -"},
      {110, "Numpad ."},
      {111, "Numpad /"},
      {144, "Num Lock"},
      {145, "Scroll Lock"},
      {160, "Shift (Left)"},
      {161, "Shift (Right)"},
      {162, "Control (Left)"},
      {163, "Control (Right)"},
      {164, "Alt key (Left)"},
      {165, "Alt key (Right)"},
      {192, "Tilde"},
      {219, "Bracket (Open)"},
      {221, "Bracket (Close)"},
      {226, "Backslash"},
      {186, "Semi-colon"},
      {222, "Quote"},
      {188, "Comma"},
      {190, "Period"},
      {191, "Slash"},
      // The main keyboard's minus, equals and backslash keys.
      {189, "Minus"},
      {187, "Equals"},
      {220, "Backslash"},
  };
  // The two digit runs start at 48 and 96: for c = 7, code 55 is "7" and code 103 is "Numpad 7".
  for (int c = 0; c <= 9; ++c) {
    names[48 + c] = std::string(1, static_cast<char>('0' + c));
    names[96 + c] = std::string("Numpad ").append(std::to_string(c));  // not "..." + : see keyCodeToName
  }
  for (int c = 0; c < 26; ++c) names[65 + c] = std::string(1, static_cast<char>('A' + c));
  // f starts at 1, so F1 is code 112 and F12 is 123.
  for (int f = 1; f <= 12; ++f) names[111 + f] = std::string("F").append(std::to_string(f));
  return names;
}

TEST(KeyName, EveryCodeHasItsRowsNameOrNone) {
  const auto names = expectedNames();
  // The range starts below zero and runs past 226, the highest named code, to cover out-of-range
  // input too.
  for (int code = -1; code <= 300; ++code) {
    auto it = names.find(code);
    EXPECT_EQ(keyName(code), it == names.end() ? "" : it->second) << "code " << code;
  }
}

}  // namespace
