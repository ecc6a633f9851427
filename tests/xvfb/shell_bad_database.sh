# A PB3D.dtb that is not a database stops the program before the display opens, with a message
# naming the file and a non-zero exit code.
source "$(dirname "$0")/game_common.bash"
cp "$PB_BIN_DIR/prismbolt" "$OUT/"
head -c 4096 /dev/zero | tr '\0' 'x' >"$OUT/PB3D.dtb"
cp "$OUT/PB3D.dtb" "$OUT/before.dtb"
rc=0
ALSOFT_DRIVERS=null timeout -s KILL 20 "$OUT/prismbolt" >"$LOG" 2>&1 || rc=$?
[ "$rc" -ne 0 ] && [ "$rc" -ne 137 ] || fail "exit code $rc"
grep -q "PB3D.dtb" "$LOG" || fail "the message does not name PB3D.dtb"
cmp -s "$OUT/PB3D.dtb" "$OUT/before.dtb" || fail "the file was changed"
echo "PASS"
