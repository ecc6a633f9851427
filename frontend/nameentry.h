#pragma once
// The name typed after a game, before the score goes to the score server.
#include <cstdint>
#include <string>

constexpr int kMaxNameLength = 15;  // characters, not bytes

class nameEntry {
 public:
  std::string name;  // UTF-8
  int confirmed = 0;

  // Takes this frame's keys: Backspace drops the last character, every typed character joins the
  // name in order while it is short enough, Return confirms. 1 once confirmed.
  int takeInput();
  // Appends one typed character; control characters and a full name take nothing.
  void type(int codePoint);
  void backspace();
  int length() const;
  // The screen's texts over black.
  void draw(std::int64_t score) const;
};
