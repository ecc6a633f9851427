#pragma once
// How play reads the pointer and which control scheme runs.

// Keyboard and mouse run when chosen, and also when the joystick scheme is chosen but no joystick
// was found, so the ship never goes dead.
bool mouseScheme();
// The pointer in the 800 by 600 virtual screen (window pixels divided by the screen scale).
float arenaMouseX();
float arenaMouseY();
