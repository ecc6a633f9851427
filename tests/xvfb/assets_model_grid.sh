#!/usr/bin/env bash
# Every model the build wrote, drawn in a grid by assetview on the real GL backend: each one must
# light up a fair share of its own cell.
source "$(dirname "$0")/game_common.bash"
trap 'kill "$PID" 2>/dev/null || true; wait "$PID" 2>/dev/null || true' EXIT
launch "$PB_BIN_DIR/../tools/assetgen/assetview" "$PB_BIN_DIR" "$OUT/layout.txt" 60
wait_for 21 "assetview never came up" grep -q '^ready$' "$LOG"
sleep 0.3
grab_window assetview

python3 - "$OUT/shot.rgb" "$OUT/layout.txt" $SIZE <<'PY'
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
