#!/usr/bin/env bash
# The real program in a real window: a veteran opens the store from the lobby, collects its daily bonus there, and
# spins once in a machine that the lobby's first page opens through its tournament.
# Usage: xvfb-run -a -s "-screen 0 1136x640x24" tests/end-to-end-veteran.sh BUILD_FOLDER [SCREENSHOT_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:?name the build folder}
shots=${2:-}
readonly patience=240 player=veteran
source "$root/tests/support/end-to-end.bash"

# Window pixels. Clicks are repeated blindly, so each point is harmless on the screens before and after its own. The
# offer's close button lies on the lobby's fourth tile, a machine of the seventh model whether or not the lobby's
# sale card has moved the tiles on (10, or 7 behind the card); tapped twice, the tile downloads the machine and then
# opens its tournament, whose play button leads into it. In the lobby that button is the free coins button.
readonly buy="497 35" daily_bonus="566 594" close_offer="936 124" play_tournament="626 600" spin="1005 580"
readonly collect_reward="574 480"
# On the store the offer's close button lies on the punch card, which then shows its rules over the store: a click that
# lands there before the store takes clicks leaves them open. Their close button would buy the dearest pack on the bare
# store, so it is clicked only while their green button shows. Likewise a loaded computer may take the back key for
# those rules rather than for the store, which is then closed while two of its price buttons show.
readonly rules_button="470 430" close_rules="868 174" store_prices=("955 262" "955 528")

# The colour of one window pixel, as #RRGGBB.
pixel() {
    import -window root -crop "1x1+${1% *}+${1#* }" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | tail -1
}

# True when the buttons' green shows at each point; no screen between the lobby and a machine has it there.
green_at() {
    local point colour
    for point; do
        colour=$(pixel "$point") || return 1
        ((16#${colour:1:2} < 0x60 && 16#${colour:3:2} > 0xA0 && 16#${colour:5:2} < 0x40)) || return 1
    done
}

between_clicks() {
    green_at "$rules_button" || return 0
    xdotool mousemove "${close_rules% *}" "${close_rules#* }" click 1
    sleep 0.4
}

# True when the last spin that the server keeps for taking back was played in this machine. A machine's state alone
# says too little, since some features keep one for machines that were never entered.
spun_in() {
    local text
    text=$(cat "$account" 2>/dev/null) || return 1
    [[ $text == *'"undo":['* ]] || return 1
    text=${text##*'{"changes":'}
    [[ $text == *"\"inside\":{\"$1\":"* ]]
}

# Clicks the points in turn until the last spin was in one of the machines (ID|ID).
click_until_spun() {
    local ids=$1 point id
    shift
    while true; do
        for point; do
            for id in ${ids//|/ }; do
                spun_in "$id" && { entered=$id; return 0; }
            done
            alive_or_fail "a spin in machine $ids"
            between_clicks
            ! green_at "${store_prices[@]}" || { xdotool key Escape; sleep 0.4; }
            xdotool mousemove "${point% *}" "${point#* }" click 1
            sleep 0.4
        done
    done
}

shot() { [[ -z $shots ]] || import -window root "$shots/$1.png" 2>/dev/null || true; }
on_failure() { shot failed; }

start
click_until_saved daily_bonus.day "" "$close_offer" "$buy" "$daily_bonus"
shot store
between_clicks
# The back key closes the store. An offer may follow it, which the first click then closes: on the offer, the point of
# the video's reward is its buy button, so the close button comes again just before it.
xdotool key Escape
sleep 3
click_until_spun "10|7" "$close_offer" "$play_tournament" "$close_offer" "$collect_reward" "$spin"
shot "machine-$entered"

! grep -qE 'Sanitizer|runtime error:' "$work/log" || fail "a sanitizer reported a fault"
echo "end-to-end: the store's daily bonus and a spin in machine $entered after $SECONDS s"
