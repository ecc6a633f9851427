#!/usr/bin/env bash
# Two trees side by side on one X server: bench_stats_graph run in turns for N rounds (each
# build's medians and the second's ratio to the first), then bench_graph_shot's frames of both
# screens, and of the statistics screen half faded in, at 10, 1,000 and 100,000 games and their
# mean difference per channel, in 255ths (ImageMagick's compare).
#   bench/graph_ab.sh BASE_SOURCE BASE_BUILD NEW_SOURCE NEW_BUILD [ROUNDS [OUT_DIR]]
# ROUNDS 0 takes the pictures only.
# The programs are compiled against each tree's headers and libraries. Both builds alike (Release,
# -DPB_BENCH=ON -DPB_GAME=ON).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rounds=${5:-3}
out=${6:-$(mktemp -d)}
mkdir -p "$out"

source "$here/two_trees.bash"
trap 'kill "$xpid" 2>/dev/null || true' EXIT
start_xvfb "$out"
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy

compile() {  # side source build
  local side=$1
  # Run from a bench folder beside the build's assets, as the benchmarks are.
  mkdir -p "$out/$side/bench"
  ln -sfn "$(realpath "$3")/bin" "$out/$side/bin"
  for prog in stats_graph graph_shot; do compile_against "$prog" "$2" "$3" "$out/$side/bench/$prog"; done
}
compile base "$1" "$2"
compile new "$3" "$4"

for r in $(seq "$rounds"); do
  for side in base new; do
    "$out/$side/bench/stats_graph" --benchmark_format=json > "$out/time_${side}_$r.json" 2> "$out/time_${side}_$r.err"
    echo "round $r: $side done"
  done
done
for side in base new; do
  for games in 10 1000 100000; do
    for screen in scores fade ranking; do
      "$out/$side/bench/graph_shot" "$screen" "$games" "$out/$side/${screen}_$games.ppm"
    done
  done
done

python3 - "$out" "$rounds" <<'PY'
import json, statistics, sys
out, rounds = sys.argv[1], int(sys.argv[2])

def figures(side):
    f = {}
    for r in range(1, rounds + 1):
        for b in json.load(open(f"{out}/time_{side}_{r}.json"))["benchmarks"]:
            name = b["name"].split("/iterations")[0].replace("BM_", "")
            f.setdefault(name, []).append(b["median_ms"])
    return f

base, new = figures("base"), figures("new")
if base:
    print(f"{'median ms':34} {'base':>9} {'new':>9} {'new/base':>9}   runs base | new")
for key in base:
    b, n = statistics.median(base[key]), statistics.median(new[key])
    runs = " ".join(f"{v:.1f}" for v in base[key]) + " | " + " ".join(f"{v:.1f}" for v in new[key])
    print(f"{key:34} {b:9.2f} {n:9.2f} {n / b:9.3f}   {runs}")
PY

# ImageMagick's figures are in 65535ths: the mean, the largest and the count of differing pixels.
for games in 10 1000 100000; do
  for screen in scores fade ranking; do
    pair=("$out/base/${screen}_$games.ppm" "$out/new/${screen}_$games.ppm")
    mean=$(compare -metric MAE "${pair[@]}" null: 2>&1 | cut -d' ' -f1) || true
    largest=$(compare -metric PAE "${pair[@]}" null: 2>&1 | cut -d' ' -f1) || true
    pixels=$(compare -metric AE "${pair[@]}" null: 2>&1) || true
    awk -v s="$screen" -v g="$games" -v m="$mean" -v l="$largest" -v p="$pixels" 'BEGIN {
      printf "%s at %s games: mean difference %.4f/255, %s pixels differ, largest %.0f/255\n", s, g, m / 257, p, l / 257 }'
  done
done
echo "pictures in $out"
