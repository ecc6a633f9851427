# While an HTTP request keeps the frame loop waiting, the window still answers: the window manager's
# ping is answered at once, a close of the window gives the request up within a second and is the
# close request, and keys and clicks made meanwhile are seen after the request, in the order made.
# Last, the real program: a close during its fetch of the world table from a server that never
# answers ends it at once.
source "$(dirname "$0")/game_common.bash"

# The score server that answers nothing: /hold4 closes the connection after 4 s, any other path
# holds it open. Each request's path is logged once it has been read. It ends itself.
python3 - "$OUT" >"$OUT/server.out" 2>&1 <<'PY' &
import socket, sys, threading, time
out = sys.argv[1]
listener = socket.create_server(("127.0.0.1", 0))
with open(out + "/port.tmp", "w") as f:
    f.write(str(listener.getsockname()[1]))
def serve(conn):
    request = b""
    while b"\r\n\r\n" not in request:
        chunk = conn.recv(4096)
        if not chunk:
            return
        request += chunk
    path = request.split(b" ")[1].decode()
    with open(out + "/server.log", "a") as log:
        log.write(path + "\n")
    time.sleep(4 if path == "/hold4" else 120)
    conn.close()
listener.settimeout(150)
while True:
    conn, _ = listener.accept()
    threading.Thread(target=serve, args=(conn,), daemon=True).start()
PY
HELPERS+=($!)
wait_for 6 "the score server did not start" test -s "$OUT/port.tmp"
PORT=$(cat "$OUT/port.tmp")
wm() { "$PB_BIN_DIR/../tests/wm_message" "$@"; }
# line_no regex: the number of the first line of $LOG that matches, empty when none does.
line_no() { grep -nE -m1 "$1" "$LOG" | cut -d: -f1; }
# still_open what: what was just made must have been made while the request was open.
still_open() { ! grep -q "^request end" "$LOG" || fail "$1 only after the request had ended"; }

# A request the server ends after 4 s: pinged, typed and clicked at meanwhile.
start_probe 640 480 7 "http::127.0.0.1:$PORT/hold4"
wait_for_line "^request start$" 10
xdotool mousemove --window "$WID" 100 80
sleep 0.5
answer=$(wm ping "$WID") || fail "the ping was not answered during the request"
still_open "the ping was answered"
expect_less "ms to answer the ping during the request" "${answer#answered }" 300
press_key q
still_open "the key was made"
press_button 1
still_open "the click was made"
wait_for_line "^request end failed$" 10
wait_for_line "^click 1 100 80$" 5
ended=$(line_no "^request end")
key=$(line_no "^key 81 1$")
clicked=$(line_no "^click 1 100 80$")
[ -n "$key" ] && [ "$key" -gt "$ended" ] || fail "the key made during the request was not seen after it"
[ "$clicked" -gt "$key" ] || fail "the click was seen before the key made before it"
grep -q "^terminate$" "$LOG" && fail "a close request that nobody made"
close_probe

# A request the server never ends, and the window's close 0.5 s into it.
start_probe 640 480 7 "http::127.0.0.1:$PORT/never"
wait_for_line "^request start$" 10
sleep 0.5
wm close "$WID" || fail "could not send the close request"
wait_for 1 "the request went on after the close" grep -q "^request end failed$" "$LOG"
await_exit "the close during a request" 2
taken_once

# The real program: Scores, then Online, whose fetch never ends; the window is closed 1.5 s into it.
make_run_folder
printf 'scoreHost = 127.0.0.1:%s\n' "$PORT" >"$RUN/PB3D.cfg"
first_start
python3 - "$RUN/PB3D.dtb" <<'PY' || fail "cannot prepare the database"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE setupData SET screendepth=7, screenwidth=800, screenheight=600")
for score in (1200, 800, 5000):
    db.execute("INSERT INTO scores VALUES(null, ?, 3, DATETIME('now'), 300)", (score,))
db.commit()
PY
open_window
point 770 300
sleep 5
on_scores() { [ "$(count scores 400 160 300 140 'r>0.7 && g<0.3 && b<0.3 ? 1 : 0')" -gt 100 ]; }
AWAY="770 300"
click_until 400 291 scores on_scores || fail "Scores did not lead to the scores screen (no graph)"
click 220 276
wait_for 10 "Online asked the server nothing" grep -qx "/members/tamsin/PRISMBOLT.php" "$OUT/server.log"
sleep 1.5
answer=$(wm ping "$WID") || fail "the program did not answer the ping during the request"
expect_less "ms for the program to answer the ping during the request" "${answer#answered }" 300
close_program 2
echo "PASS"
