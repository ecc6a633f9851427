/*
 * Runs a starfield held in parallel global arrays, one index per star. startWarpStars has to come
 * first, since it fills the arrays and zeroes warpFrame; updateWarpStars then moves and draws the
 * active stars once per call. For 64 frames a star that passes the edge is sent back to start
 * again, and after that it is retired, so the field empties by itself.
 */
#include "play/warpstars.h"

#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/runtime.h"
#include "ruzirurevozido/ruzirurevozido.h"
#include "shell/globals.h"
#include "shell/helpers.h"

void startWarpStars() {
  warpChannel = playSoundOnChannel(warpSound, warpChannel, 0.7f, 1);
  const int width = graphicsWidth();
  for (int i = 0; i < kWarpStarCount; ++i) {
    warpStarActive[i] = 1;
    // Starting at or below zero staggers the stars: at xScale 1, one at -200 is first drawn on the
    // 11th call.
    warpStarDistance[i] = static_cast<float>(randomInt(0, -width));
    warpStarAngle[i] = static_cast<float>(randomInt(0, 359));
    warpStarRed[i] = randomInt(0, 255);
    warpStarGreen[i] = randomInt(0, 255);
    warpStarBlue[i] = randomInt(0, 255);
    warpStarSpeed[i] = randomFloat(2, 8);
    warpStarSpare[i] = 0;
  }
  warpFrame = 0;
}

void updateWarpStars() {
  warpFrame += 1;
  const int width = graphicsWidth();
  const float edge = static_cast<float>(width);
  const float midx = static_cast<float>(screenwidth / 2);
  const float midy = static_cast<float>(screenheight / 2);
  for (int i = 0; i < kWarpStarCount; ++i) {
    if (warpStarActive[i] != 1) continue;
    float& distance = warpStarDistance[i];
    distance += 20 * xScale;
    const float x = static_cast<float>(cosDegrees(warpStarAngle[i])) * distance + midx;
    const float y = static_cast<float>(sinDegrees(warpStarAngle[i])) * distance + midy;
    warpStarX[i] = x;
    warpStarY[i] = y;
    if (distance > edge) {
      if (warpFrame > 64) {
        warpStarActive[i] = 0;
      } else {
        // The new distance is not above zero, so the draw below skips this star, whose x and y are
        // still the old ones.
        distance = static_cast<float>(randomInt(0, -width));
        warpStarAngle[i] = static_cast<float>(randomInt(0, 359));
      }
    }
    setColor(warpStarRed[i], warpStarGreen[i], warpStarBlue[i]);
    setBlendMode(kBlendAdditive);
    setRotation(getAngle(x, y, midx, midy));
    // Stars grow as they move out: before screen scaling, 0.5 by 2.5 at the centre and 1.5 by 3.5
    // at distance 300.
    setScale((0.5f + distance / 300) * xScale, (2.5f + distance / 300) * yScale);
    setAlpha(0.5f);
    if (distance > 0) drawImage(blobImage, x, y, 0);
  }
  resetDrawing();
}
