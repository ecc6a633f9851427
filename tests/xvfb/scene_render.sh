#!/usr/bin/env bash
# Screenshot of the 3D scene kit on the real GL backend: a lit sphere, an additive sphere over an
# opaque cube, a mirrored cube, a half-transparent cube, the particle batch and a 2D quad on the
# left, a textured cube, a textured sphere turned inside out after its first frame; the same world
# in wireframe on the right, and a perspective view in its bottom-right corner. Checked at known
# pixels.
source "$(dirname "$0")/game_common.bash"
shoot_scene PB_SCENE_SHOT_OUT SceneScreenshot "scene render"

python3 - "$OUT/shot.rgb" $SIZE <<'PY'
import sys
path, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = open(path, 'rb').read()
assert (w, h) == (800, 600), (w, h)

def px(x, y):
    i = (y * w + x) * 3
    return tuple(data[i:i + 3])

fails = []
def check(name, x, y, test):
    c = px(x, y)
    if not test(*c):
        fails.append(f"{name} at ({x},{y}): {c}")

def near(want, tol=40):
    return lambda *c: all(abs(a - b) <= tol for a, b in zip(c, want))

black = near((0, 0, 0), 12)
# Left half: the normal frame.
check("lit sphere centre", 100, 100, lambda r, g, b: r > 220 and g < 60 and b < 60)
check("lit sphere rim is dimmer", 159, 100, lambda r, g, b: 60 < r < 200 and g < 40)
check("additive sphere alone", 270, 100, near((0, 0, 255)))
check("additive sphere over green", 345, 100, near((0, 255, 255)))
check("green cube alone", 375, 100, near((0, 255, 0)))
check("mirrored cube shows its lit front", 100, 300, lambda r, g, b: r > 220 and g < 60)
check("half-transparent white", 300, 300, near((128, 128, 128), 30))
check("hidden sphere draws nothing", 200, 200, black)
check("texture top-left", 185, 385, near((255, 0, 0)))
check("texture top-right", 215, 385, near((0, 255, 0)))
check("texture bottom-left", 185, 415, near((0, 0, 255)))
check("texture bottom-right", 215, 415, near((255, 255, 255)))
check("inside-out sphere, upper half", 100, 197, near((255, 0, 0)))
check("inside-out sphere, lower half", 100, 213, near((0, 0, 255)))
check("red particle", 80, 480, near((255, 0, 0)))
check("red and green particles add up", 115, 480, near((255, 255, 0)))
check("green particle", 150, 480, near((0, 255, 0)))
check("half-alpha particle", 100, 560, near((128, 128, 128), 30))
check("particle behind the cube is hidden", 300, 480, near((0, 0, 255)))
check("particle wider than the view", 200, 592, near((0, 0, 255)))
check("particle wider than the view, at its edge", 2, 592, near((0, 0, 255)))
check("background", 200, 20, black)
# Right half: wireframe. Faces are hollow, their edges drawn.
check("wireframe face is hollow", 525, 300, black)
check("wireframe half cube is hollow", 725, 290, black)
edge = [px(x, 300) for x in range(456, 465)]
if not any(r > 120 and g < 60 for r, g, b in edge):
    fails.append(f"no wireframe edge of the mirrored cube near x 460: {edge}")
lines = sum(1 for y in range(40, 160) for x in range(440, 560) if px(x, y)[0] > 100)
if not 50 < lines < 0.6 * 120 * 120:
    fails.append(f"wireframe sphere: {lines} lit pixels")
check("no particles in the wireframe view", 515, 480, black)
check("perspective sphere, lit front", 700, 525, lambda r, g, b: g > 220 and r < 40)
check("perspective sphere near its rim", 729, 525, lambda r, g, b: 60 < g and r < 40)
check("outside the perspective sphere", 740, 525, black)
check("2D quad over the whole window", 750, 575, near((255, 255, 255), 10))
check("left of the 2D quad", 715, 575, black)

if fails:
    print("\n".join(fails))
    sys.exit(1)
print("scene render ok")
PY
