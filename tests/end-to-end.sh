#!/usr/bin/env bash
# The real program in a real window: a new player goes from loading through the guide to one paid spin.
# Usage: xvfb-run -a -s "-screen 0 1136x640x24" tests/end-to-end.sh BUILD_FOLDER
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
readonly patience=270

# Window pixels. Clicks are repeated blindly, so each point is harmless on the screens before and after its own.
readonly later="862 474" close_offer="894 124" hourly_bonus="630 580" first_machine="285 220" spin="1005 580"

work=$(mktemp -d)
account=$work/profile/standin/accounts/1001.json

# A process group of its own lets the game and its server be ended together.
set -m
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$root/tools/run.sh" "${1:?name the build folder}" \
    --profile "$work/profile" --seed 1 --date 2018-06-12 --window 1136x640 --force lose,lose,lose \
    </dev/null >"$work/log" 2>&1 &
game=$!
set +m
trap '{ kill -KILL -- "-$game"; wait "$game"; } 2>/dev/null || true; rm -rf -- "$work"' EXIT
trap 'exit 1' INT TERM

fail() {
    echo "end-to-end: $*" >&2
    cat "$work/log" "$account" >&2
    exit 1
}

# The first number that the server has saved under this key.
saved() {
    grep -so "\"$1\":[0-9]\+" "$account" | sed -n '1s/.*://p'
}

click_until_saved() {
    local key=$1 point
    shift
    while true; do
        for point; do
            [[ -z $(saved "$key") ]] || return 0
            kill -0 "$game" 2>/dev/null || fail "the game ended before the server saved '$key'"
            ((SECONDS < patience)) || fail "the server never saved '$key'"
            xdotool mousemove "${point% *}" "${point#* }" click 1
            sleep 0.4
        done
    done
}

click_until_saved collected "$later" "$close_offer" "$hourly_bonus"
before=$(saved coins)
click_until_saved spin_index "$first_machine" "$spin"
after=$(saved coins)

((after < before)) || fail "a lost spin took the balance from $before to $after"
[[ -n $(find "$work/profile/VXDownload" -type f -print -quit) ]] || fail "nothing was downloaded"
! grep -qE 'Sanitizer|runtime error:' "$work/log" || fail "a sanitizer reported a fault"
echo "end-to-end: a spin took the balance from $before to $after after $SECONDS s"
