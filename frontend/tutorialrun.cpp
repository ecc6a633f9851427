// The menu's side of a tutorial run: the tutorial object from creation to release.
#include "frontend/menu.h"
#include "play/tutorial.h"

void menu::tutorialStart() {
  tutorialRun = tutorial::Create();
  tutorialRun->createent();
}

int menu::tutorialFrame() {
  return tutorialRun ? tutorialRun->Update() : 1;
}

void menu::tutorialFree() {
  if (tutorialRun) tutorialRun->Free();
  tutorialRun.reset();
}
