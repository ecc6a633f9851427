#pragma once
// Between the window (display.cpp) and the input layer (input.cpp); not for game code.
#include <SDL.h>

// display.cpp: takes in the queued events (waiting up to waitMs for the first one when a window is
// open), then applies the scripted input. Returns true while a window is open.
bool pumpWindowEvents(int waitMs);
SDL_Window* currentWindow();

// input.cpp: an intake is inputBeginIntake, the window's events, then inputApplyScripted.
void inputBeginIntake();
void inputHandleEvent(const SDL_Event& event);
void inputApplyScripted();
void inputWindowOpened(SDL_Window* window);
