// The settings row as start-up reads it from PB3D.dtb, then saved and read again. The input is up
// to three rows of setupData, the id first, one column value a line (see fuzz::insertRows).
#include "shell/settings.h"

#include "fuzz/fuzz.h"
#include "shell/achievements.h"
#include "shell/startup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  if (!openDatabase(":memory:") || !initDatabase()) return 0;
  database->executeQuery("DELETE FROM setupData");
  fuzz::insertRows("setupData", 28, 3, data, size);
  loadSetup();
  parseAchievementFlags();
  computeScreenScale();
  Graphics3D(screenwidth, screenheight, 32, screendepth, 60);
  adoptOpenedDisplaySize(graphicsWidth(), graphicsHeight());
  saveSetup();
  loadSetup();
  database->close();
  return 0;
}
