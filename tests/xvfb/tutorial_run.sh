# The real program: Tutorial on the play screen starts the tutorial, which shows stage 1 in the
# upper arena with the instruction panel below; Esc pauses it and Q returns to the play screen.
# Every screen is checked in a screenshot.
set -euo pipefail
: "${PB_BIN_DIR:?}" "${PB_TEST_OUT:?}"
OUT="$PB_TEST_OUT/tutorial_run"
RUN="$OUT/run"
rm -rf "$OUT"
mkdir -p "$RUN"
PID=""
trap '[ -n "$PID" ] && kill "$PID" 2>/dev/null || true' EXIT
CLOSE_REQUEST="$PB_BIN_DIR/../tests/close_request"

fail() {
  echo "FAIL: $*"
  echo "--- program output"; cat "$OUT/program.log" || true
  exit 1
}

# A private copy, so the build's own database is never touched.
cp "$PB_BIN_DIR/prismbolt" "$RUN/"
for asset in models images ach sfx blob.bmp; do
  [ -e "$PB_BIN_DIR/$asset" ] && ln -s "$PB_BIN_DIR/$asset" "$RUN/$asset"
done

start() {
  ALSOFT_DRIVERS=null "$RUN/prismbolt" >"$OUT/program.log" 2>&1 &
  PID=$!
  WID=$(timeout 20 xdotool search --sync --name "^Prismbolt - Quillmoor 2009$" | head -1) || fail "no window"
}

close_program() {
  if [ -x "$CLOSE_REQUEST" ]; then "$CLOSE_REQUEST" "$WID"; else xdotool windowclose "$WID"; fi
  local rc=0
  timeout 30 tail --pid="$PID" -f /dev/null || fail "the program did not end after the close request"
  wait "$PID" || rc=$?
  PID=""
  [ "$rc" -eq 0 ] || fail "exit code $rc"
}

# The first start makes the database; then an 800 by 600 window, one pixel a unit.
start
close_program
python3 - "$RUN/PB3D.dtb" <<'PY' || fail "cannot switch the settings to a window"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE setupData SET screendepth=7, screenwidth=800, screenheight=600")
db.commit()
PY

start
sleep 1
eval "$(xdotool getwindowgeometry --shell "$WID")"
[ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq 600 ] || fail "window is ${WIDTH}x${HEIGHT}"
WX=$X
WY=$Y

# The pointer stays inside the window: leaving it would count as switching away (and pause).
point() { xdotool mousemove --sync $((WX + $1)) $((WY + $2)); }
click() {
  point "$1" "$2"
  sleep 0.15
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
}
key() {
  xdotool keydown "$1"
  sleep 0.1
  xdotool keyup "$1"
}
shot() { import -window root -crop "800x600+$WX+$WY" +repage "$OUT/$1.png"; }
# count image x y w h test: pixels in the box for which the fx test holds.
count() {
  convert "$OUT/$1.png" -crop "$4x$5+$2+$3" +repage -fx "$6" -format '%[fx:int(mean*w*h+0.5)]' info:
}
bright() { count "$1" "$2" "$3" "$4" "$5" 'r>0.8 && g>0.8 && b>0.8 ? 1 : 0'; }
# The buttons' cyan frame in the box of a button at (x, y).
button() { count "$1" "$2" "$3" 140 42 'r<0.45 && g>0.65 && b>0.65 ? 1 : 0'; }
# The title's magenta.
magenta() { count "$1" 150 40 500 120 'r>0.7 && b>0.7 && g<0.5 ? 1 : 0'; }
# The panel's dark blue.
navy() { count "$1" "$2" "$3" "$4" "$5" 'b>0.04 && b>r+0.03 && b>g+0.02 && r<0.3 ? 1 : 0'; }
expect_more() { [ "$2" -gt "$3" ] || fail "$1 ($2, wanted more than $3)"; }
expect_less() { [ "$2" -lt "$3" ] || fail "$1 ($2, wanted less than $3)"; }
# The menu flushes the mouse every 20th frame, which can swallow a click: up to three tries.
click_until() {
  local x=$1 y=$2 name=$3
  shift 3
  for attempt in 1 2 3; do
    click "$x" "$y"
    sleep 1.5
    shot "$name"
    if "$@"; then return 0; fi
  done
  return 1
}

point 400 221
sleep 5
on_play() { [ "$(button play 330 550)" -gt 150 ]; }
click_until 400 221 play on_play || fail "Play did not lead to the play screen"
expect_more "play: no Tutorial button" "$(button play 330 480)" 150

# Tutorial: the menu goes, stage 1 begins with "How To Play!" in the panel.
in_tutorial() { [ "$(magenta stage1)" -lt 50 ]; }
click_until 400 501 stage1 in_tutorial || fail "Tutorial did not start the tutorial"
point 400 200
sleep 0.5
shot stage1
expect_less "stage 1: the menu title is still shown" "$(magenta stage1)" 50
expect_less "stage 1: the play screen's Back button is still shown" "$(button stage1 330 550)" 40
expect_more "stage 1: no instruction panel" "$(navy stage1 20 440 760 150)" 40000
expect_more "stage 1: no \"How To Play!\" in the panel" "$(bright stage1 300 435 200 30)" 60
expect_less "stage 1: text in the panel's empty lower part" "$(bright stage1 20 480 760 90)" 20
expect_more "stage 1: no \"Stage: 1\" at the top" "$(bright stage1 350 0 100 22)" 15
expect_more "stage 1: no \"LIVES: 3\"" "$(bright stage1 695 0 100 22)" 15
expect_more "stage 1: no arena border above the panel" "$(count stage1 0 100 20 300 'g>0.5 || b>0.5 ? 1 : 0')" 30

# Later in stage 1 the movement lesson fills three lines of the panel.
sleep 3.2
shot lesson
expect_more "stage 1: no lesson line at y 490" "$(bright lesson 60 480 680 22)" 100
expect_more "stage 1: no lesson line at y 520" "$(bright lesson 60 510 680 22)" 100

# Esc pauses over the panel; Q leaves the tutorial for the play screen.
key Escape
sleep 0.5
shot paused
expect_more "pause: no \"Paused\"" "$(bright paused 300 270 200 60)" 300
expect_more "pause: the panel does not show through the cover" "$(navy paused 20 440 760 150)" 5000
expect_more "pause: no \"Press Q to quit\"" "$(bright paused 330 465 140 22)" 60
key q
sleep 1.5
shot back
expect_more "back: no title" "$(magenta back)" 500
expect_more "back: not on the play screen (no Back button)" "$(button back 330 550)" 150
expect_more "back: no Tutorial button" "$(button back 330 480)" 150

close_program
python3 - "$RUN/PB3D.dtb" <<'PY' || fail "the tutorial stored a game"
import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute("SELECT count(*) FROM scores").fetchone()[0]
assert rows == 0, rows
PY
echo "PASS"
