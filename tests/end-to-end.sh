#!/usr/bin/env bash
# The real program in a real window: a new player goes from loading through the guide to one paid spin, quits, and
# starts again on the same account.
# Usage: xvfb-run -a -s "-screen 0 1136x640x24" tests/end-to-end.sh BUILD_FOLDER
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:?name the build folder}
readonly patience=270

# Window pixels. Clicks are repeated blindly, so each point is harmless on the screens before and after its own.
readonly later="862 474" close_offer="894 124" hourly_bonus="630 580" first_machine="285 220" spin="1005 580"
readonly quit="377 445"

work=$(mktemp -d)
accounts=$work/profile/standin/accounts
account=$accounts/1001.json
game=

# The system's D-Bus library keeps its connection to the end, and the leak check at the quit would count it.
echo "leak:libdbus-1.so" >"$work/leaks.supp"
export LSAN_OPTIONS="suppressions=$work/leaks.supp:print_suppressions=0"
# The sanitizer runtime can misread where a driver library's thread-local block lies and crash the leak check at the
# quit; the tests' own programs say the same in tests/support/TestMain.cpp.
export ASAN_OPTIONS="intercept_tls_get_addr=0"

# A process group of its own lets the game and its server be ended together.
start() {
    set -m
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$root/tools/run.sh" "$build" \
        --profile "$work/profile" --seed 1 --date 2018-06-12 --window 1136x640 --force lose,lose,lose \
        </dev/null >>"$work/log" 2>&1 &
    game=$!
    set +m
}
trap '[[ -z $game ]] || { kill -KILL -- "-$game"; wait "$game"; } 2>/dev/null || true; rm -rf -- "$work"' EXIT
trap 'exit 1' INT TERM

fail() {
    echo "end-to-end: $*" >&2
    cat "$work/log" "$account" >&2
    exit 1
}

# The first number that the server has saved under this key: KEY, or SECTION.KEY within a flat section, since other
# features keep keys of the same name.
saved() {
    local key=${1##*.} text
    text=$(cat "$account" 2>/dev/null) || return 0
    [[ $1 != *.* ]] || text=$(grep -so "\"${1%%.*}\":{[^{}]*}" <<<"$text") || return 0
    grep -so "\"$key\":[0-9]\+" <<<"$text" | sed -n '1s/.*://p'
}

# Under a heavy load the display may not answer yet when the game starts, which then finds no video system: once,
# the game is started again when the display answers.
restarted=
restart_without_video() {
    [[ -z $restarted ]] && grep -qs "cannot start the video system" "$work/log" || return 1
    restarted=1
    wait "$game" 2>/dev/null || true
    local tries=0
    until xdotool getdisplaygeometry >/dev/null 2>&1; do
        ((++tries < 60)) || return 1
        sleep 0.5
    done
    start
}

# Clicks the points in turn until the server has saved under KEY another value than OLD.
click_until_saved() {
    local key=$1 old=$2 point
    shift 2
    while true; do
        for point; do
            [[ $(saved "$key") == "$old" ]] || return 0
            kill -0 "$game" 2>/dev/null || restart_without_video || fail "the game ended before the server saved '$key'"
            ((SECONDS < patience)) || fail "the server never saved '$key'"
            xdotool mousemove "${point% *}" "${point#* }" click 1
            sleep 0.4
        done
    done
}

start
click_until_saved hourly_bonus.collected "" "$later" "$close_offer" "$hourly_bonus"
before=$(saved coins)
click_until_saved spin_index "" "$first_machine" "$spin"
after=$(saved coins)
((after < before)) || fail "a lost spin took the balance from $before to $after"

# The back key leads from the machine to the lobby and there to the question whether to quit.
while kill -0 "$game" 2>/dev/null; do
    ((SECONDS < patience)) || fail "the game did not quit"
    xdotool key Escape
    sleep 0.4
    xdotool mousemove "${quit% *}" "${quit#* }" click 1
    sleep 0.4
done
wait "$game" || fail "the game quit with status $?"

logins=$(saved logins)
start
click_until_saved logins "$logins" "$later" "$close_offer"
[[ $(ls "$accounts") == 1001.json ]] || fail "the second start made another account: $(ls "$accounts")"
[[ $(saved coins) -ge $after ]] || fail "the balance went from $after to $(saved coins) across the restart"

[[ -n $(find "$work/profile/VXDownload" -type f -print -quit) ]] || fail "nothing was downloaded"
! grep -qE 'Sanitizer|runtime error:' "$work/log" || fail "a sanitizer reported a fault"
echo "end-to-end: a spin took the balance from $before to $after, and the game came back to it after $SECONDS s"
