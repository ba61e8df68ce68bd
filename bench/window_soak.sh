#!/bin/sh
# The game's memory over a long session in a window: `--autoplay` plays in a
# 540 x 960 window on SDL's software renderer under a virtual X server, and
# the process's resident memory is printed every minute, then what the
# game's caches held each minute (its TW_MEMORY_LOG lines).
#   bench/window_soak.sh [minutes] [game binary]   (default 10, build/quiet's game)
set -eu
minutes=${1:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
game=${2:-$root/build/quiet/src/thumpwell}
[ -x "$game" ] || { echo "no game at $game (build it first)" >&2; exit 2; }
work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $game_pid $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(head -n1 "$work/display")
DISPLAY=$display SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy TW_MEMORY_LOG=60 \
    "$game" --autoplay --seed 1 --data-dir "$work/data" >"$work/log" 2>&1 &
game_pid=$!
echo "minute  RSS MB"
for minute in $(seq "$minutes"); do
    sleep 60
    kill -0 "$game_pid" 2>/dev/null || { echo "the game stopped; its log:" >&2; tail "$work/log" >&2; exit 1; }
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$game_pid/status")
    awk -v m="$minute" -v kb="$rss" 'BEGIN { printf "%6d  %6.1f\n", m, kb / 1024 }'
done
grep -h 'Memory:' "$work/data/thumpwell.log" || true
