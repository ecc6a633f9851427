/*
 * Runs one achievement notice: update moves a single alpha value through the fade and draw paints
 * a box, a title, the achievement's name and its icon with that alpha. The owner calls both each
 * frame and drops the notice once update returns 1.
 */
#include "shell/AchievementLogo.h"

#include "platform/draw2d.h"
#include "ruzirurevozido/ruzirurevozido.h"
#include "shell/globals.h"

std::shared_ptr<AchievementLogo> AchievementLogo::Create(int index) {
  auto logo = std::make_shared<AchievementLogo>();
  logo->atype = index;
  return logo;
}

int AchievementLogo::update() {
  // The limits are tested with >= and <= because repeated steps of 0.01f need not land exactly on
  // 1 or -1. On the frame that reaches 1, fadein drops to 0 and the first step down follows at
  // once.
  if (fadein == 1 && alpha < 1) alpha += 0.01f;
  if (alpha >= 1) fadein = 0;
  if (fadein == 0 && alpha > -1) alpha -= 0.01f;
  return alpha <= -1 ? 1 : 0;
}

void AchievementLogo::draw() {
  // Must come before setAlpha, since it puts alpha back to 1.
  resetDrawing();
  setColor(0, 0, 0);
  setAlpha(alpha);
  drawRect(static_cast<float>(x), y + 520 * yScale, 200 * xScale, 80 * yScale);
  setColor(255, 255, 255);
  setScale(0.35f * xScale, 0.35f * yScale);
  setFont(normalFont);
  drawText("Achievement Unlocked!", static_cast<float>(x + 10), y + 525 * yScale);
  // Keeps an index outside the tables from reading past the name and icon arrays.
  if (atype >= 0 && atype < kAchievementCount) {
    drawText(achievementNames[atype], static_cast<float>(x + 10), y + 535 * yScale);
    setScale(0.8f * xScale, 0.8f * yScale);
    drawImage(achievementIcons[atype], x + 100 * xScale, y + 575 * yScale, 0);
  }
  resetDrawing();
  setFont(bigFont);
}
