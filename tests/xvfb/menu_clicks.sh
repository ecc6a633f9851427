# Every click on a menu button acts the first time: Scores and Back are clicked in turns as a player
# clicks (the pointer moved onto the button first, the button held 120 ms), with no retry, and each
# must change the screen. PB_CLICKS sets how many clicks (100 unless told).
source "$(dirname "$0")/game_common.bash"
make_run_folder
windowed_start
clicks=${PB_CLICKS:-100}

# The main screen shows the big title; the scores screen shows none. Only the box that `title`
# counts in is taken from the screen: a whole screenshot each poll makes the test take twice as long.
title_shown() {
  import -window root -crop "500x120+$((WX + 150))+$((WY + 40))" +repage "$OUT/title.png"
  [ "$(magenta title 0 0 500 120)" -gt 300 ]
}
title_gone() { ! title_shown; }

point 770 300
sleep 4
wait_for 10 "the main screen did not come up" title_shown
for i in $(seq 1 "$clicks"); do
  if [ $((i % 2)) -eq 1 ]; then
    x=400 y=291 name=Scores change=title_gone
  else
    x=400 y=571 name=Back change=title_shown
  fi
  point "$x" "$y"
  sleep 0.1
  press_button 1 0.12
  wait_for 3 "click $i of $clicks ($name) did nothing" "$change"
done

close_program
echo "PASS ($clicks clicks)"
