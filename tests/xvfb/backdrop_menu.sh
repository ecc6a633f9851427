# The menu's backdrop and mouse trail in the real program. The sky texture is swapped for a black
# one in the private run folder, so the light left behind the menu is the blob field's (the stars
# are small enough for a median filter to remove). Checked: the field glows, and with the pointer
# away from the centre it slides, so two moments show it in different places; a pointer sweeping
# along an empty row drags a thin white line that brightens toward the pointer.
source "$(dirname "$0")/game_common.bash"
make_run_folder
rm "$RUN/images"
mkdir "$RUN/images"
for f in "$PB_BIN_DIR"/images/*; do ln -s "$f" "$RUN/images/"; done
rm "$RUN/images/spacesky1.bmp"
convert -size 64x32 xc:black -type TrueColor "BMP3:$RUN/images/spacesky1.bmp"

windowed_start

# An 800 by 600 window: one pixel a unit. The intro, then a few seconds with
# the pointer at the centre, where the field stands still and the blobs gather on its currents.
point 400 300
sleep 9
kill -0 "$PID" 2>/dev/null || fail "the program ended"


# Glow map: the frame scaled to a quarter, a median that removes stars and text strokes, the
# darkest channel (white light raises all three), with the title's whole band, the buttons and the
# cursor blacked out. Written as 200 by 150 grey bytes.
glow() {
  convert "$OUT/$1.png" -crop 800x600+0+0 +repage -scale 200x150! -statistic median 5x5 \
    -separate -evaluate-sequence min -fill black \
    -draw "rectangle 0,0 200,45" -draw "rectangle 80,45 120,135" \
    -draw "rectangle $(($2 / 4 - 10)),$(($3 / 4 - 10)) $(($2 / 4 + 10)),$(($3 / 4 + 10))" \
    -depth 8 "gray:$OUT/$1.glow"
}

# With the pointer far left the origin slides by about 5.7 units a frame along x.
point 60 300
sleep 0.5
for i in $(seq 12); do
  shot "slide$i"
  glow "slide$i" 60 300
  sleep 0.3
done

python3 - "$OUT" <<'PY' || fail "the backdrop does not show or does not move"
import sys
out = sys.argv[1]
LEVEL = 8  # blob light, in 0..255 levels of the darkest channel (0 with no blobs)
maps = []
for i in range(1, 13):
    data = open(f"{out}/slide{i}.glow", "rb").read()
    maps.append({k for k, v in enumerate(data) if v >= LEVEL})
sizes = [len(m) for m in maps]
print("glow cells (of 30000):", sizes)
lit = [m for m in maps if len(m) >= 100]
assert len(lit) >= 2, f"the field glows in {len(lit)} of {len(maps)} frames"
# Two lit moments share little: the currents have moved on. The field's glow is faint and comes
# and goes, so any two lit moments are compared, not only neighbours.
pairs = [(a, b) for i, a in enumerate(lit) for b in lit[i + 1:]]
ious = [len(a & b) / len(a | b) for a, b in pairs]
print("overlap of two moments:", [round(x, 2) for x in ious])
assert min(ious) < 0.35, "the glow stayed where it was while the field should slide"
PY

# The trail: the pointer sweeps to and fro along an empty row under the buttons; a frame taken on
# the way must show a thin line from the cursor, fading toward its tail. A frame can stall while a
# screenshot is taken (one long bright segment), so a few frames are tried.
point 40 560
sleep 0.5
(while :; do
  for x in $(seq 40 6 760) $(seq 760 -6 40); do xdotool mousemove $((WX + x)) $((WY + 560)); sleep 0.02; done
done) &
MOVER=$!
HELPERS=("$MOVER")
sleep 1
found=0
for k in 1 2 3 4; do
  shot "trail$k"
  convert "$OUT/trail$k.png" -crop 800x600+0+0 +repage -separate -evaluate-sequence min -depth 8 \
    "gray:$OUT/trail$k.gray"
  if python3 - "$OUT/trail$k.gray" <<'PY'; then found=1; break; fi
import sys
W = 800
img = open(sys.argv[1], "rb").read()
row = lambda y: img[y * W:(y + 1) * W]
# The line is two pixels wide around row 560: the brightest of rows 558..562 per column, where the
# rows 20 pixels off stay dark (no blob glow there).
above, below = row(540), row(580)
line = [max(row(y)[x] for y in range(558, 563)) if above[x] < 40 and below[x] < 40 else 0 for x in range(W)]
# The cursor is a round glow, taller than the line.
cursor = [x for x in range(W) if row(557)[x] >= 40 and row(562)[x] >= 40 and line[x] >= 150]
if not cursor:
    print("no cursor on the row")
    sys.exit(1)
c0, c1 = min(cursor), max(cursor)

def stretch(x, step):
    # Columns lit from x on, gaps of up to four columns bridged.
    out, gap = [], 0
    while 0 <= x < W and gap <= 4:
        if line[x] >= 20:
            out.append(x)
            gap = 0
        else:
            gap += 1
        x += step
    return out

left, right = stretch(c0 - 3, -1), stretch(c1 + 3, 1)
trail = left if len(left) >= len(right) else right
if len(trail) < 40:
    print("cursor at", c0, "to", c1, "trail only", len(trail), "columns")
    sys.exit(1)
third = len(trail) // 3
near = sum(line[x] for x in trail[:third]) / third
far = sum(line[x] for x in trail[-third:]) / third
print(f"cursor at {c0}..{c1}, trail of {len(trail)} columns, near third {near:.0f}, far third {far:.0f}")
sys.exit(0 if near >= far + 40 else 1)
PY
done
kill "$MOVER" 2>/dev/null || true
wait "$MOVER" 2>/dev/null || true
HELPERS=()
[ "$found" -eq 1 ] || fail "no fading trail behind the moving pointer"

point 400 300
close_program
echo "PASS"
