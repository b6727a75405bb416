#!/usr/bin/env bash
# Time from process start to the first presented frame and to the first painted one (the title
# drawn), the game against a bare SDL program that only opens a window with a renderer and
# presents once. Runs are interleaved, bare then game, so drift of the machine touches both
# alike; the script prints the medians and the median of the per-pair ratios game / bare, to
# the first frame and to the painted title; the aim is at most 1.3. Other maths games are not
# run: the bare window is the only comparison.
#
#   bench/startup_time.sh [-n RUNS] [--build-dir DIR] [--software] [--size WxH] [--game PATH]
#
# Builds factsprint and bare_sdl_window (Release) in DIR, default build/startup (--game times
# another build of the game, for a before and after). Each program
# runs with FACTSPRINT_REPORT_FIRST_FRAME=1, so it writes the wall clock of its first present
# and of the first present of its title to standard error; the time counts from just before the exec.
# With no display it runs itself under xvfb-run; without Xvfb it falls back to SDL's dummy
# video driver (no real window: the figures then leave out the X server's share).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs=9
gamePath=""
build="$root/build/startup"
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs="$2"; shift 2 ;;
    --build-dir) build="$2"; shift 2 ;;
    --software) extra+=(--software); shift ;;
    --size) extra+=(--size "$2"); shift 2 ;;
    --game) gamePath="$2"; shift 2 ;;
    -h|--help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "startup_time: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
done
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then echo "startup_time: -n needs a positive whole number" >&2; exit 2; fi

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ] && [ -z "${STARTUP_TIME_UNDER_XVFB:-}" ]; then
  if command -v xvfb-run >/dev/null 2>&1; then
    export STARTUP_TIME_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" -n "$runs" --build-dir "$build" ${gamePath:+--game "$gamePath"} "${extra[@]}"
  fi
  echo "startup_time: no display and Xvfb is not installed (package xvfb): using SDL_VIDEODRIVER=dummy." >&2
  echo "startup_time: these figures are not a real window's: no X server takes part." >&2
  export SDL_VIDEODRIVER=dummy
  export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
fi
if [ -n "${SDL_VIDEODRIVER:-}" ]; then where="SDL_VIDEODRIVER=$SDL_VIDEODRIVER"; else where="display ${DISPLAY:-$WAYLAND_DISPLAY}"; fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target factsprint bare_sdl_window >/dev/null
game="${gamePath:-$build/factsprint}"
bare="$build/bench/bare_sdl_window"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# "<ms to the first frame> <ms to the first painted frame>" from just before the exec, one run.
time_one() {
  local log="$work/stderr" start first painted
  (
    export FACTSPRINT_REPORT_FIRST_FRAME=1
    start=$EPOCHREALTIME
    echo "$start" >"$work/start"
    exec "$@" 2>"$log" >/dev/null
  ) || { echo "startup_time: '$*' failed:" >&2; cat "$log" >&2; return 1; }
  start="$(cat "$work/start")"
  first="$(sed -n 's/^first frame presented after .* (clock \([0-9.]*\))$/\1/p' "$log" | head -n 1)"
  # The bare window's one frame, or the game's first frame of its title.
  painted="$(sed -n -e 's/^first painted frame presented after .* (clock \([0-9.]*\))$/\1/p' \
    -e 's/^first painted frame of Title Scene presented after .* (clock \([0-9.]*\))$/\1/p' "$log" | head -n 1)"
  if [ -z "$first" ] || [ -z "$painted" ]; then echo "startup_time: '$*' presented no painted frame:" >&2; cat "$log" >&2; return 1; fi
  awk -v a="$start" -v b="$first" -v c="$painted" 'BEGIN { printf "%.1f %.1f\n", (b - a) * 1000, (c - a) * 1000 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Enough frames to reach the title (the splash comes first); the run ends there.
game_args=("$game" --profile "$work/profile" --frames 30 "${extra[@]}")
# One run of each first, untimed, so every timed run finds the files in the page cache.
time_one "$bare" "${extra[@]}" >/dev/null
time_one "${game_args[@]}" >/dev/null
pairs=()
for ((i = 0; i < runs; i++)); do
  read -r b1 b2 < <(time_one "$bare" "${extra[@]}")
  read -r g1 g2 < <(time_one "${game_args[@]}")
  pairs+=("$b1 $b2 $g1 $g2")
done
col() { printf '%s\n' "${pairs[@]}" | awk -v c="$1" '{ print $c }' | median; }
ratio() { printf '%s\n' "${pairs[@]}" | awk -v g="$1" -v b="$2" '{ printf "%.3f\n", $g / $b }' | median; }

echo "time from process start, $runs interleaved pairs, $where${extra:+, ${extra[*]}}"
echo "$(nproc) cores: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)"
printf '%-26s %16s %18s\n' "program" "first frame ms" "painted title ms"
printf '%-26s %16s %18s\n' "bare SDL window" "$(col 1)" "$(col 2)"
printf '%-26s %16s %18s\n' "factsprint" "$(col 3)" "$(col 4)"
printf 'median per-pair ratio game/bare: first frame %.2f, painted title %.2f (aim: at most 1.30)\n' "$(ratio 3 1)" "$(ratio 4 2)"
