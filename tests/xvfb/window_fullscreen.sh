# Full screen: a size the display offers switches to it; one it cannot take covers the desktop
# instead, never a 0 by 0 window.
source "$(dirname "$0")/game_common.bash"

read -r sw sh < <(xdotool getdisplaygeometry)

start_probe "$sw" "$sh" 1
grep -q "^size $sw $sh gl 1$" "$LOG" || fail "expected a ${sw}x${sh} full screen"
close_probe

start_probe 701 503 0
grep -q "^size $sw $sh gl 1$" "$LOG" || fail "expected the desktop size ${sw}x${sh} after the fallback"
sleep 0.3
geometry=$(xwininfo -id "$WID" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
[ "$geometry" = "${sw}x${sh}" ] || fail "X window is $geometry, not the desktop"
close_probe
echo "PASS"
