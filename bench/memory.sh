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
source "$root/bench/xvfb_game.sh" memory
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# Resident MiB of a bare window that has presented its frame and waits.
bare_one() {
  "$bare" --stay --size "$size" "$@" >/dev/null 2>"$work/bare.log" &
  apid=$!
  sleep 1.5
  if ! kill -0 "$apid" 2>/dev/null; then echo "memory: the bare window ended early:" >&2; cat "$work/bare.log" >&2; exit 1; fi
  awk '/^Rss:/ { printf "%.1f\n", $2 / 1024 }' /proc/"$apid"/smaps_rollup
  kill "$apid" 2>/dev/null || true
  wait "$apid" 2>/dev/null || true
  apid=""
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
