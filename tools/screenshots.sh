#!/usr/bin/env bash
# Renders the screenshots kept under docs/ by driving the real game through its automation mode:
# every menu screen in each of the six languages, a five-card and a ten-card round, the end screen
# and its review list, the grown-ups' corner (English and German), each in landscape and portrait.
# A round's help, its cards in the language's school notation and the end screen in each language.
# Then every screen in English on a phone held upright (a notch, rounded corners) and on a tablet
# on its side, as their device profiles present them. Then the players' screens, and last the
# practice of tricky facts on a recorded history (tools/tricky_history.py).
# Usage: tools/screenshots.sh [path/to/factsprint [devices|players|tricky]]   (default: build/release/factsprint;
#        "devices" renders the device shots only, "players" the players' screens only, "tricky" the
#        practice screens only)
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/factsprint}
only=${2:-all}
out=docs/screenshots
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# The screen a run looks like: a window size (WIDTHxHEIGHT) or a device profile's name.
screen_flags() {
    if [[ $1 =~ ^[0-9]+x[0-9]+$ ]]; then echo "--size $1"; else echo "--device $1"; fi
}

run() {  # size-or-device language commands...
    local size=$1 language=$2
    shift 2
    local profile
    profile=$(mktemp -d)
    printf '{"CurrentLanguageKey": "%s"}\n' "$language" > "$profile/prefs.json"
    # shellcheck disable=SC2046
    { printf '%s\n' "$@"; echo '{"cmd":"quit"}'; } |
        "$game" --headless --automation --seed 7 $(screen_flags "$size") --profile "$profile" |
        grep '"ok":false' >&2 || true
    rm -rf "$profile"
}

shot() { echo "{\"cmd\":\"screenshot\",\"path\":\"$out/$1.png\"}"; }
[ "$only" = tricky ] && exec tools/screenshots_tricky.sh "$game"

tag_of() {  # language -> the two letters in file names
    case $1 in
        English) echo en ;; Français) echo fr ;; Español) echo es ;;
        Deutsch) echo de ;; Italiano) echo it ;; Polski) echo pl ;;
    esac
}

# Rounds: the 7 times table has twelve facts (ten cards), the doubles to 10 five.
round() {  # size-or-device sheet name [language]
    local size=$1 sheet=$2
    local profile
    profile=$(mktemp -d)
    [ -n "${LANGUAGE:-}" ] && printf '{"CurrentLanguageKey": "%s"}\n' "$LANGUAGE" > "$profile/prefs.json"
    # shellcheck disable=SC2046
    { printf '%s\n' "${@:4}"; echo '{"cmd":"quit"}'; } |
        "$game" --headless --automation --seed 7 $(screen_flags "$size") --profile "$profile" --sheet "$sheet" |
        grep '"ok":false' >&2 || true
    rm -rf "$profile"
}

# "Who's playing?" and the facts map of a player with a few weeks of practice, made by
# tools/progress_fixture.py: the times tab with one fact's figures, and the division tab.
players() {  # size orientation
    local size=$1 orientation=$2
    local profile
    profile=$(mktemp -d)
    python3 tools/progress_fixture.py "$game" "$profile" >/dev/null
    { printf '%s\n' '{"cmd":"step","frames":30}' '{"cmd":"tap","path":"Canvas/Page/Play"}' '{"cmd":"step","frames":45}' \
        "$(shot "players-$orientation")" '{"cmd":"quit"}'; } |
        "$game" --headless --automation --seed 7 --size "$size" --profile "$profile" | grep '"ok":false' >&2 || true
    { printf '%s\n' '{"cmd":"step","frames":45}' '{"cmd":"tap","path":"Canvas/Page/Grids/times/7 × 3"}' \
        '{"cmd":"step","frames":3}' "$(shot "facts-map-$orientation")" \
        '{"cmd":"tap","path":"Canvas/Page/Tabs/Tab_division"}' '{"cmd":"step","frames":3}' \
        "$(shot "facts-map-division-$orientation")" '{"cmd":"quit"}'; } |
        "$game" --headless --automation --seed 7 --size "$size" --profile "$profile" --scene Progress |
        grep '"ok":false' >&2 || true
    rm -rf "$profile"
}
if [ "$only" = players ]; then
    players 1920x1080 landscape
    players 1080x1920 portrait
    echo "players' screenshots written to $out"
    exit 0
