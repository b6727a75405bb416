#!/usr/bin/env bash
# The practice of tricky facts, on histories that tools/tricky_history.py records: the app-mode
# tile with its badge, a practice round and its end screen; then, with nothing due, the screen that offers the
# weakest sheet. Landscape and portrait. Run by tools/screenshots.sh.
# Usage: tools/screenshots_tricky.sh [path/to/factsprint]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/factsprint}
out=docs/screenshots
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

shot() { echo "{\"cmd\":\"screenshot\",\"path\":\"$out/$1.png\"}"; }

tricky() {  # size history commands...
    local size=$1 history=$2
    local profile
    profile=$(mktemp -d)
    python3 tools/tricky_history.py "$game" "$profile" "$history"
    { printf '%s\n' "${@:3}"; echo '{"cmd":"quit"}'; } |
        "$game" --headless --automation --seed 7 --size "$size" --profile "$profile" |
        grep '"ok":false' >&2 || true
    rm -rf "$profile"
}
for size in 1920x1080 1080x1920; do
    orientation=landscape
    [ "$size" = 1080x1920 ] && orientation=portrait
    tricky "$size" due \
        '{"cmd":"step","frames":30}' '{"cmd":"tap","path":"Canvas/Page/Play"}' '{"cmd":"step","frames":10}' \
        "$(shot "tricky-appmode-$orientation")" \
        '{"cmd":"tap","path":"Canvas/Page/TrickyFacts"}' '{"cmd":"step","frames":10}' '{"cmd":"key","key":"Enter"}' \
        '{"cmd":"step","seconds":1.2}' "$(shot "tricky-round-$orientation")"
    python3 tools/screenshot_tricky_end.py "$game" "$size" "$out/tricky-end-$orientation.png" >/dev/null 2>&1
    tricky "$size" none \
        '{"cmd":"step","frames":30}' '{"cmd":"tap","path":"Canvas/Page/Play"}' '{"cmd":"step","frames":10}' \
        '{"cmd":"tap","path":"Canvas/Page/TrickyFacts"}' '{"cmd":"step","frames":10}' "$(shot "tricky-none-$orientation")"
done

