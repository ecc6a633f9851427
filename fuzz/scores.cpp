// The score history as the statistics screen reads it from PB3D.dtb, then its record, progress
// graph and rank drawn. The input is rows of scores (id, score, level, date, ranking points), one
// column value a line (see fuzz::insertRows).
#include "frontend/menu.h"
#include "fuzz/fuzz.h"
#include "platform/draw2d.h"
#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  if (!openDatabase(":memory:") || !initDatabase()) return 0;
  static const std::shared_ptr<menu> front = menu::Create();
  fuzz::insertRows("scores", 5, 200, data, size);
  front->readStatisticsAndAchievements();
  front->scoresDraw();
  clearRecordedDraws();
  database->close();
  return 0;
}
