// The statistics reads and the scores screen.
#include "frontend/stats.h"

#include <cstdint>

#include "frontend/menu.h"
#include "frontend/online.h"
#include "frontend/ranking.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "ruzirurevozido/ruzirurevozido.h"
#include "shell/globals.h"
#include "shell/helpers.h"

// The figures gather in locals and reach the menu's fields after the loop, while the progress list
// is emptied and refilled in place. With no open database the loop is skipped: the list stays
// empty, the sum returned is 0 and, except for listOnly, the record fields become 0.
std::int64_t readScoreHistory(menu& m, statsRead kind) {
  const bool points = kind != statsRead::plain;
  std::int64_t highest = 0;
  __int128 sum = 0;  // a long history of huge scores must not overflow the average
  int top = 0;
  int count = 0;
  std::int64_t storedTotal = 0;
  m.proglist.clear();
  m.proggraph.listChanged();
  if (database && database->isOpen()) {
    m.scoresdata = database->executeQuery("SELECT * FROM scores ORDER BY id");
    while (m.scoresdata->nextRow()) {
      const TQueryRecord row = m.scoresdata->rowRecord();
      const std::int64_t score = row.value(1).getLong();
      const int level = row.value(2).getInt();
      const int perfect = row.value(4).getInt();
      // Both maxima start at 0, so a history of negative scores alone still reports 0 as its
      // highest.
      if (score > highest) highest = score;
      sum += score;
      if (level > top) top = level;
      // Summed for every kind, so a plain read returns the same total although its list entries
      // carry 0 points.
      storedTotal += perfect;
      m.proglist.addLast(abilityStat::Create(static_cast<int>(score), points ? perfect : 0));
      ++count;
    }
  }
  // Leaves before the record fields and achievementCount are touched, so they keep the values of
  // an earlier read.
  if (kind == statsRead::listOnly) return storedTotal;
  m.highestScore = highest;
  // The count test keeps an empty history from dividing by zero. Integer division drops the
  // fraction: scores 100 and 101 sum to 201 and average 100. An average lies between the extremes,
  // so it fits 64 bits again.
  m.averagescore = count > 0 ? static_cast<std::int64_t>(sum / count) : 0;
  m.toplevel = top;
  m.gamesplayed = count;
  // Plain and withPoints reads leave this at 0; the count in the scores screen's heading needs an
  // achievements read.
  achievementCount = 0;
  if (kind == statsRead::achievements)
    for (int flag : achievementFlags)
      if (flag == 1) ++achievementCount;
  return storedTotal;
}

// 3, 7 and 5 give 03:07:05; hours from 100 up are printed in full, as in 100:07:05.
std::string playTimeText(int hours, int minutes, int seconds) {
  // Appended rather than "0" + ...: GCC 12 at -O3 takes that front insert for an overlapping copy
  // (-Wrestrict) though none can happen.
  auto two = [](int v) { return std::string(v < 10 ? "0" : "").append(intToString(v)); };
  return two(hours) + ":" + two(minutes) + ":" + two(seconds);
}

void menu::readStatistics() {
  readScoreHistory(*this, statsRead::plain);
}
void menu::readStatisticsAndAchievements() {
  readScoreHistory(*this, statsRead::achievements);
}
std::int64_t menu::readStatisticsWithPoints() {
  return readScoreHistory(*this, statsRead::withPoints);
}
void menu::readProgressList() {
  readScoreHistory(*this, statsRead::listOnly);
}

// ---- The scores screen -----------------------------------------------------------------------

namespace {

// In pixels already, so callers must not multiply it by xScale. The halving is done on integers: a
// width of 801 gives 400.
float halfWidth() {
  return static_cast<float>(graphicsWidth() / 2);
}

// Position and size are in layout units, converted to pixels here. A negative sy mirrors the
// image, which then extends upwards from y. The scale set here stays in force afterwards.
void panel(const Image& image, float sx, float sy, float x, float y) {
  setImageHandle(image, 0, 0);
  setScale(sx * xScale, sy * yScale);
  drawImage(image, x * xScale, y * yScale, 0);
}

// Only the position is converted; the text's size comes from the scale the caller has set.
void label(const std::string& text, float x, float y) {
  drawText(text, x * xScale, y * yScale);
}

void line(float x1, float y1, float x2, float y2) {
  drawLine(x1 * xScale, y1 * yScale, x2 * xScale, y2 * yScale);
}

// The achievement icon grid: ten to a row.
float iconX(int i) {
  // Icon 13 falls in column 3, at 90 + 66 * 3 = 288.
  return 90.0f + 66.0f * static_cast<float>(i % 10);
}

}  // namespace

