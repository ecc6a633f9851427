# The real program from the intro through the menu to a game on Normal, lost by waiting, then the
# game-over and ranking-points screens and back to the play screen; the game's row must be in
# PB3D.dtb. A screenshot of every screen is checked for what that screen shows.
set -euo pipefail
: "${PB_BIN_DIR:?}" "${PB_TEST_OUT:?}"
OUT="$PB_TEST_OUT/frontend_menu_game"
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

# First start makes the database; the game then runs in an 800 by 600 window, one pixel a unit.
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

# The pointer stays inside the window: leaving it would count as switching away.
point() { xdotool mousemove --sync $((WX + $1)) $((WY + $2)); }
click() {
  point "$1" "$2"
  sleep 0.15
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
}
shot() { import -window root -crop "800x600+$WX+$WY" +repage "$OUT/$1.png"; }
# count image x y w h: pixels brighter than 80% in the box.
bright() {
  convert "$OUT/$1.png" -crop "$4x$5+$2+$3" +repage -colorspace gray -threshold 80% \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
# Pixels of the buttons' cyan frame in a box; button: in the box of a button at (x, y).
cyan() {
  convert "$OUT/$1.png" -crop "$4x$5+$2+$3" +repage -fx 'r<0.45 && g>0.65 && b>0.65 ? 1 : 0' \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
button() { cyan "$1" "$2" "$3" 140 42; }
# Pixels of the title's magenta in the box.
magenta() {
  convert "$OUT/$1.png" -crop "$4x$5+$2+$3" +repage -fx 'r>0.7 && b>0.7 && g<0.5 ? 1 : 0' \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
# Strongly red pixels in the whole image.
red() {
  convert "$OUT/$1.png" -fx 'r>0.7 && g<0.35 && b<0.35 ? 1 : 0' -format '%[fx:int(mean*w*h+0.5)]' info:
}
# The menu flushes the mouse every 20th frame, which can swallow a click: try up to three times.
# click_until x y shot test...: clicks, waits, takes the shot, and stops once the test holds.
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
expect_more() { [ "$2" -gt "$3" ] || fail "$1 ($2, wanted more than $3)"; }
expect_less() { [ "$2" -lt "$3" ] || fail "$1 ($2, wanted less than $3)"; }

# Intro (201 frames), then the main menu with its buttons faded in.
point 400 221
sleep 5
shot main
expect_more "main: no title" "$(magenta main 150 40 500 120)" 500
expect_more "main: no Credits button" "$(button main 330 410)" 150
expect_less "main: something where Back of the play screen stands" "$(button main 330 550)" 40

# Play: Start, Continue, the difficulty "Normal", Tutorial and Back.
on_play() { [ "$(button play 330 550)" -gt 150 ]; }
click_until 400 221 play on_play || fail "Play did not lead to the play screen"
expect_more "play: no Back button" "$(button play 330 550)" 150
expect_less "play: the main screen's Credits button is still there" "$(button play 330 410)" 40
expect_more "play: no difficulty name" "$(bright play 360 352 80 26)" 20

# Start a game on Normal and wait for it to be lost.
in_game() { [ "$(magenta game 150 40 500 120)" -lt 50 ]; }
click_until 400 221 game in_game || fail "Start did not start a game"
point 400 300
sleep 2
shot game
expect_less "game: the menu title is still shown" "$(magenta game 150 40 500 120)" 50
expect_more "game: no arena border on the left" "$(bright game 0 100 30 400)" 300

seen=0
deadline=$((SECONDS + 150))
while [ $SECONDS -lt $deadline ]; do
  kill -0 "$PID" 2>/dev/null || fail "the program ended during the game"
  shot probe
  # Big white text over red bursts, with the arena and its border gone.
  if [ "$(bright probe 0 100 30 400)" -lt 30 ] && [ "$(bright probe 200 250 400 100)" -gt 1500 ] &&
    [ "$(red probe)" -gt 50 ]; then
    cp "$OUT/probe.png" "$OUT/gameover.png"
    seen=1
    break
  fi
  sleep 0.2
done
[ "$seen" -eq 1 ] || fail "no game-over screen (\"Game Over\" over red bursts) within the time allowed"

# Name entry: white texts on black. Characters go in one a frame, so type slowly.
named=0
deadline=$((SECONDS + 20))
while [ $SECONDS -lt $deadline ]; do
  shot probe
  if [ "$(bright probe 250 185 300 30)" -gt 200 ] && [ "$(red probe)" -lt 10 ]; then
    cp "$OUT/probe.png" "$OUT/name.png"
    named=1
    break
  fi
  sleep 0.2
done
[ "$named" -eq 1 ] || fail "no name-entry screen after the game-over screen"
xdotool type --delay 200 "Tess"
sleep 0.3
xdotool keydown Return
sleep 0.1
xdotool keyup Return

# The ranking-points screen: its title, the graph with the game's points in red, and Done.
sleep 4
shot ranking
expect_more "ranking: no title" "$(bright ranking 250 75 300 50)" 300
expect_more "ranking: no Done button" "$(button ranking 330 500)" 150
expect_less "ranking: still the game-over text" "$(bright ranking 200 250 400 100)" 1500
convert "$OUT/ranking.png" -crop 310x210+245+195 +repage "$OUT/graph.png"
expect_more "ranking: no red graph line" "$(red graph)" 4
# The game's points on a glowing bar at the end of the graph, and the rank on its plate.
expect_more "ranking: no points label" "$(cyan ranking 540 340 260 60)" 200
expect_more "ranking: no rank plate" "$(cyan ranking 200 195 400 50)" 200
left_ranking() { [ "$(magenta back 150 40 500 120)" -gt 500 ]; }
click_until 400 521 back left_ranking || fail "Done did not leave the ranking-points screen"
expect_more "back: no title" "$(magenta back 150 40 500 120)" 500
expect_more "back: not on the play screen (no Back button)" "$(button back 330 550)" 150
expect_more "back: no difficulty name" "$(bright back 360 352 80 26)" 20
expect_less "back: Credits of the main screen shown" "$(button back 330 410)" 40

close_program
python3 - "$RUN/PB3D.dtb" <<'PY' || fail "the game's row is not in the scores table"
import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute("SELECT score, level, perfect FROM scores").fetchall()
assert len(rows) == 1, rows
score, level, perfect = rows[0]
assert score >= 0 and level == 1 and perfect != 0, rows
PY
echo "PASS"
