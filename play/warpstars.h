#pragma once
// The warp starfield: 700 streaks rushing out of the screen centre when a game, a life or the next
// wave begins. warpFrame (shell/globals.h) counts the frames since the last start.

// Restarts the warp sound and every star; warpFrame = 0.
void startWarpStars();
// One frame of the field, drawn in 2D (between begin2D and end2D).
void updateWarpStars();
