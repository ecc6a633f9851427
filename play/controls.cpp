/*
 * Reads the settings and the pointer afresh on each call; a scale of 0 or less leaves raw pixels,
 * which avoids dividing by zero.
 */
#include "play/controls.h"

#include "platform/input.h"
#include "shell/globals.h"

bool mouseScheme() {
  return usejoy != 1 || joyCount <= 0;
}

float arenaMouseX() {
  const float m = static_cast<float>(mouseX());
  return xScale > 0 ? m / xScale : m;
}

float arenaMouseY() {
  const float m = static_cast<float>(mouseY());
  return yScale > 0 ? m / yScale : m;
}