fi

for device in phone-portrait tablet-landscape; do
    run "$device" English \
        '{"cmd":"step","frames":30}' "$(shot "$device-title")" \
        '{"cmd":"tap","path":"Canvas/Page/Play"}' '{"cmd":"step","frames":45}' "$(shot "$device-appmode")" \
        '{"cmd":"tap","path":"Canvas/Page/PlayByTopic"}' '{"cmd":"step","frames":45}' "$(shot "$device-topics")" \
        '{"cmd":"tap","path":"Canvas/Page/PlayByTopicSelection/Times_Tables"}' '{"cmd":"step","frames":45}' \
        "$(shot "$device-sheets")" \
        '{"cmd":"key","key":"Escape"}' '{"cmd":"key","key":"Escape"}' \
        '{"cmd":"tap","path":"Canvas/Page/PlayByLevel"}' '{"cmd":"step","frames":45}' "$(shot "$device-levels")"
    round "$device" TT-07 ten \
        '{"cmd":"step","frames":45}' "$(shot "$device-round-help")" \
        '{"cmd":"key","key":"Enter"}' '{"cmd":"step","seconds":1.2}' '{"cmd":"key","key":"3"}' '{"cmd":"step","frames":3}' \
        "$(shot "$device-round-ten")" \
        '{"cmd":"key","key":"Escape"}' '{"cmd":"step","frames":3}' "$(shot "$device-round-paused")"
    round "$device" DB-01 five \
        '{"cmd":"step","frames":45}' '{"cmd":"key","key":"Enter"}' '{"cmd":"step","seconds":1.2}' \
        '{"cmd":"key","key":"1"}' '{"cmd":"step","frames":3}' "$(shot "$device-round-five")"
    python3 tools/screenshot_end.py "$game" "$device" "$out/$device"
    mv "$out/$device-review.png" "$out/$device-end-review.png"
    # The menus in German too, whose words are the longest.
    run "$device" Deutsch \
        '{"cmd":"step","frames":30}' "$(shot "$device-de-title")" \
        '{"cmd":"tap","path":"Canvas/Page/Play"}' '{"cmd":"step","frames":45}' "$(shot "$device-de-appmode")" \
        '{"cmd":"tap","path":"Canvas/Page/PlayByTopic"}' '{"cmd":"step","frames":45}' "$(shot "$device-de-topics")" \
        '{"cmd":"tap","path":"Canvas/Page/PlayByTopicSelection/Times_Tables"}' '{"cmd":"step","frames":45}' \
        "$(shot "$device-de-sheets")" \
        '{"cmd":"key","key":"Escape"}' '{"cmd":"key","key":"Escape"}' \
        '{"cmd":"tap","path":"Canvas/Page/PlayByLevel"}' '{"cmd":"step","frames":45}' "$(shot "$device-de-levels")"
done
[ "$only" = devices ] && { echo "device screenshots written to $out"; exit 0; }

