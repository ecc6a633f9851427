// Program entry: every relative path is resolved in the executable's folder.
#include <cstdio>

#include "platform/runtime.h"
#include "shell/startup.h"

int main() {
  if (!setWorkingDirectoryToExecutable())
    std::fprintf(stderr, "prismbolt: cannot enter the program's folder; using the current one\n");
  return mainProgram();
}
