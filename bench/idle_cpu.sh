#!/usr/bin/env bash
# CPU the game takes while it sits at the title with nothing moving, against a bare SDL window
# that only waits for events, each with the software and the default renderer, on an X server
# of the script's own (Xvfb). Prints the median of each program's share of one core and of the
# X server's share while it runs, and the game's frames presented a second.
#
#   bench/idle_cpu.sh [-n RUNS] [-s SECONDS] [--settle SECONDS] [--size WxH] [--build-dir DIR]
#                     [--game PATH] [--scene NAME] [--round SHEET]
#
# Builds factsprint and bare_sdl_window (Release) in DIR, default build/startup. Runs are
# interleaved (bare, game, per renderer) so drift of the machine touches every column alike.
# Each program starts on a fresh profile, is left --settle seconds (default 3) to reach its
# title, then measured for SECONDS (default 10) from the kernel's per-thread run times
# (/proc/PID/task/*/schedstat, nanoseconds). --game measures another build of the game (an
# older one, for a before and after); --scene starts the game in another scene (Gallery: one
# that moves all the time, for the frame rate); --round starts the round of a sheet and presses
# Return two seconds in, to close its help panel, so the round runs while it is measured (keep
# --settle + SECONDS under the round's minute). Needs Xvfb (package xvfb, installed by
# scripts/setup); --round needs libXtst.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs=3
seconds=10
settle=3
size=1280x720
build="$root/build/startup"
game=""
scene=()
label="title"
press=0
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs="$2"; shift 2 ;;
    -s) seconds="$2"; shift 2 ;;
    --settle) settle="$2"; shift 2 ;;
    --size) size="$2"; shift 2 ;;
    --build-dir) build="$2"; shift 2 ;;
    --game) game="$2"; shift 2 ;;
    --scene) scene=(--scene "$2"); label="$2"; shift 2 ;;
    --round) scene=(--sheet "$2"); label="running round $2"; press=1; shift 2 ;;
    -h|--help) sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "idle_cpu: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
done
for v in "$runs" "$seconds" "$settle"; do
  if ! [[ "$v" =~ ^[1-9][0-9]*$ ]]; then echo "idle_cpu: -n, -s and --settle need positive whole numbers" >&2; exit 2; fi
done
source "$root/bench/xvfb_game.sh" idle_cpu

# Nanoseconds on a CPU so far, summed over the process's threads.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }

# One run of "$@": prints "<process %> <X server %> <frames a second>".
measure_one() {
  local log="$work/stderr" a0 a1 x0 x1 t0 t1 frames
  rm -rf "$work/profile"
  FACTSPRINT_REPORT_PRESENTS="$settle" "$@" >/dev/null 2>"$log" &
  apid=$!
  if [ "$press" = 1 ] && [[ "$1" != "$bare" ]]; then
    sleep 2
    python3 "$root/bench/press_return.py"
    sleep "$((settle > 2 ? settle - 2 : 1))"
  else
    sleep "$settle"
  fi
  if ! kill -0 "$apid" 2>/dev/null; then echo "idle_cpu: '$*' ended early:" >&2; cat "$log" >&2; exit 1; fi
  t0=$EPOCHREALTIME; a0="$(cpu_ns "$apid")"; x0="$(cpu_ns "$xpid")"
  sleep "$seconds"
  t1=$EPOCHREALTIME; a1="$(cpu_ns "$apid")"; x1="$(cpu_ns "$xpid")"
  kill -TERM "$apid" 2>/dev/null || true
  wait "$apid" 2>/dev/null || true
  apid=""
  # The game reports the frames it presented after the settling time when asked to (the bare
  # window and older builds do not).
  frames="$(sed -n 's/^presented \([0-9]*\) frames in \([0-9.]*\) s$/\1 \2/p' "$log" | tail -n 1)"
  awk -v a0="$a0" -v a1="$a1" -v x0="$x0" -v x1="$x1" -v t0="$t0" -v t1="$t1" -v f="${frames:--}" 'BEGIN {
    wall = (t1 - t0) * 1e9
    split(f, p, " ")
    fps = (f == "-" || p[2] <= 0) ? "-" : sprintf("%.2f", p[1] / p[2])
    printf "%.3f %.3f %s\n", (a1 - a0) / wall * 100, (x1 - x0) / wall * 100, fps
  }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

names=("bare SDL window, software" "factsprint $label, software" "bare SDL window, default" "factsprint $label, default")
declare -A results
w="${size%x*}"; h="${size#*x}"
for ((r = 0; r < runs; r++)); do
  results[0]+="$(measure_one "$bare" --software --size "$size" --stay)"$'\n'
  results[1]+="$(measure_one "$game" --software --size "$size" --profile "$work/profile" "${scene[@]}")"$'\n'
  results[2]+="$(measure_one "$bare" --size "$size" --stay)"$'\n'
  results[3]+="$(measure_one "$game" --size "$size" --profile "$work/profile" "${scene[@]}")"$'\n'
done

echo "CPU at the $label: ${seconds} s after ${settle} s to settle, median of $runs interleaved runs, ${w}x${h} on Xvfb"
echo "$(nproc) cores: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)"
printf '%-30s %14s %14s %12s\n' "program" "% of one core" "X server %" "frames/s"
for i in 0 1 2 3; do
  col() { printf '%s' "${results[$i]}" | awk -v c="$1" 'NF { print $c }' | median; }
  cpu="$(col 1)"; x="$(col 2)"
  fps="$(printf '%s' "${results[$i]}" | awk 'NF && $3 != "-" { print $3 }' | median)"
  printf '%-30s %14s %14s %12s\n' "${names[$i]}" "$cpu" "$x" "${fps:--}"
done
