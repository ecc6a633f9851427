# SIGTERM, SIGINT and SIGHUP end the real program as a click on the window's close button does:
# exit code 0 with the settings saved. SIGTERM and SIGHUP at once during a game (as systemd ends a
# session) are one close, which stores the game as quit and adds its play time; SIGINT ends the keys
# screen's wait for a key, which keeps its binding; SIGHUP ends the intro, also twice at once as from
# a closing terminal; SIGINT again while the first is being honoured ends the program at once. Each
# start after the first finds what the one before saved.
source "$(dirname "$0")/game_common.bash"
make_run_folder
windowed_start

# signal_program name: the signal, then the program must end with 0.
signal_program() {
  kill -s "$1" "$PID" || fail "could not send SIG$1"
  await_exit "SIG$1"
}
query() {
  python3 -c 'import sqlite3, sys
print(*sqlite3.connect(sys.argv[1]).execute(sys.argv[2]).fetchone())' "$RUN/PB3D.dtb" "$1"
}
play_time() { query "SELECT hours * 3600 + minutes * 60 + seconds FROM setupData WHERE id=1"; }
dump() { python3 -c 'import sqlite3, sys; print("\n".join(sqlite3.connect(sys.argv[1]).iterdump()))' "$RUN/PB3D.dtb"; }

# A game on Normal, played a few seconds.
on_play() { [ "$(button play 330 550)" -gt 150 ]; }
in_game() { [ "$(title game)" -lt 50 ]; }
point 400 221
sleep 5
click_until 400 221 play on_play || fail "Play did not lead to the play screen"
click_until 400 221 game in_game || fail "Start did not start a game"
point 400 300
sleep 3
[ "$(query "SELECT count(*) FROM scores")" -eq 0 ] || fail "a game was stored before it ended"
{ kill -s TERM "$PID" && kill -s HUP "$PID"; } || fail "could not send SIGTERM and SIGHUP"
await_exit "SIGTERM and SIGHUP"
[ "$(query "SELECT count(*) FROM scores")" -eq 1 ] || fail "the game was not stored"
[ "$(query "SELECT level FROM scores")" -eq 1 ] || fail "the stored game is not on wave 1"
played=$(play_time)
[ "$played" -ge 3 ] || fail "play time of $played s saved, the game ran longer"

# The keys screen: the up box, clicked, waits for a key while no frame runs, so the screen stands
# still however the pointer moves.
to() {
  click "$1" "$2"
  point 780 20
  sleep 0.6
  shot now
}
to_setup() { to 400 361; }
to_keys() { to 400 221; }
click_up_box() {
  click 406 365
  sleep 0.3
}
frozen() {
  point 600 100
  sleep 0.4
  shot still1
  point 200 500
  sleep 0.4
  shot still2
  local diff
  diff=$(compare -metric AE "$OUT/still1.png" "$OUT/still2.png" null: 2>&1 || true)
  [ "${diff%% *}" = 0 ]
}
start_program
sleep 5
retry to_setup setup_screen || fail "the setup screen did not open"
retry to_keys keys_screen || fail "the keys screen did not open"
retry click_up_box frozen || fail "the keys screen does not wait for a key"
signal_program INT
[ "$(query "SELECT upkey FROM setupData WHERE id=1")" -eq 87 ] || fail "the up key changed without a key"
[ "$(play_time)" -eq "$played" ] || fail "the play time changed from $played to $(play_time)"

# The intro.
dump >"$OUT/before_intro.sql"
start_program
sleep 0.5
# A closing terminal: its hangup comes twice at once, and is one close.
{ kill -s HUP "$PID" && kill -s HUP "$PID"; } || fail "could not send SIGHUP twice"
await_exit "SIGHUP twice"
dump >"$OUT/after_intro.sql"
cmp -s "$OUT/before_intro.sql" "$OUT/after_intro.sql" || fail "the intro changed the database"

# Ctrl+C twice, the second while the first is still being honoured: stopped at once, with the
# signal's own exit status. SIGSTOP holds the program in the middle of closing, as a hang would, once
# the first has been taken from the process's pending signals (a stop taken first would merge the two).
taken() {
  local line
  while read -r line; do
    case $line in ShdPnd:*) (((0x${line##*[[:space:]]} >> ($(kill -l "$1") - 1) & 1) == 0)) && return 0 ;; esac
  done <"/proc/$PID/status"
  return 1
}
start_program
sleep 3
kill -s INT "$PID" || fail "could not send SIGINT"
end=$((SECONDS + 5))
until taken INT; do [ $SECONDS -lt $end ] || fail "SIGINT was never taken"; done
kill -s STOP "$PID" || fail "the program ended before it could be held"
sleep 0.4
{ kill -s INT "$PID" && kill -s CONT "$PID"; } || fail "could not send SIGINT again"
timeout 5 tail -s 0.1 --pid="$PID" -f /dev/null || fail "the program did not end after SIGINT twice"
rc=0
wait "$PID" || rc=$?
PID=""
[ "$rc" -eq $((128 + $(kill -l INT))) ] || fail "exit code $rc after SIGINT twice, not the signal's"
echo "PASS"
