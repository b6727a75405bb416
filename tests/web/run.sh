#!/usr/bin/env bash
# The browser build's tests: builds the page (scripts/web), then plays it in headless Chromium
# and in headless Firefox ESR, compares whole-round transcripts of the node build and of the page
# (stepped through its automation mode in Chromium) with the desktop binary given, and the
# desktop's screenshots with the page's canvas.
#   tests/web/run.sh DESKTOP_FACTSPRINT
set -euo pipefail
cd "$(dirname "$0")/../.."
desktop="$1"
scripts/web
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 tests/web/browser_test.py build/web content
/usr/bin/python3 tests/web/browser_test.py --firefox build/web content
/usr/bin/python3 tests/web/transcript_test.py --page build/web "$desktop" build/web/factsprint-automation.js content "$work/profiles"
/usr/bin/python3 tests/web/parity_test.py "$desktop" build/web
