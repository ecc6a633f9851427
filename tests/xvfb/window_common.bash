# Sourced by the window_*.sh tests: starts the window probe and reads what it reports.
set -euo pipefail
: "${PB_BIN_DIR:?}" "${PB_TEST_OUT:?}"
PROBE="$PB_BIN_DIR/../tests/window_probe"
CLOSE_REQUEST="$PB_BIN_DIR/../tests/close_request"
for tool in "$PROBE" "$CLOSE_REQUEST"; do
  [ -x "$tool" ] || { echo "missing $tool (build the tests/harness targets)"; exit 1; }
done
OUT="$PB_TEST_OUT/$(basename "$0" .sh)"
mkdir -p "$OUT"
LOG="$OUT/probe.log"
PROBE_PID=""
trap '[ -n "$PROBE_PID" ] && kill "$PROBE_PID" 2>/dev/null || true' EXIT

fail() {
  echo "FAIL: $*"
  echo "--- probe log"; cat "$LOG" || true
  exit 1
}

# start_probe width height mode: runs the probe and waits for its window.
start_probe() {
  "$PROBE" "$1" "$2" "$3" 30 >"$LOG" 2>&1 &
  PROBE_PID=$!
  WID=$(timeout 20 xdotool search --sync --name "^window probe$" | head -1) || fail "no window appeared"
  wait_for_line "^size " 10
}

# wait_for_line regex seconds
wait_for_line() {
  local end=$((SECONDS + $2))
  until grep -qE "$1" "$LOG"; do
    [ $SECONDS -lt $end ] || fail "no line matching '$1'"
    sleep 0.05
  done
}

# Press, wait, release: a press shorter than a frame could fall between two polls.
press_key() {
  xdotool keydown "$1"
  sleep 0.1
  xdotool keyup "$1"
}

click() {
  xdotool mousedown "$1"
  sleep 0.1
  xdotool mouseup "$1"
}

# close_and_wait: sends a close request and expects the probe to report it and exit 0.
close_and_wait() {
  "$CLOSE_REQUEST" "$WID" || fail "could not send the close request"
  wait_for_line "^terminate$" 10
  local rc=0
  wait "$PROBE_PID" || rc=$?
  PROBE_PID=""
  [ "$rc" -eq 0 ] || fail "probe exited with $rc"
}