for size in 1920x1080 1080x1920; do
    orientation=landscape
    [ "$size" = 1080x1920 ] && orientation=portrait
    for language in English Français Español Deutsch Italiano Polski; do
        tag=$(tag_of "$language")
        run "$size" "$language" \
            '{"cmd":"step","frames":30}' "$(shot "title-$tag-$orientation")" \
            '{"cmd":"tap","path":"Canvas/Page/Settings"}' '{"cmd":"step","frames":45}' "$(shot "settings-$tag-$orientation")" \
            '{"cmd":"tap","path":"Canvas/SettingsPanel/Card/Close"}' \
            '{"cmd":"tap","path":"Canvas/Page/LanguagePanel/Current/Language"}' '{"cmd":"step","frames":20}' \
            "$(shot "languages-$tag-$orientation")" \
            '{"cmd":"tap","path":"Canvas/Page/LanguagePanel/Current/Language"}' '{"cmd":"step","frames":20}' \
            '{"cmd":"tap","path":"Canvas/Page/Play"}' '{"cmd":"step","frames":45}' "$(shot "appmode-$tag-$orientation")" \
            '{"cmd":"tap","path":"Canvas/Page/PlayByTopic"}' '{"cmd":"step","frames":45}' "$(shot "topics-$tag-$orientation")" \
            '{"cmd":"tap","path":"Canvas/Page/PlayByTopicSelection/Times_Tables"}' '{"cmd":"step","frames":45}' \
            "$(shot "sheets-$tag-$orientation")" \
            '{"cmd":"key","key":"Escape"}' '{"cmd":"key","key":"Escape"}' \
            '{"cmd":"tap","path":"Canvas/Page/PlayByLevel"}' '{"cmd":"step","frames":45}' "$(shot "levels-$tag-$orientation")"
    done
    round "$size" TT-07 ten \
        '{"cmd":"step","frames":45}' "$(shot "round-help-$orientation")" \
        '{"cmd":"key","key":"Enter"}' '{"cmd":"step","seconds":1.2}' '{"cmd":"key","key":"3"}' '{"cmd":"step","frames":3}' \
        "$(shot "round-ten-$orientation")" \
        '{"cmd":"key","key":"Escape"}' '{"cmd":"step","frames":3}' "$(shot "round-paused-$orientation")"
    # The end screen after a round with right and wrong answers, and its review list.
    python3 tools/screenshot_end.py "$game" "$size" "$out/end-$orientation"
    mv "$out/end-$orientation-end.png" "$out/end-$orientation.png"
    mv "$out/end-$orientation-review.png" "$out/end-review-$orientation.png"
    # The pause menu and the end screen in German too: their buttons are the longest there.
    LANGUAGE=Deutsch round "$size" TT-07 ten \
        '{"cmd":"step","frames":45}' '{"cmd":"key","key":"Enter"}' '{"cmd":"step","seconds":1.2}' \
        '{"cmd":"key","key":"Escape"}' '{"cmd":"step","frames":3}' "$(shot "round-paused-de-$orientation")"
    # Every other language: the help, the cards of doubled tenths (decimal commas), a division
    # round (the division sign), the end screen and its review.
    for language in Français Español Deutsch Italiano Polski; do
        tag=$(tag_of "$language")
        LANGUAGE=$language round "$size" DB-06 five \
            '{"cmd":"step","frames":45}' "$(shot "round-help-$tag-$orientation")" \
            '{"cmd":"key","key":"Enter"}' '{"cmd":"step","seconds":1.2}' "$(shot "round-five-$tag-$orientation")"
        LANGUAGE=$language round "$size" DV-07 ten \
            '{"cmd":"step","frames":45}' '{"cmd":"key","key":"Enter"}' '{"cmd":"step","seconds":1.2}' \
            "$(shot "round-ten-$tag-$orientation")"
        python3 tools/screenshot_end.py "$game" "$size" "$out/end-$tag-$orientation" "$language"
        mv "$out/end-$tag-$orientation-end.png" "$out/end-$tag-$orientation.png"
        mv "$out/end-$tag-$orientation-review.png" "$out/end-review-$tag-$orientation.png"
    done
    round "$size" DB-01 five \
        '{"cmd":"step","frames":45}' '{"cmd":"key","key":"Enter"}' '{"cmd":"step","seconds":1.2}' \
        '{"cmd":"key","key":"1"}' '{"cmd":"step","frames":3}' "$(shot "round-five-$orientation")"
    # The grown-ups' corner, against a feedback service on this machine: the lock, the menu, the
    # three slides of the form, both outcomes and About.
    for language in English Deutsch; do
        tag=$(echo "$language" | cut -c1-2 | tr 'A-Z' 'a-z')
        shots=$(mktemp -d)
        for service in ok error; do
            python3 tests/app/grown_ups_end_to_end.py "$game" "$shots/profile-$service" --size "$size" \
                --language "$language" --service "$service" --shots "$shots/$service" >/dev/null 2>&1 || true
        done
        for step in lock menu feedback-email feedback-message feedback-summary about; do
            cp "$shots/ok-$step.png" "$out/grownups-$step-$tag-$orientation.png"
        done
        cp "$shots/ok-feedback-outcome.png" "$out/grownups-sent-$tag-$orientation.png"
        cp "$shots/error-feedback-outcome.png" "$out/grownups-failed-$tag-$orientation.png"
        rm -rf "$shots"
    done
    players "$size" "$orientation"
done
tools/screenshots_tricky.sh "$game"
echo "screenshots written to $out"
