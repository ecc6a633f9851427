#!/usr/bin/env bash
# Every model the build wrote, drawn in a grid by assetview on the real GL backend: each one must
# light up a fair share of its own cell.
set -euo pipefail
view="$PB_BIN_DIR/../tools/assetgen/assetview"
out="$PB_TEST_OUT/assets_model_grid"
rm -rf "$out"
mkdir -p "$out"

"$view" "$PB_BIN_DIR" "$out/layout.txt" 60 >"$out/view.log" 2>&1 &
pid=$!
finish() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
trap finish EXIT

for _ in $(seq 200); do
  grep -q '^ready$' "$out/view.log" && break
  kill -0 "$pid" 2>/dev/null || { cat "$out/view.log"; exit 1; }
  sleep 0.1
done
grep -q '^ready$' "$out/view.log" || { echo "assetview never came up"; cat "$out/view.log"; exit 1; }
sleep 0.3
win=$(xdotool search --name '^assetview$' | head -1)
import -window "$win" "$out/shot.png"
convert "$out/shot.png" -depth 8 "rgb:$out/shot.rgb"
size=$(identify -format '%w %h' "$out/shot.png")

python3 - "$out/shot.rgb" "$out/layout.txt" $size <<'PY'
import sys
path, layout, w, h = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
data = open(path, 'rb').read()
cells = [line.split() for line in open(layout) if line.strip()]
assert len(cells) == 43, f"expected 43 models, found {len(cells)}"
failed = []
for name, x, y, cw, ch in cells:
    x, y, cw, ch = int(x), int(y), int(cw), int(ch)
    lit = 0
    for yy in range(y, min(y + ch, h)):
        row = yy * w * 3
        for xx in range(x, min(x + cw, w)):
            i = row + xx * 3
            if data[i] + data[i + 1] + data[i + 2] > 150:
                lit += 1
    share = lit / (cw * ch)
    if share < 0.01:
        failed.append(f"{name}: {share:.2%} of its cell lit")
if failed:
    print("\n".join(failed))
    sys.exit(1)
print(f"{len(cells)} models each light their cell")
PY
