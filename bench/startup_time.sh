#!/usr/bin/env bash
# Time from process start to the first presented frame: the game (the widget gallery and the
# usual first scene) against a bare SDL program that only opens a window with a renderer and
# presents once. Prints the median of each and the ratio game / bare; the aim is at most 1.3.
#
#   bench/startup_time.sh [-n RUNS] [--build-dir DIR] [--software] [--size WxH]
#
# Builds factsprint and bare_sdl_window (Release) in DIR, default build/startup. Each program
# runs with FACTSPRINT_REPORT_FIRST_FRAME=1, so it writes the wall clock of its first present to
# standard error; the time counts from just before the exec. With no display it runs itself
# under xvfb-run; without Xvfb it falls back to SDL's dummy video driver (no real window: the
# figures then leave out the X server's share).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs=9
build="$root/build/startup"
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs="$2"; shift 2 ;;
    --build-dir) build="$2"; shift 2 ;;
    --software) extra+=(--software); shift ;;
    --size) extra+=(--size "$2"); shift 2 ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "startup_time: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
done
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then echo "startup_time: -n needs a positive whole number" >&2; exit 2; fi

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ] && [ -z "${STARTUP_TIME_UNDER_XVFB:-}" ]; then
  if command -v xvfb-run >/dev/null 2>&1; then
    export STARTUP_TIME_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" -n "$runs" --build-dir "$build" "${extra[@]}"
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
game="$build/factsprint"
bare="$build/bench/bare_sdl_window"

# The table goes to standard output through fd 3, as the medians are passed back on fd 1.
exec 3>&1
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Milliseconds from just before the exec to the first present of one run of "$@".
time_one() {
  local log="$work/stderr" start clock
  (
    export FACTSPRINT_REPORT_FIRST_FRAME=1
    start=$EPOCHREALTIME
    echo "$start" >"$work/start"
    exec "$@" 2>"$log" >/dev/null
  ) || { echo "startup_time: '$*' failed:" >&2; cat "$log" >&2; return 1; }
  start="$(cat "$work/start")"
  clock="$(sed -n 's/^first frame presented after .* (clock \([0-9.]*\))$/\1/p' "$log" | head -n 1)"
  if [ -z "$clock" ]; then echo "startup_time: '$*' presented no frame:" >&2; cat "$log" >&2; return 1; fi
  awk -v a="$start" -v b="$clock" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One run of each first, untimed, so every timed run finds the files in the page cache.
measure() {
  local name="$1"; shift
  time_one "$@" >/dev/null
  local all=()
  for ((i = 0; i < runs; i++)); do all+=("$(time_one "$@")"); done
  local m
  m="$(printf '%s\n' "${all[@]}" | median)"
  printf '%-28s median %7.1f ms   runs: %s\n' "$name" "$m" "${all[*]}" >&3
  echo "$m"
}

echo "time to the first presented frame, $runs runs each, $where${extra:+, ${extra[*]}}"
bareMs="$(measure "bare SDL window" "$bare" "${extra[@]}")"
galleryMs="$(measure "factsprint --scene Gallery" "$game" --profile "$work/profile" --scene Gallery --frames 1 "${extra[@]}")"
firstMs="$(measure "factsprint (first scene)" "$game" --profile "$work/profile" --frames 1 "${extra[@]}")"

awk -v b="$bareMs" -v g="$galleryMs" -v f="$firstMs" 'BEGIN {
  printf "ratio game/bare: gallery %.2f, first scene %.2f (aim: at most 1.30)\n", g / b, f / b
}'
