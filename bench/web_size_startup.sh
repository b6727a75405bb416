#!/usr/bin/env bash
# The browser build's figures for the README: the download of a first visit raw, gzip and brotli
# (per part), navigation to the painted title in headless Chromium (median of RUNS fresh browsers,
# at laptop and phone size, with where the time goes), a round's frame cost in the page, and,
# beside them, the desktop's process start to painted title (bench/startup_time.sh).
#
#   bench/web_size_startup.sh [-n RUNS] [--no-build] [--no-desktop]
#
# Builds the page first (scripts/web) unless --no-build. The aims: at most 2.5 MB compressed and
# 0.5 s to the painted title. Timings move with the machine's load: read them beside `uptime`.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs=7
build=1
desktop=1
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs="$2"; shift 2 ;;
    --no-build) build=0; shift ;;
    --no-desktop) desktop=0; shift ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web_size_startup: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
done
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then echo "web_size_startup: -n needs a positive whole number" >&2; exit 2; fi

cd "$root"
if [ "$build" = 1 ]; then scripts/web >/dev/null; fi
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
/usr/bin/python3 bench/web_size_startup.py build/web content "$runs"
if [ "$desktop" = 1 ]; then
  echo "the desktop, for comparison (bench/startup_time.sh):"
  bench/startup_time.sh -n "$runs" | sed 's/^/  /'
fi
