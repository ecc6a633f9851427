# Every click on a menu button acts the first time: Scores and Back are clicked in turns, the pointer
# moved onto the button first, with no retry, and each click must change the screen. First come
# clicks shorter than a frame, as a touchpad's tap or a remote desktop sends them (press and release
# at once, and held 10 ms, in turns), then clicks held 120 ms, as a player's hand makes them.
# PB_QUICK_CLICKS and PB_CLICKS set how many of each (60 and 100 unless told).
source "$(dirname "$0")/game_common.bash"
make_run_folder
windowed_start
quick=${PB_QUICK_CLICKS:-60}
held=${PB_CLICKS:-100}

# The main screen shows the big title; the scores screen shows none. Only the box that `title`
# counts in is taken from the screen: a whole screenshot each poll makes the test take twice as long.
title_shown() {
  import -window root -crop "500x120+$((WX + 150))+$((WY + 40))" +repage "$OUT/title.png"
  [ "$(magenta title 0 0 500 120)" -gt 300 ]
}
title_gone() { ! title_shown; }

# click_button how command...: clicks whichever of Scores and Back stands now with the command.
clicks=0
click_button() {
  local how=$1 x y name change
  shift
  clicks=$((clicks + 1))
  if [ $((clicks % 2)) -eq 1 ]; then
    x=400 y=291 name=Scores change=title_gone
  else
    x=400 y=571 name=Back change=title_shown
  fi
  point "$x" "$y"
  sleep 0.1
  "$@"
  wait_for 3 "click $clicks ($name, $how) did nothing" "$change"
}

point 770 300
sleep 4
wait_for 10 "the main screen did not come up" title_shown
for i in $(seq 1 "$quick"); do
  if [ $((i % 2)) -eq 1 ]; then
    click_button "pressed and let go at once" xdotool click 1
  else
    click_button "held 10 ms" press_button 1 0.01
  fi
done
for i in $(seq 1 "$held"); do
  click_button "held 120 ms" press_button 1 0.12
done

close_program
echo "PASS ($quick quick clicks, $held held clicks)"
