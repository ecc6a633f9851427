# Each of the five tutorial stages rendered on a real GL context, its frame read back and checked
# for the instruction panel and its lines; every way out of a frame closes its 2D drawing. The
# frames are kept as PNG files.
source "$(dirname "$0")/game_common.bash"
PB_GL_TESTS=1 PB_TEST_OUT="$OUT" "$PB_BIN_DIR/../tests/test_play" --gtest_filter='TutorialGL.*'
for frame in "$OUT"/*.ppm; do
  convert "$frame" "${frame%.ppm}.png" && rm "$frame"
done
ls "$OUT"/stage{1,2,3,4,5}.png >/dev/null
