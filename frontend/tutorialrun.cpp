// The menu's side of a tutorial run: the tutorial object from creation to release.
#include "frontend/menu.h"
#include "platform/scene.h"
#include "play/tutorial.h"
#include "shell/globals.h"

// The scene is built with the two background spheres already showing.
void menu::tutorialStart() {
  tutorialRun = tutorial::Create();
  ShowEntity(bgSphere1);
  ShowEntity(bgSphere2);
  tutorialRun->createent();
}

int menu::tutorialFrame() {
  return tutorialRun ? tutorialRun->Update() : 1;
}

void menu::tutorialFree() {
  if (tutorialRun) tutorialRun->Free();
  tutorialRun.reset();
}
