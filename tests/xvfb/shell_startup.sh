# The real program on a fresh folder: it creates PB3D.dtb with its two tables and the default row,
# shows the intro with "Loading..." under the logo, and exits 0 on a close request. A second start
# reuses the file, and a close request in the menu ends the program with 0 too.
source "$(dirname "$0")/game_common.bash"
make_run_folder
start_program

[ -f "$RUN/PB3D.dtb" ] || fail "PB3D.dtb was not created"

# The intro lasts 201 frames; "Loading..." is drawn from the 101st, centred 400 units down.
# Bright pixels in a band around that line mean the text is there.
found=0
for i in $(seq 1 40); do
  sleep 0.15
  import -window root "$OUT/intro.png" 2>/dev/null || continue
  w=$(identify -format '%w' "$OUT/intro.png")
  h=$(identify -format '%h' "$OUT/intro.png")
  if [ "$(light intro $((w / 4)) $((400 * h / 600 - 20)) $((w / 2)) 40 70)" -gt 40 ]; then
    found=1
    cp "$OUT/intro.png" "$OUT/intro_loading.png"
    break
  fi
done
[ "$found" -eq 1 ] || fail "no \"Loading...\" text seen in the intro"
# Above and below the text the screen stays dark.
top=$(light intro_loading 0 0 "$w" 30 70)
[ "$top" -lt 10 ] || fail "the top of the intro screen is not dark ($top bright pixels)"

close_program 20

python3 - "$RUN/PB3D.dtb" <<'PY' || fail "PB3D.dtb does not hold the expected tables"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
tables = sorted(r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'"))
assert tables == ["scores", "setupData"], tables
row = db.execute("SELECT id, screenwidth, screenheight, screendepth, achievements FROM setupData").fetchall()
assert row == [(1, 800, 600, 1, "0" * 20)], row
PY
# Second start: Esc skips the intro into the menu, and a close request there ends the program.
cp "$RUN/PB3D.dtb" "$OUT/first.dtb"
start_program
xdotool windowfocus "$WID" 2>/dev/null || true
press_key Escape
sleep 3
kill -0 "$PID" 2>/dev/null || fail "the program ended before the close request"
close_program 20
python3 - "$OUT/first.dtb" "$RUN/PB3D.dtb" <<'PY' || fail "the second start changed the database"
import sqlite3, sys
dump = [list(sqlite3.connect(f).iterdump()) for f in sys.argv[1:]]
assert dump[0] == dump[1]
PY
echo "PASS"
