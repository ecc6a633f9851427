// TrueType fonts as the game loads its embedded one, at both of its sizes, then drawn and measured.
#include "fuzz/fuzz.h"
#include "platform/draw2d.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string path = fuzz::asEmbedded("QM01.TTF", data, size);
  for (int px : {20, 40}) {
    ImageFont font = loadImageFont(path, px, kFontSmooth | kFontBold);
    setFont(font);
    drawText("Wave 50 + 1000 \xe9", 5, 5);
    textWidth("Loading...");
    textHeight();
  }
  setFont(nullptr);
  clearRecordedDraws();
  return 0;
}
