# A PB3D.dtb that is not a database stops the program before the display opens, with a message
# naming the file and a non-zero exit code.
set -euo pipefail
: "${PB_BIN_DIR:?}" "${PB_TEST_OUT:?}"
OUT="$PB_TEST_OUT/shell_bad_database"
rm -rf "$OUT"
mkdir -p "$OUT"
cp "$PB_BIN_DIR/prismbolt" "$OUT/"
head -c 4096 /dev/zero | tr '\0' 'x' >"$OUT/PB3D.dtb"
cp "$OUT/PB3D.dtb" "$OUT/before.dtb"
rc=0
ALSOFT_DRIVERS=null timeout 20 "$OUT/prismbolt" >"$OUT/program.log" 2>&1 || rc=$?
cat "$OUT/program.log"
[ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || { echo "FAIL: exit code $rc"; exit 1; }
grep -q "PB3D.dtb" "$OUT/program.log" || { echo "FAIL: the message does not name PB3D.dtb"; exit 1; }
cmp -s "$OUT/PB3D.dtb" "$OUT/before.dtb" || { echo "FAIL: the file was changed"; exit 1; }
echo "PASS"
