# The real program from the intro through the menu to a game on Normal, lost by waiting, then the
# game-over and ranking-points screens and back to the play screen; the game's row must be in
# PB3D.dtb. A screenshot of every screen is checked for what that screen shows.
source "$(dirname "$0")/game_common.bash"
make_run_folder
windowed_start

bright() { light "$@" 80; }
# Strongly red pixels in the whole image.
red() { count "$1" 0 0 800 600 'r>0.7 && g<0.35 && b<0.35 ? 1 : 0'; }
# poll seconds name test...: screenshots until the test holds on one, which is kept as name.
poll() {
  local deadline=$((SECONDS + $1)) name=$2
  shift 2
  while [ $SECONDS -lt $deadline ]; do
    kill -0 "$PID" 2>/dev/null || fail "the program ended during the game"
    shot probe
    if "$@"; then
      cp "$OUT/probe.png" "$OUT/$name.png"
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# Intro (201 frames), then the main menu with its buttons faded in.
point 400 221
sleep 5
shot main
expect_more "main: no title" "$(title main)" 500
expect_more "main: no Credits button" "$(button main 330 410)" 150
expect_less "main: something where Back of the play screen stands" "$(button main 330 550)" 40

# Play: Start, Continue, the difficulty "Normal", Tutorial and Back.
on_play() { [ "$(button play 330 550)" -gt 150 ]; }
click_until 400 221 play on_play || fail "Play did not lead to the play screen"
expect_more "play: no Back button" "$(button play 330 550)" 150
expect_less "play: the main screen's Credits button is still there" "$(button play 330 410)" 40
expect_more "play: no difficulty name" "$(bright play 360 352 80 26)" 20

# Start a game on Normal and wait for it to be lost.
in_game() { [ "$(title game)" -lt 50 ]; }
click_until 400 221 game in_game || fail "Start did not start a game"
point 400 300
sleep 2
shot game
expect_less "game: the menu title is still shown" "$(title game)" 50
expect_more "game: no arena border on the left" "$(bright game 0 100 30 400)" 300

# Big white text over red bursts, with the arena and its border gone.
gameover() {
  [ "$(bright probe 0 100 30 400)" -lt 30 ] && [ "$(bright probe 200 250 400 100)" -gt 1500 ] &&
    [ "$(red probe)" -gt 50 ]
}
poll 150 gameover gameover || fail "no game-over screen (\"Game Over\" over red bursts) within the time allowed"

# Name entry: white texts on black. Characters go in one a frame, so type slowly.
name_entry() { [ "$(bright probe 250 185 300 30)" -gt 200 ] && [ "$(red probe)" -lt 10 ]; }
poll 20 name name_entry || fail "no name-entry screen after the game-over screen"
xdotool type --delay 200 "Tess"
sleep 0.3
press_key Return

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
left_ranking() { [ "$(title back)" -gt 500 ]; }
click_until 400 521 back left_ranking || fail "Done did not leave the ranking-points screen"
expect_more "back: no title" "$(title back)" 500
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
