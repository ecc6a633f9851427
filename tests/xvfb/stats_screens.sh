# The real program's scores screen over a stored history, then its online screen with the world
# table of a score server on loopback; screenshots of both are checked for what they show.
set -euo pipefail
: "${PB_BIN_DIR:?}" "${PB_TEST_OUT:?}"
OUT="$PB_TEST_OUT/stats_screens"
RUN="$OUT/run"
rm -rf "$OUT"
mkdir -p "$RUN"
PID=""
SERVER=""
trap '[ -n "$PID" ] && kill "$PID" 2>/dev/null; [ -n "$SERVER" ] && kill "$SERVER" 2>/dev/null; true' EXIT
CLOSE_REQUEST="$PB_BIN_DIR/../tests/close_request"

fail() {
  echo "FAIL: $*"
  echo "--- program output"; cat "$OUT/program.log" || true
  echo "--- server log"; cat "$OUT/server.log" || true
  exit 1
}

cp "$PB_BIN_DIR/prismbolt" "$RUN/"
for asset in models images ach sfx blob.bmp; do
  [ -e "$PB_BIN_DIR/$asset" ] && ln -s "$PB_BIN_DIR/$asset" "$RUN/$asset"
done

# The score server: one page holding twelve entries, every request line logged. It ends itself.
python3 - "$OUT" >"$OUT/server.out" 2>&1 <<'PY' &
import http.server, sys, threading
out = sys.argv[1]
table = "".join("%d.[Player%d][%d]<br>" % (i, i, 90000 - 1000 * i) for i in range(1, 13))
class Page(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    def do_GET(self):
        with open(out + "/server.log", "a") as log:
            log.write(self.requestline + "\n")
        body = ("<html>\n" + table + "\n").encode()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Page)
with open(out + "/port.tmp", "w") as f:
    f.write(str(server.server_address[1]))
threading.Timer(150, server.shutdown).start()
server.serve_forever()
PY
SERVER=$!
for i in $(seq 1 100); do [ -s "$OUT/port.tmp" ] && break; sleep 0.05; done
[ -s "$OUT/port.tmp" ] || fail "the score server did not start"
PORT=$(cat "$OUT/port.tmp")
printf '# test server\nscoreHost = 127.0.0.1:%s\n' "$PORT" >"$RUN/PB3D.cfg"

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

# First start makes the database; then a window of 800 by 600, five stored games (1250 points in
# all: the rank "Ace!") and three unlocked achievements.
start
close_program
python3 - "$RUN/PB3D.dtb" <<'PY' || fail "cannot prepare the database"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE setupData SET screendepth=7, screenwidth=800, screenheight=600, "
           "achievements='11100000000000000000', hours=1, minutes=5, seconds=7")
for score, level, perfect in [(1200, 3, 300), (800, 2, 250), (5000, 9, 400), (300, 1, 200), (700, 2, 100)]:
    db.execute("INSERT INTO scores VALUES(null, ?, ?, DATETIME('now'), ?)", (score, level, perfect))
db.commit()
PY

start
sleep 1
eval "$(xdotool getwindowgeometry --shell "$WID")"
[ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq 600 ] || fail "window is ${WIDTH}x${HEIGHT}"
WX=$X
WY=$Y
point() { xdotool mousemove --sync $((WX + $1)) $((WY + $2)); }
click() {
  point "$1" "$2"
  sleep 0.15
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
}
shot() { import -window root -crop "800x600+$WX+$WY" +repage "$OUT/$1.png"; }
# count of pixels in the box (image x y w h) that pass an fx test
count() {
  convert "$OUT/$1.png" -crop "$4x$5+$2+$3" +repage -fx "$6" -format '%[fx:int(mean*w*h+0.5)]' info:
}
bright() { count "$@" 'r>0.8 && g>0.8 && b>0.8 ? 1 : 0'; }
red() { count "$@" 'r>0.7 && g<0.3 && b<0.3 ? 1 : 0'; }
# The menu flushes the mouse every 20th frame, which can swallow a click: try up to three times.
click_until() {
  local x=$1 y=$2 name=$3
  shift 3
  for attempt in 1 2 3; do
    click "$x" "$y"
    point 770 300
    sleep 1.5
    shot "$name"
    if "$@"; then return 0; fi
  done
  return 1
}
expect_more() { [ "$2" -gt "$3" ] || fail "$1 ($2, wanted more than $3)"; }
expect_less() { [ "$2" -lt "$3" ] || fail "$1 ($2, wanted less than $3)"; }

point 770 300
sleep 5
shot main
expect_less "main: red where the graph will stand" "$(red main 400 160 300 140)" 20

# Scores: the record's five lines, the red graph rising to 1250 points (y 175) and the rank under
# it, the icons; no text where the achievement names appear on hover.
on_scores() { [ "$(red scores 400 100 300 200)" -gt 100 ]; }
click_until 400 291 scores on_scores || fail "Scores did not lead to the scores screen (no graph)"
expect_more "scores: no record" "$(bright scores 100 100 250 95)" 400
expect_more "scores: no rank" "$(bright scores 100 200 200 25)" 60
expect_more "scores: the graph does not reach 1250 points" "$(red scores 600 168 45 15)" 10
expect_less "scores: graph above 1250 points" "$(red scores 400 100 300 65)" 5
expect_more "scores: no axes" "$(bright scores 398 100 4 200)" 200
expect_more "scores: no unlocked icons" "$(count scores 90 360 190 50 'r+g+b>0.6 ? 1 : 0')" 500
expect_less "scores: a hover name with the pointer away" "$(bright scores 200 490 400 40)" 30
[ ! -s "$OUT/server.log" ] || fail "the score server was asked before Online"

# Online: the title and twelve rows of rank and name at x 220 and score at x 460, nothing below.
on_online() { [ "$(red online 400 100 300 200)" -lt 20 ]; }
click_until 220 276 online on_online || fail "Online did not lead to the online screen"
grep -qx "GET /members/tamsin/PRISMBOLT.php HTTP/1.0" "$OUT/server.log" || fail "no fetch of the table"
[ "$(wc -l <"$OUT/server.log")" -eq 1 ] || fail "the table was fetched more than once"
expect_more "online: no title" "$(count online 250 15 300 35 'r>0.45 && r<0.75 && abs(r-g)<0.1 ? 1 : 0')" 100
for row in $(seq 0 11); do
  y=$((40 + 10 * row))
  expect_more "online: row $((row + 1)) has no name" "$(bright online 220 "$y" 80 10)" 30
  expect_more "online: row $((row + 1)) has no score" "$(bright online 460 "$y" 40 10)" 30
done
expect_less "online: rows past the twelfth" "$(bright online 220 170 300 120)" 100

# Back to the scores screen: nothing is fetched or read again.
click_until 400 571 back on_scores || fail "Back did not return to the scores screen"
[ "$(wc -l <"$OUT/server.log")" -eq 1 ] || fail "Back fetched the table again"

close_program
echo "PASS"
