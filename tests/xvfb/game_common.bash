# Sourced by the tests/xvfb scripts: a fresh output folder $OUT named after the script, starting a
# program and finding its window, clicks and keys, screenshots and pixel counts, the close request.
set -euo pipefail
: "${PB_BIN_DIR:?}" "${PB_TEST_OUT:?}"
OUT="$PB_TEST_OUT/$(basename "$0" .sh)"
RUN="$OUT/run"
LOG="$OUT/program.log"
rm -rf "$OUT"
mkdir -p "$OUT"
PID=""
HELPERS=()
# What the script holds down on the X server, which every script shares, as "mouse BUTTON" or
# "key NAME": a button left down by a failing script would turn the next script's first click into
# a release.
HELD=()
# hold mouse|key what, let_go mouse|key what: xdotool's down and up, kept count of.
hold() {
  HELD+=("$1 $2")
  xdotool "$1down" "$2"
}
let_go() {
  xdotool "$1up" "$2"
  local kept=() h
  for h in "${HELD[@]}"; do [ "$h" = "$1 $2" ] || kept+=("$h"); done
  HELD=("${kept[@]}")
}
let_go_all() {
  local h
  for h in "${HELD[@]}"; do xdotool "${h%% *}up" "${h#* }" 2>/dev/null || true; done
  HELD=()
}
# Whatever is still running when the script ends, however it ends, is stopped. The game takes
# SIGTERM as a close request, so it is stopped hard, and waited for so that its window does not
# linger into the next test. Then whatever the script still holds is let go.
trap '{ kill -KILL $PID && wait $PID; } 2>/dev/null || true; kill "${HELPERS[@]}" 2>/dev/null || true; let_go_all' EXIT

