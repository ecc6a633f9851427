# A window of the asked size opens, shows what is drawn, receives keys, typed text and clicks, and
# reports a close request.
source "$(dirname "$0")/game_common.bash"

start_probe 640 480 7
grep -q "^size 640 480 gl 1$" "$LOG" || fail "expected a 640x480 window with a GL context"
xdotool getwindowgeometry "$WID" | grep -q "Geometry: 640x480" || fail "X window is not 640x480"

# The window's pixels are the probe's clear colour (0.2, 0.4, 0.6).
sleep 0.3
import -window "$WID" "$OUT/window.png"
pixel=$(convert "$OUT/window.png" -format '%[pixel:p{320,240}]' info:)
[ "$pixel" = "srgb(51,102,153)" ] || fail "centre pixel is $pixel"

xdotool mousemove --window "$WID" 100 80
xdotool windowfocus "$WID" || true
sleep 0.2

# xdotool key name -> expected virtual-key code
declare -A keys=([q]=81 [Escape]=27 [space]=32 [Return]=13 [Left]=37 [Down]=40 [F1]=112 [minus]=189
  [bracketleft]=219 [KP_1]=97 [Shift_L]=160 [Control_R]=163 [9]=57)
for k in "${!keys[@]}"; do
  press_key "$k"
  wait_for_line "^key ${keys[$k]} 1$" 5
done
grep -q "^key 16 1$" "$LOG" || fail "left Shift did not also hit code 16"
grep -q "^key 17 1$" "$LOG" || fail "right Control did not also hit code 17"

xdotool type --delay 120 "Hi"
wait_for_line "^char 72$" 5
wait_for_line "^char 105$" 5

press_button 1
wait_for_line "^click 1 100 80$" 5
xdotool mousemove --window "$WID" 300 200
sleep 0.2
press_button 3
wait_for_line "^click 2 300 200$" 5
press_button 2
wait_for_line "^click 3 300 200$" 5

close_probe
echo "PASS"
