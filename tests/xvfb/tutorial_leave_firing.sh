# The real program: the tutorial is left by Esc and Q with the fire button (the left mouse button)
# held over where the play screen's Start stands. The play screen must stay while the button is
# still held and once it is let go; a click on Start made afterwards starts a game, the one game
# PB3D.dtb then holds. Every click acts the first time: there is no retry.
source "$(dirname "$0")/game_common.bash"
make_run_folder
windowed_start

# Each test takes its own screenshot, so that wait_for sees the screen as it is now.
bright() { light "$@" 80; }
main_screen() { shot now && [ "$(title now)" -gt 500 ] && [ "$(button now 330 410)" -gt 150 ]; }
play_screen() { shot now && [ "$(title now)" -gt 500 ] && [ "$(button now 330 550)" -gt 150 ]; }
in_tutorial() { shot now && [ "$(title now)" -lt 50 ] && [ "$(navy now 20 440 760 150)" -gt 40000 ]; }
tutorial_paused() { shot now && [ "$(white now 300 270 200 60)" -gt 300 ]; }
# The arena's border down the left, with no instruction panel: a game, not the tutorial.
in_game() {
  shot now && [ "$(title now)" -lt 50 ] && [ "$(bright now 0 100 30 400)" -gt 300 ] &&
    [ "$(navy now 20 440 760 150)" -lt 5000 ]
}

point 400 221
sleep 4
wait_for 10 "the main screen did not come up" main_screen
click 400 221
wait_for 3 "Play did not lead to the play screen" play_screen
click 400 501
wait_for 3 "Tutorial did not start the tutorial" in_tutorial

# Firing at where Start stands on the play screen, the player pauses and quits.
point 400 221
hold mouse 1
sleep 1
press_key Escape
wait_for 3 "Esc did not pause the tutorial" tutorial_paused
press_key q
# The menu draws its first frame before a click in it would start a game.
left_tutorial() { play_screen || in_game; }
wait_for 3 "Q did not leave the tutorial" left_tutorial
stays 2 "a game started while the fire button held from the tutorial was still down" play_screen
let_go mouse 1
stays 1 "a game started when the fire button held from the tutorial was let go" play_screen

# A fresh click on Start acts at once.
sleep 0.2
press_button 1
wait_for 3 "a click on Start after the tutorial did not start a game" in_game

close_program
games=$(sqlite3 "$RUN/PB3D.dtb" "SELECT count(*) FROM scores") || fail "cannot read the score history"
[ "$games" -eq 1 ] || fail "the score history holds $games games, wanted the one started by the click"
echo "PASS"