fail() {
  echo "FAIL: $*"
  local log
  for log in "$OUT"/*.log; do
    echo "--- $(basename "$log")"
    cat "$log" || true
  done
  exit 1
}

# A private copy of the game beside links to the build's assets, so the database is created afresh
# and the build's own is never touched.
make_run_folder() {
  mkdir -p "$RUN"
  cp "$PB_BIN_DIR/prismbolt" "$RUN/"
  local asset
  for asset in models images ach sfx blob.bmp; do
    if [ -e "$PB_BIN_DIR/$asset" ]; then ln -s "$PB_BIN_DIR/$asset" "$RUN/$asset"; fi
  done
}

# launch command...: runs the command in the background, its output in $LOG.
launch() {
  "$@" >"$LOG" 2>&1 &
  PID=$!
}

find_window() {
  WID=$(timeout 20 xdotool search --sync --name "^$1$" | head -1) || fail "no window"
}

# Milliseconds of the wall clock, to the millisecond (SECONDS ticks in whole seconds).
now_ms() { echo $((${EPOCHREALTIME/[.,]/} / 1000)); }
# wait_for seconds what test...: polls until the test holds; fails naming what when the time runs out
# or the program has ended without making it hold.
wait_for() {
  local end=$(($(now_ms) + $1 * 1000)) what=$2
  shift 2
  until "$@"; do
    if [ -n "$PID" ] && ! kill -0 "$PID" 2>/dev/null; then
      "$@" || fail "$what (the program ended)"  # it may have held just before the end
      return 0
    fi
    [ "$(now_ms)" -lt "$end" ] || fail "$what"
    sleep 0.05
  done
}
# stays seconds what test: the test holds each time it is tried, for the whole time.
stays() {
  local end=$(($(now_ms) + $1 * 1000))
  while [ "$(now_ms)" -lt "$end" ]; do
    "$3" || fail "$2"
    sleep 0.1
  done
}

# PROGRAM_ENV: extra VAR=value settings for the game.
PROGRAM_ENV=()
start_program() {
  launch env "${PROGRAM_ENV[@]}" ALSOFT_DRIVERS=null "$RUN/prismbolt"
  find_window "Prismbolt - Quillmoor 2009"
}

# await_exit what [seconds]: the program must end within the time, with 0.
await_exit() {
  local rc=0
  timeout "${2:-30}" tail -s 0.1 --pid="$PID" -f /dev/null || fail "the program did not end after $1"
  wait "$PID" || rc=$?
  PID=""
  [ "$rc" -eq 0 ] || fail "exit code $rc after $1"
}
# close_program [seconds]: a close request, then the program must end within the time with 0.
close_program() {
  "$PB_BIN_DIR/../tests/wm_message" close "$WID" || fail "could not send the close request"
  await_exit "the close request" "${1:-30}"
}

# Where the window is: WX, WY, and WIDTH, HEIGHT.
window_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  WX=$X
  WY=$Y
}

# The first start makes PB3D.dtb; the game then runs in an 800 by 600 window, one pixel a unit.
first_start() {
  start_program
  close_program
}
# window_800x600: where the window is, which must be 800 by 600.
window_800x600() {
  window_geometry
  [ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq 600 ] || fail "window is ${WIDTH}x${HEIGHT}"
}
open_window() {
  start_program
  sleep 1
  window_800x600
}
windowed_settings() {
  first_start
  python3 -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE setupData SET screendepth=7, screenwidth=800, screenheight=600")
db.commit()' "$RUN/PB3D.dtb" || fail "cannot switch the settings to a window"
}
windowed_start() {
  windowed_settings
  open_window
}

# Press, wait, release, as a hand does: a key let go within the frame it was pressed in is never
# seen held.
press_key() {
  hold key "$1"
  sleep 0.1
  let_go key "$1"
}
# press_button button [seconds held, 0.1 unless told]
press_button() {
  hold mouse "$1"
  sleep "${2:-0.1}"
  let_go mouse "$1"
}

# The pointer stays inside the window: leaving it would count as switching away.
# --sync waits for the pointer to move, and 15 s when it is already there, so it is not moved then.
point() {
  local x=$((WX + $1)) y=$((WY + $2))
  [ "$(xdotool getmouselocation | cut -d' ' -f1,2)" = "x:$x y:$y" ] || xdotool mousemove --sync "$x" "$y"
}
click() {
  point "$1" "$2"
  sleep 0.15
  press_button 1
}
shot() { import -window root -crop "800x600+$WX+$WY" +repage "$OUT/$1.png"; }

# retry step test...: the step, which ends with a screenshot named $RETRY_SHOT ("now" unless a caller
# sets it), is run until the test holds, up to three times. Every click should act the first time;
# this is for what the X server and the machine's load do to a step (an event delivered late, a
# screen drawn late), and each repeat is said on stderr so that it is seen. A click repeated on a
# screen that did change would press whatever stands there now, so after each step the test is tried
# on fresh screenshots for a few seconds before the step runs again.
RETRY_SHOT=now
retry() {
  local step=$1 try
  shift
  for try in 1 2 3; do
    [ "$try" -eq 1 ] || echo "retry: $(basename "$0") repeats $step (try $try) for: $*" >&2
    "$step"
    if holds_within 4 "$@"; then return 0; fi
  done
  return 1
}
holds_within() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    [ -z "$PID" ] || kill -0 "$PID" 2>/dev/null || return 1
    sleep 0.3
    shot "$RETRY_SHOT"
  done
}
# click_until x y shot test...: clicks, waits, takes the shot, and stops once the test holds. The
# pointer then rests at $AWAY ("x y") if that is set.
AWAY=""
click_until() {
  local x=$1 y=$2 RETRY_SHOT=$3
  shift 3
  click_and_shoot() {
    click "$x" "$y"
    [ -z "$AWAY" ] || point $AWAY
    sleep 1.5
    shot "$RETRY_SHOT"
  }
  retry click_and_shoot "$@"
}

# count image x y w h test: pixels of $OUT/image.png in the box for which the fx test holds.
count() {
  convert "$OUT/$1.png" -crop "$4x$5+$2+$3" +repage -fx "$6" -format '%[fx:int(mean*w*h+0.5)]' info:
}
# light image x y w h percent: pixels in the box whose grey is above the percentage.
light() {
  convert "$OUT/$1.png" -crop "$4x$5+$2+$3" +repage -colorspace gray -threshold "$6%" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
white() { count "$@" 'r>0.8 && g>0.8 && b>0.8 ? 1 : 0'; }
# The buttons' cyan frame; button: in the box of a button at (x, y).
cyan() { count "$@" 'r<0.45 && g>0.65 && b>0.65 ? 1 : 0'; }
button() { cyan "$1" "$2" "$3" 140 42; }
# The tutorial's instruction panel's dark blue.
navy() { count "$@" 'b>0.04 && b>r+0.03 && b>g+0.02 && r<0.3 ? 1 : 0'; }
# The titles' magenta; title: in the box of the menu's big title.
magenta() { count "$@" 'r>0.7 && b>0.7 && g<0.5 ? 1 : 0'; }
title() { magenta "$1" 150 40 500 120; }
# The settings screens, told apart in the last screenshot: their small title, and the keys
# screen's help text, which is white where the sky's bright clouds drift through coloured.
small_title() { [ "$(magenta now 560 40 100 80)" -lt 50 ] && [ "$(magenta now 265 20 270 70)" -gt 100 ]; }
keys_help() { [ "$(white now 160 172 90 16)" -gt 80 ]; }
setup_screen() { small_title && ! keys_help; }
keys_screen() { small_title && keys_help; }
expect_more() { [ "$2" -gt "$3" ] || fail "$1 ($2, wanted more than $3)"; }
expect_less() { [ "$2" -lt "$3" ] || fail "$1 ($2, wanted less than $3)"; }

# grab_window title: the window's screenshot as $OUT/shot.png and as raw bytes in $OUT/shot.rgb, its
# size in SIZE ("w h").
grab_window() {
  import -window "$(xdotool search --name "^$1$" | head -1)" "$OUT/shot.png"
  convert "$OUT/shot.png" -depth 8 "rgb:$OUT/shot.rgb"
  SIZE=$(identify -format '%w %h' "$OUT/shot.png")
}

# shoot_scene variable suite title: a scene test of test_platform, told $OUT in the variable, draws,
# writes $OUT/ready and waits for $OUT/done; its window is grabbed.
shoot_scene() {
  trap 'touch "$OUT/done"; wait "$PID" || true' EXIT
  launch env "$1=$OUT" "$PB_BIN_DIR/../tests/test_platform" --gtest_filter="$2.*"
  wait_for 11 "scene never came up" test -f "$OUT/ready"
  sleep 0.3
  grab_window "$3"
}

# The window probe (tests/harness) reports what its window receives, a line each, in $LOG:
# start_probe width height mode [address of the one request it makes].
start_probe() {
  local probe="$PB_BIN_DIR/../tests/window_probe"
  [ -x "$probe" ] || fail "missing $probe (build the tests/harness targets)"
  launch "$probe" "$1" "$2" "$3" 30 "${@:4}"
  find_window "window probe"
  wait_for_line "^size " 10
}
# wait_for_line regex seconds
wait_for_line() { wait_for "$2" "no line matching '$1'" grep -qE "$1" "$LOG"; }
# taken_once: the probe, which lingers after a close, reported exactly one.
taken_once() {
  local closes
  closes=$(grep -c "^terminate$" "$LOG") || fail "the probe did not report the close request"
  [ "$closes" -eq 1 ] || fail "one close taken as $closes"
}
close_probe() {
  close_program
  taken_once
}
