#!/usr/bin/env bash
# Resident memory of the game, with the software and the default renderer, against a bare SDL
# window (bench/bare_sdl_window.cpp) with each, all in one run on an X server of the script's
# own (Xvfb). The game is driven through its automation mode with a real window and read at the
# title, in a round, back at the title after visiting every screen, and after ROUNDS more rounds
# (resident set from /proc/PID/smaps_rollup, MiB). Aims, software renderer: at most 40 at the
# title, at most 60 in a round and after every screen, and flat over the rounds.
# Other maths games are not run: the bare window is the only comparison.
#
#   bench/memory.sh [-n ROUNDS] [--size WxH] [--build-dir DIR] [--game PATH] [--detail]
#
# Builds factsprint and bare_sdl_window (Release) in DIR, default build/startup. ROUNDS
# defaults to 5 (each round is a minute of game time, run as fast as it draws). --game measures
# another build (an older one, for a before and after). --detail also lists the largest
# mappings (libraries, heap, anonymous memory) at each moment on standard error. Needs Xvfb
# (package xvfb) and python3.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds=5
size=1280x720
build="$root/build/startup"
game=""
detail=()
while [ $# -gt 0 ]; do
  case "$1" in
    -n) rounds="$2"; shift 2 ;;
    --size) size="$2"; shift 2 ;;
    --build-dir) build="$2"; shift 2 ;;
    --game) game="$2"; shift 2 ;;
    --detail) detail=(--detail); shift ;;
    -h|--help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "memory: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
done
if ! [[ "$rounds" =~ ^[1-9][0-9]*$ ]]; then echo "memory: -n needs a positive whole number" >&2; exit 2; fi
if ! command -v Xvfb >/dev/null 2>&1; then echo "memory: Xvfb is not installed (package xvfb)" >&2; exit 1; fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target factsprint bare_sdl_window >/dev/null
game="${game:-$build/factsprint}"
bare="$build/bench/bare_sdl_window"

work="$(mktemp -d)"
xpid=""
bpid=""
cleanup() {
  if [ -n "$bpid" ]; then kill "$bpid" 2>/dev/null || true; wait "$bpid" 2>/dev/null || true; fi
  if [ -n "$xpid" ]; then kill "$xpid" 2>/dev/null || true; wait "$xpid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xpid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ ! -s "$work/display" ]; then echo "memory: Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; fi
export DISPLAY=":$(cat "$work/display")"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# Resident MiB of a bare window that has presented its frame and waits.
bare_one() {
  "$bare" --stay --size "$size" "$@" >/dev/null 2>"$work/bare.log" &
  bpid=$!
  sleep 1.5
  if ! kill -0 "$bpid" 2>/dev/null; then echo "memory: the bare window ended early:" >&2; cat "$work/bare.log" >&2; exit 1; fi
  awk '/^Rss:/ { printf "%.1f\n", $2 / 1024 }' /proc/"$bpid"/smaps_rollup
  kill "$bpid" 2>/dev/null || true
  wait "$bpid" 2>/dev/null || true
  bpid=""
}

game_one() {
  rm -rf "$work/profile"
  python3 "$root/bench/memory_walk.py" "$rounds" "${detail[@]}" -- \
    "$game" --automation --seed 5 --size "$size" --profile "$work/profile" "$@"
}

soft="$(game_one --software)"
accel="$(game_one)"
bare_soft="$(bare_one --software)"
bare_accel="$(bare_one)"

echo "resident memory (MiB, from smaps_rollup), ${size} on Xvfb, $rounds rounds after the walk"
echo "$(nproc) cores: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)"
printf '%-28s %8s %10s %14s %14s\n' "program" "title" "in a round" "every screen" "after $rounds rounds"
row() { printf '%-28s %8s %10s %14s %14s\n' "$1" $2; }
row "factsprint, software" "$soft"
row "factsprint, default" "$accel"
row "bare SDL window, software" "$bare_soft -    -    -"
row "bare SDL window, default" "$bare_accel -    -    -"
echo "aim, software: title <= 40, in a round and every screen <= 60, flat over the rounds"
