#!/usr/bin/env bash
# Side-by-side timing of two builds on one X server: the rendered fight frame, the wave-end burst
# (rendered and logic only) and the burst's peak memory, run in turns for N rounds; prints each
# build's medians and the second build's ratio to the first.
#   bench/ab.sh BASE_BUILD NEW_BUILD [ROUNDS]
# Both builds alike (RelWithDebInfo, -DPB_BENCH=ON -DPB_GAME=ON: the benchmarks read ../bin).
# Set AB_QUICK=1 to leave out the wave-end runs (they replay every wave first, minutes each).
set -euo pipefail
base=$(realpath "$1")
new=$(realpath "$2")
rounds=${3:-3}
out=$(mktemp -d)
trap 'kill "$xpid" 2>/dev/null || true; rm -rf "$out"' EXIT

source "$(dirname "$0")/two_trees.bash"
start_xvfb "$out"
echo "X display $DISPLAY, $rounds rounds, LP_NUM_THREADS=${LP_NUM_THREADS:-default}"

for r in $(seq "$rounds"); do
  for side in base new; do
    dir=$base
    [ "$side" = new ] && dir=$new
    "$dir/bench/bench_play_frame" --benchmark_filter='BM_PlayFrameRendered' --benchmark_repetitions=3 \
      --benchmark_report_aggregates_only=true --benchmark_format=json > "$out/fight_${side}_$r.json" 2> /dev/null
    if [ -z "${AB_QUICK:-}" ]; then
      "$dir/bench/bench_waves" --benchmark_filter='BM_WaveEndQuadShots' \
        --benchmark_format=json > "$out/burst_${side}_$r.json" 2> /dev/null
    fi
    echo "round $r: $side done"
  done
done

python3 - "$out" "$rounds" <<'PY'
import json, statistics, sys, os
out, rounds = sys.argv[1], int(sys.argv[2])

def runs(kind, side):
    for r in range(1, rounds + 1):
        path = f"{out}/{kind}_{side}_{r}.json"
        if os.path.exists(path):
            yield {b["name"]: b for b in json.load(open(path))["benchmarks"]}

def figures(side):
    f = {}
    for bs in runs("fight", side):  # the median of a round's three repetitions
        for name, b in bs.items():
            if name.endswith("_median"):
                name = name[:-len("_median")].replace("BM_PlayFrameRendered", "fight frame")
                f.setdefault(name + " ms", []).append(b["real_time"])
    for bs in runs("burst", side):
        for name, b in bs.items():
            kind = "rendered" if "Rendered" in name else "logic"
            # The wave-end frame itself, and the worst of the 60 after it.
            f.setdefault(f"burst worst {kind} frame ms", []).append(max(b["real_time"], b["worst_next60_ms"]))
            f.setdefault(f"burst end {kind} frame ms", []).append(b["real_time"])
        if bs:  # the process's peak, reached by its last benchmark
            f.setdefault("burst run peak MB", []).append(max(b["peak_MB"] for b in bs.values()))
    return f

base, new = figures("base"), figures("new")
print(f"{'':42} {'base':>10} {'new':>10} {'new/base':>9}")
for key in base:
    if key not in new:
        continue
    b, n = statistics.median(base[key]), statistics.median(new[key])
    print(f"{key:42} {b:10.2f} {n:10.2f} {n / b if b else 0:9.3f}")
    print(f"{'  runs':42} {' '.join(f'{v:.1f}' for v in base[key]):>10}  |  {' '.join(f'{v:.1f}' for v in new[key])}")
PY
