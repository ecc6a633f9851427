#pragma once
// The front end's one object. Until the real menu lands it shows the backdrop and quits on Esc.
#include <memory>

class menu {
 public:
  static std::shared_ptr<menu> Create();
  // One frame; 1 when the program is to quit.
  int Update();
};
