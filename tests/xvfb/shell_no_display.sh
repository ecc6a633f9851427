# Without any display the real program says that no window could be opened, naming DISPLAY, and
# ends at once with a non-zero code, leaving the database as it was. Only a run that chooses the
# null display explicitly goes on without a window; a close signal still ends it with 0.
source "$(dirname "$0")/game_common.bash"
make_run_folder
HEADLESS=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u PB_NULL_DISPLAY ALSOFT_DRIVERS=null)

launch "${HEADLESS[@]}" PB_NULL_DISPLAY=1 "$RUN/prismbolt"
sleep 3
kill -0 "$PID" 2>/dev/null || fail "the program on the null display ended by itself"
kill -s TERM "$PID"
await_exit "SIGTERM on the null display"
[ -f "$RUN/PB3D.dtb" ] || fail "PB3D.dtb was not created"
cp "$RUN/PB3D.dtb" "$OUT/before.dtb"

rc=0
"${HEADLESS[@]}" timeout -s KILL 20 "$RUN/prismbolt" >"$LOG" 2>&1 || rc=$?
[ "$rc" -ne 0 ] && [ "$rc" -ne 137 ] || fail "exit code $rc"
grep -qi "no window could be opened" "$LOG" || fail "no word of the missing window"
grep -q "DISPLAY" "$LOG" || fail "the message does not name DISPLAY"
cmp -s "$RUN/PB3D.dtb" "$OUT/before.dtb" || fail "the database changed"
echo "PASS"
