/*
 * Keeps achievement progress in two forms, the flag array used at run time and a text of digits,
 * and turns either into the other. awardAchievement is the one way here to unlock: it sets the
 * flag, queues a notice and saves. updateAchievementNotices then draws and ages the queue each
 * frame. The names, descriptions and icons must be loaded before a notice is drawn, because the
 * notice looks them up by index.
 */
#include "shell/achievements.h"

#include <string>

#include "platform/draw2d.h"
#include "platform/runtime.h"
#include "shell/AchievementLogo.h"
#include "shell/globals.h"
#include "shell/settings.h"

namespace {

struct AchievementText {
  const char* name;
  const char* description;
};

// The position in this table is the achievement's index everywhere: the flag, the digit in the
// saved text and the icon letter. Reordering entries would give saved digits another meaning. A
// missing entry would leave null pointers, which buildAchievementTables must not assign to a
// std::string.
const AchievementText kAchievementTexts[kAchievementCount] = {
    {"Casual", "Finish The Game In Normal Difficulty"},
    {"Hard Man", "Finish The Game In Hard Difficulty"},
    {"Retro", "Unlock WireFrame Mode By Finishing The Game In Insane Difficulty"},
    {"Easy Peesy!", "Beat Level 20"},
    {"Collector", "Collect 800 Golden Ships And Clear The Game"},
    {"Hardcore", "Play 100 Games"},
    {"Bronze Survivor", "From The Start Complete Level 10 Without Loosing a Life, You May Use Suicide"},
    {"Silver Survivor", "From The Start Complete Level 20 Without Loosing a Life, You May Use Suicide"},
    {"Gold Survivor", "From The Start Complete Level 30 Without Loosing a Life, You May Use Suicide"},
    {"Platinum Survivor", "From The Start Complete Level 40 Without Loosing a Life, You May Use Suicide"},
    {"Almost Perfect", "From The Start Complete Level 50 Without Loosing a Life, You May Use Suicide"},
    {"Eleven", "Score 1,200,000 Points By The End Of Level 11 In Normal Difficulty"},
    {"Who Needs Bullets?", "Complete The First 3 Levels Without Firing A Single Bullet"},
    {"I Am Perfect", "Clear The Game Without Dying Or Commiting Suicude In Normal Difficulty"},
    {"Score Challenge", "Score Over 20,000,000 In Normal Difficulty "},
    {"Insane Score Challenge", "Score Over 60,000,000 In Insane Difficulty "},
    {"Hoarder", "Finish The Game With 40 Or More Lives Remaining"},
    {"Nice Save!", "Commit Suicide And Save The 10x Multiplier And Triple Shots"},
    {"No Lasers", "Clear The Game Without Getting Laser Shots"},
    {"Race Driver", "Clear The Game In Under 11 Minutes 30 Seconds"},
};

}  // namespace

void parseAchievementFlags() {
  for (int i = 0; i < kAchievementCount; ++i)
    achievementFlags[i] = stringToInt(substring(achievements, i + 1, 1));
}

// Relies on flags of one digit, as parseAchievementFlags reads a single character per flag; a flag
// of 10 would shift those after it.
void achievementsToString() {
  std::string text;
  for (int flag : achievementFlags) text += intToString(flag);
  achievements = text;
}

void awardAchievement(int i) {
  // A flag that is already set returns here, so callers may repeat the award without a second
  // notice or save.
  if (i < 0 || i >= kAchievementCount || achievementFlags[i] != 0) return;
  achievementFlags[i] = 1;
  achievementNotices.addFirst(AchievementLogo::Create(i));
  saveSetup();
}

void buildAchievementTables() {
  for (int i = 0; i < kAchievementCount; ++i) {
    achievementNames[i] = kAchievementTexts[i].name;
    achievementDescriptions[i] = kAchievementTexts[i].description;
  }
}

void loadAchievementIcons() {
  for (int i = 0; i < kAchievementCount; ++i) {
    // Index 0 gives 'A' and index 19 gives 'T'.
    std::string letter(1, static_cast<char>('A' + i));
    achievementIcons[i] = loadImage("ach/" + letter + "1.png", 7);
  }
  for (int i = 0; i < kAchievementCount; ++i) {
    std::string letter(1, static_cast<char>('A' + i));
    achievementLockedIcons[i] = loadImage("ach/" + letter + "2.png", 7);
  }
}

void updateAchievementNotices() {
  int k = 0;
  for (auto it = achievementNotices.begin(); it != achievementNotices.end(); ++it) {
    auto notice = *it;
    // The newest notice is at the front and gets offset 0; with yScale 1 the third, k = 2, gets
    // -160.
    notice->y = static_cast<int>(static_cast<float>(k) * (-80 * yScale));
    notice->draw();
    // Drawn before it is aged, so a notice is still drawn on the frame that removes it. k counts
    // it too, so older notices move down only on the next frame.
    if (notice->update() == 1) it.remove();
    ++k;
  }
}
