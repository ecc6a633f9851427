#include "frontend/menu.h"

#include "platform/display.h"
#include "platform/input.h"
#include "platform/scene.h"

std::shared_ptr<menu> menu::Create() {
  return std::make_shared<menu>();
}

int menu::Update() {
  RenderWorld();
  int quit = keyHit(27) ? 1 : 0;
  presentFrame(-1);
  return quit;
}
