#!/bin/sh
# The drawing figures on one pinned core of an otherwise idle machine:
#   bench/quiet_core.sh [core]        (default core 12)
# Builds the benchmarks optimised as the release is (with the tests' harness,
# which the screens' benchmark walks the game with) in build/quiet, then runs
# each drawn benchmark under `taskset -c core` and prints one table: per
# screen the median drawn frame, the median bare frame beside it and their
# ratio (frames back to back, caches warm), and the drawn frames' p99 and
# maximum at the game's pace (where pages decoded ahead have each frame's
# idle rest, as in play); the whole game's frames (18000, five minutes of
# play); the bout,
# capsule, carousel and wardrobe benchmarks' drawn figures (the whole game
# paced at 60 frames a second, five minutes); and the start-up
# of the whole process beside a program that only opens the same window.
# Figures taken any other way (a loaded machine) are for comparing only.
set -eu
core=${1:-12}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TW_QUIET_BUILD:-$root/build/quiet}  # another build folder: a quick look, not the figures
[ -f "$build/CMakeCache.txt" ] ||
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTHUMPWELL_TESTS=ON -DTHUMPWELL_BENCH=ON >/dev/null
cmake --build "$build" -j 8 --target screen_frame_bench bout_frame_bench capsule_bench challenge_carousel_bench \
    wardrobe_bench startup_bench >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run() {  # name benchmark [filter]
    taskset -c "$core" "$build/bench/$2" --benchmark_filter="${3:-.}" --benchmark_format=json \
        --benchmark_out="$out/$1.json" --benchmark_out_format=json >/dev/null 2>&1
}
run screens screen_frame_bench 'BM_ScreenFrame'
TW_SCREEN_PACED=1 run paced screen_frame_bench 'BM_ScreenFrame'
TW_WHOLE_GAME_FRAMES=${TW_WHOLE_GAME_FRAMES:-18000} TW_WHOLE_GAME_PACED=1 run whole screen_frame_bench 'BM_WholeGameDrawn'
run bout bout_frame_bench 'BM_WholeBout'
run capsule capsule_bench 'Drawn'
run carousel challenge_carousel_bench 'Drawn'
run wardrobe wardrobe_bench 'Drawn'
run startup startup_bench 'BM_ProcessToFirstTitleFrame'
python3 - "$out" "$core" <<'PY'
import json, os, sys
out, core = sys.argv[1], sys.argv[2]
def load(name):
    with open(os.path.join(out, name + ".json")) as f:
        return [b for b in json.load(f)["benchmarks"] if b.get("run_type", "iteration") == "iteration"]
print(f"One pinned core ({core}), 1080 x 1920, SDL software renderer; each drawn frame beside a bare one.")
print("Screens: the median frames back to back; p99 and max with a pair each 60th of a second, as in play.")
print(f"{'screen':<34}{'drawn ms':>10}{'bare ms':>10}{'x bare':>8}{'p99 ms':>9}{'max ms':>9}")
paced = {b["name"]: b for b in load("paced")}
for b in load("screens"):
    if "error_message" in b:
        print(f"{b['name']:<34} failed: {b['error_message']}")
        continue
    tail = paced.get(b["name"], b)
    print(f"{b['name'].split('/manual_time')[0]:<34}{b['drawn_ms']:>10.3f}{b['bare_ms']:>10.3f}"
          f"{b['x_bare']:>8.2f}{tail['drawn_p99_ms']:>9.2f}{tail['drawn_max_ms']:>9.2f}")
print("The bout, capsule and carousel benchmarks, back to back:")
for name in ("bout", "capsule", "carousel"):
    for b in load(name):
        if "error_message" in b:
            print(f"{b['name']:<34} failed: {b['error_message']}")
            continue
        print(f"{b['name'].split('/manual_time')[0]:<34}{b['drawn_ms']:>10.3f}{b['bare_ms']:>10.3f}"
              f"{b['x_bare']:>8.2f}{b['drawn_p99_ms']:>9.2f}{b['drawn_max_ms']:>9.2f}")
for b in load("wardrobe"):
    print(f"wardrobe opened with every costume owned, drawn: first opening {b['first_open_ms']:.1f} ms, "
          f"later openings {b['real_time']:.2f} {b['time_unit']} each")
for b in load("whole"):
    print(f"whole game, {int(b['frames'])} frames (update + draw + present): median {b['median_ms']:.2f} ms, "
          f"p99 {b['p99_ms']:.2f} ms, max {b['max_ms']:.2f} ms, {int(b['over_16_7ms'])} over 16.7 ms "
          f"(bare {b['bare_ms']:.3f} ms)")
for b in load("startup"):
    print(f"start-up, whole process to the first drawn title frame: {b['game_ms']:.0f} ms; "
          f"a program that only opens the window: {b['window_ms']:.0f} ms ({b['x_window']:.2f} x)")
PY
