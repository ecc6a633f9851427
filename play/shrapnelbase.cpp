/*
 * Draws the starting speed and turn, which a derived class may replace.
 */
#include "play/shrapnelbase.h"

#include "platform/runtime.h"

shrapnelbase::shrapnelbase() {
  speed = static_cast<float>(randomInt(3, 5));
  rot = randomInt(0, 359);
}
