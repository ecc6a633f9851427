#pragma once
// Achievement flags, their names and icons, the award step and the notice list.

// achievementFlags from the achievements text: digit i + 1 (missing or not a digit: 0).
void parseAchievementFlags();
// achievements from achievementFlags, one digit per flag.
void achievementsToString();
// Unlocks achievement i once: sets the flag, puts a notice at the front and saves the settings.
void awardAchievement(int i);
// Names and descriptions of the 20 achievements.
void buildAchievementTables();
// "ach/A1.png" .. "ach/T1.png" unlocked, "ach/A2.png" .. "ach/T2.png" locked.
void loadAchievementIcons();
// The owner's frame walk: stacks the notices upwards from the newest, draws, fades and drops the
// finished ones.
void updateAchievementNotices();
