# The real program's scores screen over a stored history, then its online screen with the world
# table of a score server on loopback; screenshots of both are checked for what they show.
source "$(dirname "$0")/game_common.bash"
make_run_folder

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
HELPERS+=($!)
wait_for 6 "the score server did not start" test -s "$OUT/port.tmp"
PORT=$(cat "$OUT/port.tmp")
printf '# test server\nscoreHost = 127.0.0.1:%s\n' "$PORT" >"$RUN/PB3D.cfg"

# First start makes the database; then a window of 800 by 600, five stored games (1250 points in
# all: the rank "Ace!") and three unlocked achievements.
first_start
python3 - "$RUN/PB3D.dtb" <<'PY' || fail "cannot prepare the database"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE setupData SET screendepth=7, screenwidth=800, screenheight=600, "
           "achievements='11100000000000000000', hours=1, minutes=5, seconds=7")
for score, level, perfect in [(1200, 3, 300), (800, 2, 250), (5000, 9, 400), (300, 1, 200), (700, 2, 100)]:
    db.execute("INSERT INTO scores VALUES(null, ?, ?, DATETIME('now'), ?)", (score, level, perfect))
db.commit()
PY

open_window
red() { count "$@" 'r>0.7 && g<0.3 && b<0.3 ? 1 : 0'; }
# After each click the pointer rests at the right, clear of the buttons.
AWAY="770 300"

point 770 300
sleep 5
shot main
expect_less "main: red where the graph will stand" "$(red main 400 160 300 140)" 20

# Scores: the record's five lines, the red graph rising to 1250 points (y 175) and the rank under
# it, the icons; no text where the achievement names appear on hover.
on_scores() { [ "$(red scores 400 160 300 140)" -gt 100 ]; }
click_until 400 291 scores on_scores || fail "Scores did not lead to the scores screen (no graph)"
expect_more "scores: no record" "$(white scores 100 100 250 95)" 400
expect_more "scores: no rank" "$(white scores 100 200 200 25)" 60
expect_more "scores: the graph does not reach 1250 points" "$(red scores 600 168 45 15)" 10
expect_less "scores: graph above 1250 points" "$(red scores 400 100 300 65)" 5
expect_more "scores: no axes" "$(white scores 398 100 4 200)" 200
expect_more "scores: no unlocked icons" "$(count scores 90 360 190 50 'r+g+b>0.6 ? 1 : 0')" 500
expect_less "scores: a hover name with the pointer away" "$(white scores 200 490 400 40)" 30
[ ! -s "$OUT/server.log" ] || fail "the score server was asked before Online"

# Online: the title and twelve rows of rank and name at x 220 and score at x 460, nothing below.
on_online() { [ "$(red online 400 100 300 200)" -lt 20 ]; }
click_until 220 276 online on_online || fail "Online did not lead to the online screen"
grep -qx "GET /members/tamsin/PRISMBOLT.php HTTP/1.0" "$OUT/server.log" || fail "no fetch of the table"
[ "$(wc -l <"$OUT/server.log")" -eq 1 ] || fail "the table was fetched more than once"
expect_more "online: no title" "$(count online 250 15 300 35 'r>0.45 && r<0.75 && abs(r-g)<0.1 ? 1 : 0')" 100
for row in $(seq 0 11); do
  y=$((40 + 10 * row))
  expect_more "online: row $((row + 1)) has no name" "$(white online 220 "$y" 80 10)" 30
  expect_more "online: row $((row + 1)) has no score" "$(white online 460 "$y" 40 10)" 30
done
# Only the two text columns: the sky between them drifts, and its bright clouds pass there.
expect_less "online: names past the twelfth row" "$(white online 220 170 80 120)" 30
expect_less "online: scores past the twelfth row" "$(white online 460 170 40 120)" 30

# Back to the scores screen: nothing is fetched or read again.
click_until 400 571 back on_scores || fail "Back did not return to the scores screen"
[ "$(wc -l <"$OUT/server.log")" -eq 1 ] || fail "Back fetched the table again"

close_program
echo "PASS"
