#!/usr/bin/env bash
# Screenshot of 2D drawing on the real GL backend: text at sizes 20 and 40, a rotated, scaled,
# additive image, a masked BMP and the shapes, checked at known pixels.
source "$(dirname "$0")/game_common.bash"
shoot_scene PB_DRAW2D_SCENE_OUT Draw2dScene "draw2d scene"

python3 - "$OUT/shot.rgb" $SIZE <<'PY'
import sys
path, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = open(path, 'rb').read()
assert (w, h) == (640, 480), (w, h)

def px(x, y):
    i = (y * w + x) * 3
    return tuple(data[i:i + 3])

def near(c, want, tol=40):
    return all(abs(a - b) <= tol for a, b in zip(c, want))

def ink_rows(x0, y0, x1, y1):
    rows = [y for y in range(y0, y1) if any(sum(px(x, y)) > 384 for x in range(x0, x1))]
    cols = [x for x in range(x0, x1) if any(sum(px(x, y)) > 384 for y in range(y0, y1))]
    return (max(rows) - min(rows) + 1, max(cols) - min(cols) + 1) if rows else (0, 0)

fails = []
def check(name, x, y, want):
    c = px(x, y)
    if not near(c, want):
        fails.append(f"{name} at ({x},{y}): {c}, expected about {want}")

black, red, blue, magenta = (0, 0, 0), (200, 0, 0), (0, 0, 220), (200, 0, 220)
# Image 32x16 centred on (460, 120), scale (2, 3), turned 90: 48 wide, 64 high.
check("additive overlap", 450, 120, magenta)
check("overlap above the unrotated top", 450, 92, magenta)
check("image alone", 475, 120, blue)
check("rect alone", 410, 120, red)
check("rect above the image", 450, 84, red)
check("right of the rotated image", 488, 120, black)
# Masked BMP at (40, 200), scale 4: white square 56..88, black border masked to show green.
check("masked white", 72, 232, (255, 255, 255))
check("masked black shows green", 46, 206, (0, 160, 0))
check("masked black shows green", 100, 258, (0, 160, 0))
check("rect", 240, 320, (255, 255, 0))
check("oval centre", 360, 340, (0, 255, 255))
check("outside the oval's curve", 323, 303, black)
check("oval edge", 322, 340, (0, 255, 255))
check("line", 520, 300, (255, 255, 255))
check("below the line", 520, 306, black)
check("line end point", 600, 300, (255, 255, 255))

small = ink_rows(15, 15, 350, 55)
large = ink_rows(15, 58, 350, 120)
if not (12 <= small[0] <= 24 and 100 <= small[1] <= 160):
    fails.append(f"size 20 text ink {small}")
if not (1.7 <= large[0] / max(small[0], 1) <= 2.3 and 1.7 <= large[1] / max(small[1], 1) <= 2.3):
    fails.append(f"size 40 text ink {large} not twice {small}")
if ink_rows(15, 125, 300, 185) != (0, 0):
    fails.append("ink below the texts")

if fails:
    print("\n".join(fails))
    sys.exit(1)
print("draw2d scene ok")
PY
