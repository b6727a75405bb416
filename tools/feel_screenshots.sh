#!/usr/bin/env bash
# Renders the screenshots of how answers and menus feel, under docs/screenshots/feel: a right and
# a wrong answer in motion (strips of frames), the end screen with its stars, and the topic and
# level tiles with their pictures, in English and German, landscape and portrait.
# Usage: tools/feel_screenshots.sh [path/to/factsprint]   (default: build/release/factsprint)
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/factsprint}
out=docs/screenshots/feel
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

menus() {  # size language prefix
    local profile
    profile=$(mktemp -d)
    printf '{"CurrentLanguageKey": "%s"}\n' "$2" > "$profile/prefs.json"
    printf '%s\n' '{"cmd":"step","frames":30}' '{"cmd":"tap","path":"Canvas/Page/Play"}' '{"cmd":"step","frames":40}' \
        '{"cmd":"tap","path":"Canvas/Page/PlayByTopic"}' '{"cmd":"step","frames":40}' \
        "{\"cmd\":\"screenshot\",\"path\":\"$out/$3-topics.png\"}" '{"cmd":"key","key":"Escape"}' '{"cmd":"step","frames":40}' \
        '{"cmd":"tap","path":"Canvas/Page/PlayByLevel"}' '{"cmd":"step","frames":40}' \
        "{\"cmd\":\"screenshot\",\"path\":\"$out/$3-levels.png\"}" '{"cmd":"quit"}' |
        "$game" --headless --automation --seed 7 --size "$1" --profile "$profile" | grep '"ok":false' >&2 || true
    rm -rf "$profile"
}

for language in English Deutsch; do
    tag=$([ "$language" = English ] && echo en || echo de)
    for shape in landscape portrait; do
        if [ "$shape" = landscape ]; then big=1280x720 small=640x360; else big=720x1280 small=360x640; fi
        python3 tools/answer_strip.py "$game" "$small" "$out/$tag-$shape" "$language" 2>/dev/null
        python3 tools/screenshot_end.py "$game" "$big" "$out/$tag-$shape" "$language" 2>/dev/null
        rm -f "$out/$tag-$shape-review.png"
        menus "$big" "$language" "$tag-$shape" 2>/dev/null
    done
done
ls "$out"
