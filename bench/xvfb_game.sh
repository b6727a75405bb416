# Shared by the benches that run the game in a real window on an X server of their own
# (idle_cpu.sh, memory.sh). Source it after parsing the arguments, with `root`, `build` and
# `game` (empty: the build's own) set and NAME as its argument, for the messages:
#
#   source "$root/bench/xvfb_game.sh" NAME
#
# It builds factsprint and bare_sdl_window (Release) in $build, sets `game` and `bare`, makes a
# scratch folder `work`, starts Xvfb on the first free display (its pid in `xpid`, its display
# exported as DISPLAY and SDL steered to it) and, at exit,
# stops the program whose pid is in `apid` (set it while one runs), then Xvfb, and removes
# `work`. Needs Xvfb (package xvfb, installed by scripts/setup).
bench_name="${1:-bench}"
if ! command -v Xvfb >/dev/null 2>&1; then echo "$bench_name: Xvfb is not installed (package xvfb)" >&2; exit 1; fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target factsprint bare_sdl_window >/dev/null
game="${game:-$build/factsprint}"
bare="$build/bench/bare_sdl_window"

work="$(mktemp -d)"
xpid=""
apid=""
bench_cleanup() {
  if [ -n "$apid" ]; then kill "$apid" 2>/dev/null || true; wait "$apid" 2>/dev/null || true; fi
  if [ -n "$xpid" ]; then kill "$xpid" 2>/dev/null || true; wait "$xpid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap bench_cleanup EXIT

# An X server of our own, on the first free display, so its CPU is ours to read.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xpid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ ! -s "$work/display" ]; then echo "$bench_name: Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; fi
export DISPLAY=":$(cat "$work/display")"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
