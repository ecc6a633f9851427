/*
 * Lets the player type a name after a game and passes it on with the score. The loop in
 * menu::enterNameAndSubmitScore feeds each frame's keys to takeInput, draws the texts and repeats
 * until Return confirms or the window is closed. The name is held as UTF-8 bytes but counted and
 * erased by whole characters, so both length and backspace have to tell continuation bytes from
 * lead bytes.
 */
#include "frontend/nameentry.h"

#include "frontend/menu.h"
#include "frontend/online.h"
#include "frontend/run.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "ruzirurevozido/ruzirurevozido.h"
#include "shell/globals.h"
#include "shell/helpers.h"

namespace {

constexpr int kReturn = 13;
constexpr int kBackspace = 8;

bool continuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The lead byte carries the sequence's length and the top bits, each further byte six more bits:
// 0xE9 becomes 0xC3 0xA9. type has already refused values that UTF-8 cannot hold.
void appendUtf8(std::string& s, int cp) {
  const auto u = static_cast<unsigned>(cp);
  if (u < 0x80) {
    s += static_cast<char>(u);
  } else if (u < 0x800) {
    s += static_cast<char>(0xC0 | (u >> 6));
    s += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    s += static_cast<char>(0xE0 | (u >> 12));
    s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (u >> 18));
    s += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

int nameEntry::length() const {
  int n = 0;
  for (char c : name)
    if (!continuationByte(c)) ++n;
  return n;
}

void nameEntry::type(int codePoint) {
  const bool control = codePoint < 32 || (codePoint >= 127 && codePoint < 160);
  // 0xD800 to 0xDFFF are surrogate halves, not characters; encoding one would make the name
  // invalid UTF-8.
  const bool valid = codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
  if (control || !valid || length() >= kMaxNameLength) return;
  appendUtf8(name, codePoint);
}

// Strips the continuation bytes first, then the lead byte they belong to. An empty name stays
// empty.
void nameEntry::backspace() {
  while (!name.empty() && continuationByte(name.back())) name.pop_back();
  if (!name.empty()) name.pop_back();
}

int nameEntry::takeInput() {
  // Backspace acts on the name as it stood before this frame's characters, and takes one character
  // a frame however many hits were counted.
  if (keyHit(kBackspace) > 0) backspace();
  while (const int c = nextChar()) type(c);
  if (keyHit(kReturn) > 0) confirmed = 1;
  return confirmed;
}

void nameEntry::draw(std::int64_t score) const {
  const float x = static_cast<float>(graphicsWidth() / 2);
  resetDrawing();
  setFont(normalFont);
  setScale(xScale, yScale);
  setColor(255, 255, 255);
  drawTextCentred("YOU SCORED: " + longToString(score), x, 150 * yScale, 1);
  drawTextCentred("ENTER YOUR NAME!", x, 200 * yScale, 1);
  drawTextCentred("PRESS RETURN TO CONFIRM", x, 450 * yScale, 1);
  drawTextCentred("'" + name + "'", x, 300 * yScale, 1);
}

void menu::enterNameAndSubmitScore(std::int64_t score) {
  flushKeys();
  nameEntry entry;
  for (;;) {
    begin2D();
    const int done = entry.takeInput();
    entry.draw(score);
    setClearColor(0, 0, 0);
    end2D();
    presentFrame(-1);
    clearScreen();
    if (done == 1) break;
    // Closing the window leaves the name unconfirmed: nothing is sent.
    if (pollClose(*this)) return;
  }
  // A button held while typing, or a click that came with the Return, would otherwise press Done on
  // the ranking screen in its first frame, before the player has seen the points.
  flushKeys();
  flushMouse();
  submitScore(prepareSubmittedName(entry.name), score);
}
