#pragma once
// The program body: start-up in its fixed order, the intro, the top-level loop and shutdown. It
// assembles every subsystem, so nothing below the program's top includes it.
#include <functional>
#include <memory>

#include "platform/scene.h"

class menu;

// The whole run; returns the exit code (0, or 1 when the database cannot be used or no window
// can be opened).
int mainProgram();

// The steps, for mainProgram and the tests.
// Opens PB3D.dtb, creates its tables when new, loads the settings and the achievement flags.
bool openSettings();
void computeScreenScale();
// When the display opened at another size than the settings asked for (a full-screen size the
// display cannot take opens at the desktop's), the screens lay out for the size that is open, while
// the settings go on storing the size asked for. Returns whether the size changed.
bool adoptOpenedDisplaySize(int openedWidth, int openedHeight);

struct IntroScene {
  TCamera camera;
  TLight light;
};
IntroScene setupIntroScene();
// Runs the intro's frames; eachFrame (if given) is called with the 1-based frame number just
// before the frame is presented. A close request ends it early. Returns the number of frames shown.
int playIntro(const std::function<void(int)>& eachFrame = {});

void clearWarpStars();
void buildMenuSky();
void setupBackgroundSpheres();
// The front end's one menu, with nothing pressed before it (for the intro, or while the game
// loaded) left to act on its first frames.
std::shared_ptr<menu> createFrontEnd();
// Drives the front end until it or the window asks to stop.
void runTopLevelLoop();
void shutdownProgram();
