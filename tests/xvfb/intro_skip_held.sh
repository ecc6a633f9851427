# The real program: the intro is skipped by holding the left mouse button over where the main
# screen's Exit stands, and held on until the main screen has shown. The program must keep running
# on the main screen, and a click on Scores made afterwards opens the Scores screen. Every click acts
# the first time: there is no retry.
source "$(dirname "$0")/game_common.bash"
make_run_folder
windowed_settings

# Each test takes its own screenshot, so that wait_for sees the screen as it is now.
main_screen() { shot now && [ "$(title now)" -gt 500 ] && [ "$(button now 330 410)" -gt 150 ]; }
scores_screen() { shot now && [ "$(title now)" -lt 50 ] && [ "$(button now 330 550)" -gt 150 ]; }
viewable() { xwininfo -id "$WID" | grep -q "Map State: IsViewable"; }

start_program
# The press must reach the window, so the pointer is moved in once the window is on the screen.
wait_for 10 "the window was never shown" viewable
window_800x600
point 400 501
sleep 0.1
# Held 1.5 s, as a player holding to skip does, and on into the main screen's frames.
hold mouse 1
sleep 1.5
wait_for 20 "the main screen did not come up while the button was held" main_screen
sleep 0.5
let_go mouse 1
stays 1 "the main screen did not stay once the button held from the intro was let go" main_screen

# A fresh click on Scores acts at once.
click 400 291
wait_for 3 "a click on Scores after the intro did not open the Scores screen" scores_screen

close_program
echo "PASS"
