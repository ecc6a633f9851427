// Program entry: every relative path is resolved in the executable's folder.
#include <cstdio>

#include "platform/runtime.h"
#include "shell/startup.h"

int main() {
  // Ending the desktop session or Ctrl+C in a terminal closes the game as its window's close
  // button does, so the session's play time and settings are kept.
  catchCloseSignals();
  if (!setWorkingDirectoryToExecutable())
    std::fprintf(stderr, "prismbolt: cannot enter the program's folder; using the current one\n");
  return mainProgram();
}
