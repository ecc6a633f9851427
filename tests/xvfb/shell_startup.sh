# The real program on a fresh folder: it creates PB3D.dtb with its two tables and the default row,
# shows the intro with "Loading..." under the logo, and exits 0 on a close request. A second start
# reuses the file, and a close request in the menu ends the program with 0 too.
set -euo pipefail
: "${PB_BIN_DIR:?}" "${PB_TEST_OUT:?}"
OUT="$PB_TEST_OUT/shell_startup"
RUN="$OUT/run"
rm -rf "$OUT"
mkdir -p "$RUN"
PID=""
trap '[ -n "$PID" ] && kill "$PID" 2>/dev/null || true' EXIT

fail() {
  echo "FAIL: $*"
  echo "--- program output"; cat "$OUT/program.log" || true
  exit 1
}

# A private copy beside the assets, so the database is created afresh and the build's is untouched.
cp "$PB_BIN_DIR/prismbolt" "$RUN/"
for asset in models images ach sfx blob.bmp; do
  if [ -e "$PB_BIN_DIR/$asset" ]; then ln -s "$PB_BIN_DIR/$asset" "$RUN/$asset"; fi
done

ALSOFT_DRIVERS=null "$RUN/prismbolt" >"$OUT/program.log" 2>&1 &
PID=$!
WID=$(timeout 20 xdotool search --sync --name "^Prismbolt - Quillmoor 2009$" | head -1) || fail "no window"

[ -f "$RUN/PB3D.dtb" ] || fail "PB3D.dtb was not created"

# The intro lasts 201 frames; "Loading..." is drawn from the 101st, centred 400 units down.
# Bright pixels in a band around that line mean the text is there.
found=0
for i in $(seq 1 40); do
  sleep 0.15
  import -window root "$OUT/intro.png" 2>/dev/null || continue
  w=$(identify -format '%w' "$OUT/intro.png")
  h=$(identify -format '%h' "$OUT/intro.png")
  band=$(convert "$OUT/intro.png" -crop "$((w / 2))x40+$((w / 4))+$((400 * h / 600 - 20))" +repage -colorspace gray \
    -threshold 70% -format '%[fx:int(mean*w*h)]' info:)
  if [ "$band" -gt 40 ]; then
    found=1
    cp "$OUT/intro.png" "$OUT/intro_loading.png"
    break
  fi
done
[ "$found" -eq 1 ] || fail "no \"Loading...\" text seen in the intro"
# Above and below the text the screen stays dark.
top=$(convert "$OUT/intro_loading.png" -crop "${w}x30+0+0" +repage -colorspace gray -threshold 70% \
  -format '%[fx:int(mean*w*h)]' info:)
[ "$top" -lt 10 ] || fail "the top of the intro screen is not dark ($top bright pixels)"

CLOSE_REQUEST="$PB_BIN_DIR/../tests/close_request"
if [ -x "$CLOSE_REQUEST" ]; then
  "$CLOSE_REQUEST" "$WID" || fail "could not send the close request"
else
  xdotool windowclose "$WID" || fail "could not close the window"
fi
rc=0
timeout 20 tail --pid="$PID" -f /dev/null || fail "the program did not end after the close request"
wait "$PID" || rc=$?
PID=""
[ "$rc" -eq 0 ] || fail "exit code $rc"

python3 - "$RUN/PB3D.dtb" <<'PY' || fail "PB3D.dtb does not hold the expected tables"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
tables = sorted(r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'"))
assert tables == ["scores", "setupData"], tables
row = db.execute("SELECT id, screenwidth, screenheight, screendepth, achievements FROM setupData").fetchall()
assert row == [(1, 800, 600, 1, "0" * 20)], row
PY
# Second start: Esc skips the intro into the menu, and a close request there ends the program.
cp "$RUN/PB3D.dtb" "$OUT/first.dtb"
ALSOFT_DRIVERS=null "$RUN/prismbolt" >"$OUT/program.log" 2>&1 &
PID=$!
WID=$(timeout 20 xdotool search --sync --name "^Prismbolt - Quillmoor 2009$" | head -1) || fail "no window the second time"
xdotool windowfocus "$WID" 2>/dev/null || true
xdotool keydown Escape
sleep 0.1
xdotool keyup Escape
sleep 3
kill -0 "$PID" 2>/dev/null || fail "the program ended before the close request"
if [ -x "$CLOSE_REQUEST" ]; then
  "$CLOSE_REQUEST" "$WID" || fail "could not send the close request"
else
  xdotool windowclose "$WID" || fail "could not close the window"
fi
rc=0
timeout 20 tail --pid="$PID" -f /dev/null || fail "the menu did not end after the close request"
wait "$PID" || rc=$?
PID=""
[ "$rc" -eq 0 ] || fail "exit code $rc after the close request in the menu"
python3 - "$OUT/first.dtb" "$RUN/PB3D.dtb" <<'PY' || fail "the second start changed the database"
import sqlite3, sys
dump = [list(sqlite3.connect(f).iterdump()) for f in sys.argv[1:]]
assert dump[0] == dump[1]
PY
echo "PASS"
