#!/usr/bin/env bash
# Pictures of the same seeded fight frame and wave-end frame from two trees, and their mean
# difference outside the rings (per channel, in 255ths; the mask is the union of both trees').
#   bench/shots.sh BASE_SOURCE BASE_BUILD NEW_SOURCE NEW_BUILD [OUT_DIR]
# bench/frame_shot.cpp is compiled against each tree's headers and libraries.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${5:-$(mktemp -d)}
mkdir -p "$out"

source "$here/two_trees.bash"
trap 'kill "$xpid" 2>/dev/null || true' EXIT
start_xvfb "$out"

shoot() {  # side source build
  local side=$1
  # Run from a bench folder beside the build's assets, as the benchmarks are.
  mkdir -p "$out/$side/bench"
  ln -sfn "$(realpath "$3")/bin" "$out/$side/bin"
  local exe="$out/$side/bench/frame_shot"
  compile_against frame_shot "$2" "$3" "$exe"
  "$exe" fight "$out/$side/fight.ppm" "$out/$side/fight_mask.pgm"
  "$exe" waveend "$out/$side/waveend.ppm" "$out/$side/waveend_mask.pgm"
}
shoot base "$1" "$2"
shoot new "$3" "$4"

python3 - "$out" <<'PY'
import sys
out = sys.argv[1]

def read(path):
    data = open(path, 'rb').read()
    parts, pos = [], 0
    while len(parts) < 4:  # magic, width, height, maximum
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        parts.append(data[pos:end])
        pos = end
    return int(parts[1]), int(parts[2]), data[pos + 1:]

for frame in ("fight", "waveend"):
    w, h, a = read(f"{out}/base/{frame}.ppm")
    _, _, b = read(f"{out}/new/{frame}.ppm")
    _, _, ma = read(f"{out}/base/{frame}_mask.pgm")
    _, _, mb = read(f"{out}/new/{frame}_mask.pgm")
    total = count = worst = differing = 0
    for p in range(w * h):
        if ma[p] or mb[p]:
            continue
        count += 1
        d = [abs(a[3 * p + c] - b[3 * p + c]) for c in range(3)]
        total += sum(d)
        worst = max(worst, max(d))
        differing += any(d)
    print(f"{frame}: mean difference outside the rings {total / (3 * count):.4f}/255 over {count} pixels "
          f"({100 * (w * h - count) / (w * h):.1f}% masked), {differing} pixels differ, largest {worst}/255")
print(f"pictures in {out}")
PY
