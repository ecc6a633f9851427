# The real program: Tutorial on the play screen starts the tutorial, which shows stage 1 in the
# upper arena with the instruction panel below; Esc pauses it and Q returns to the play screen.
# Every screen is checked in a screenshot.
source "$(dirname "$0")/game_common.bash"
make_run_folder
windowed_start

point 400 221
sleep 5
on_play() { [ "$(button play 330 550)" -gt 150 ]; }
click_until 400 221 play on_play || fail "Play did not lead to the play screen"
expect_more "play: no Tutorial button" "$(button play 330 480)" 150

# Tutorial: the menu goes, stage 1 begins with "How To Play!" in the panel.
in_tutorial() { [ "$(title stage1)" -lt 50 ]; }
click_until 400 501 stage1 in_tutorial || fail "Tutorial did not start the tutorial"
point 400 200
sleep 0.5
shot stage1
expect_less "stage 1: the menu title is still shown" "$(title stage1)" 50
expect_less "stage 1: the play screen's Back button is still shown" "$(button stage1 330 550)" 40
expect_more "stage 1: no instruction panel" "$(navy stage1 20 440 760 150)" 40000
expect_more "stage 1: no \"How To Play!\" in the panel" "$(white stage1 300 435 200 30)" 60
expect_less "stage 1: text in the panel's empty lower part" "$(white stage1 20 480 760 90)" 20
expect_more "stage 1: no \"Stage: 1\" at the top" "$(white stage1 350 0 100 22)" 15
expect_more "stage 1: no \"LIVES: 3\"" "$(white stage1 695 0 100 22)" 15
expect_more "stage 1: no arena border above the panel" "$(count stage1 0 100 20 300 'g>0.5 || b>0.5 ? 1 : 0')" 30

# Later in stage 1 the movement lesson fills three lines of the panel.
sleep 3.2
shot lesson
expect_more "stage 1: no lesson line at y 490" "$(white lesson 60 480 680 22)" 100
expect_more "stage 1: no lesson line at y 520" "$(white lesson 60 510 680 22)" 100

# Esc pauses over the panel; Q leaves the tutorial for the play screen.
press_key Escape
sleep 0.5
shot paused
expect_more "pause: no \"Paused\"" "$(white paused 300 270 200 60)" 300
expect_more "pause: the panel does not show through the cover" "$(navy paused 20 440 760 150)" 5000
expect_more "pause: no \"Press Q to quit\"" "$(white paused 330 465 140 22)" 60
press_key q
sleep 1.5
shot back
expect_more "back: no title" "$(title back)" 500
expect_more "back: not on the play screen (no Back button)" "$(button back 330 550)" 150
expect_more "back: no Tutorial button" "$(button back 330 480)" 150

close_program
python3 - "$RUN/PB3D.dtb" <<'PY' || fail "the tutorial stored a game"
import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute("SELECT count(*) FROM scores").fetchone()[0]
assert rows == 0, rows
PY
echo "PASS"