// The online table is fetched before the state changes, so the online screen starts with the fetch
// already done.
void menu::scoresLogic() {
  scores_backbutton->update(0, 0);
  scores_onlinebutton->update(0, 0);
  if (buttonClicked(*scores_backbutton)) menustate = "main";
  if (buttonClicked(*scores_onlinebutton)) {
    fetchOnlineTable(*this);
    menustate = "online";
  }
}

void menu::scoresDraw() {
  scores_backbutton->draw(0, 0);
  scores_onlinebutton->draw(0, 0);

  // Panels go first, as later drawing covers earlier. Each frame is a top, stretched sides and the
  // same top image mirrored as its bottom edge.
  panel(containerTopImage, 0.5f, 0.5f, 370, 70);
  panel(containerSidesImage, 0.5f, 3.6f, 370, 90);
  panel(containerTopImage, 0.5f, -0.5f, 370, 320);
  panel(containerTop2Image, 0.5f, 0.5f, 370, 70);
  panel(containerSides2Image, 0.5f, 3.6f, 370, 90);
  panel(containerTop2Image, 0.5f, -0.5f, 370, 330);
  panel(containerTop2Image, 0.88f, 0.5f, 70, 340);
  panel(containerSides2Image, 0.88f, 2.5f, 70, 369);
  panel(containerTop2Image, 0.88f, -0.5f, 70, 540);

  // Replaces the scale left by the last panel, which would otherwise stretch the labels.
  setScale(0.3f * xScale, 0.3f * yScale);
  setColor(150, 150, 150);
  label("Your Record", 100, 80);
  label("Veiw Online High-Scores!", 100, 235);
  drawTextCentred("Achievements - " + intToString(achievementCount) + "/20", halfWidth(), 350 * yScale, 1);
  label("Progress Graph", 460, 80);
  label("Games Played", 500, 310);
  label("Ace", 700, 195);
  setRotation(-90);
  label("Score", 380, 230);
  // Without this, all the text that follows would be turned as well.
  setRotation(0);

  setColor(255, 255, 255);
  label("Highest Score: " + longToString(highestScore), 100, 100);
  label("Average Score: " + longToString(averagescore), 100, 120);
  label("Highest Level: " + intToString(toplevel), 100, 140);
  label("Games Played: " + intToString(gamesplayed), 100, 160);
  label("Play Time (H/M/S): " + playTimeText(hours, minutes, seconds), 100, 180);

  // line() converts its ends to pixels itself, so the text scale is taken off first.
  setScale(1, 1);
  setLineWidth(2);
  line(400, 100, 400, 300);
  line(400, 300, 700, 300);
  setColor(50, 50, 50);
  line(400, 200, 700, 200);

  setColor(255, 0, 0);
  setLineWidth(2);
  // With no games stored, the graph, the points and the rank are all left out.
  if (proglist.size() > 0) {
    proggraph.draw(proglist);
    const std::int64_t total = proggraph.total();
    setColor(255, 255, 255);
    setScale(0.7f * xScale, 0.7f * yScale);
    setFont(normalFont);
    const std::string points = "Pts." + longToString(total);
    drawText(points, textXInside(points, 670 * xScale), 280 * yScale);  // the end of the 300-wide graph
    setFont(bigFont);
    resetDrawing();
    setScale(0.3f * xScale, 0.3f * yScale);
    label("Rank: " + rankName(total), 100, 200);
  }

  resetDrawing();
  // The pointer is in window pixels, hence the icon boxes below are scaled to pixels before the
  // test.
  const rect mouse = rect::Create(static_cast<float>(mouseX()), static_cast<float>(mouseY()), 1, 1);
  for (int i = 0; i < kAchievementCount; ++i) {
    const float x = iconX(i);
    // Set anew for each icon, because the hover text below changes both colour and scale.
    setColor(255, 255, 255);
    setScale(0.9f * xScale, 0.8f * yScale);
    const Image& icon = achievementFlags[i] != 0 ? achievementIcons[i] : achievementLockedIcons[i];
    setImageHandle(icon, 0, 0);
    drawImage(icon, x * xScale, (i < 10 ? 360.0f : 420.0f) * yScale, 0);
    const rect box = rect::Create(x * xScale, (i < 10 ? 350.0f : 420.0f) * yScale, 60 * xScale, 55 * yScale);
    if (rectCollide(box, mouse) == 1) {
      // Name and description appear at one fixed place under the grid, whichever icon is hovered.
      const float cx = halfWidth() + 15 * xScale;
      setScale(0.3f * xScale, 0.3f * yScale);
      setColor(150, 150, 150);
      drawTextCentred(achievementNames[i], cx, 500 * yScale, 1);
      setScale(0.25f * xScale, 0.25f * yScale);
      setColor(255, 255, 255);
      drawTextCentred(achievementDescriptions[i], cx, 520 * yScale, 1);
    }
  }
  resetDrawing();
}
