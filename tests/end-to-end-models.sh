#!/usr/bin/env bash
# The real program in a real window: a veteran turns the lobby's pages with its arrows and spins once in a machine of
# each model, leaving each by the back key.
# Usage: xvfb-run -a -s "-screen 0 1136x640x24" tests/end-to-end-models.sh BUILD_FOLDER [SCREENSHOT_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:?name the build folder}
shots=${2:-}
readonly patience=240 player=veteran
# Every spin loses, so that no feature holds the machine when the tour leaves it.
readonly forced=$(printf 'lose,%.0s' {1..23})lose
source "$root/tests/support/end-to-end.bash"

# A machine of each model as ID:PLACE:MODEL, PLACE counting the veteran's lobby from its first tile, in the order of
# the pages. Each is the model's first machine in the lobby, but for the seventh model's, whose tile opens its
# tournament first.
readonly tour=(10001:1:Theme 10:4:ThemeModel7 75:6:ThemeModel1 86:7:ThemeModel4 10083:100:ThemeModel2
    10085:102:ThemeModel3 10098:115:ThemeModel6 30012:124:ThemeModel5)

# Window pixels: the centres of the tiles by column and row (upper, lower), the page arrows, the play button of the tournament that a
# tile opens while it runs one (in a machine, the win panel), the spin button (in the lobby a gap in the footer), and
# the crops over the chevrons of the two page arrows.
readonly columns=(215 444 672 901) rows=(175 384) previous_page="48 293" next_page="1088 293"
readonly play_tournament="626 600" spin="1005 580"
readonly arrow_crops=(12x12+38+287 12x12+1086+287) price_crop=40x12+195+416
readonly per_page=8 per_row=4
# Taps on a tile after which one that still has entered nothing is taken to be lost: about 20 s, where a machine is
# entered within a few.
readonly blind_taps=30

# The lobby's first page gives its first column to the sale card once the card's art has downloaded, and then shows
# fewer tiles. The tour looks for the card whenever it is on that page, and learns better from a wrong machine.
banner_columns=0
page=1

shot() { [[ -z $shots ]] || import -window root "$shots/$1.png" 2>/dev/null || true; }
on_failure() { shot failed; }

# True when the lobby shows with nothing in front of it: both page arrows show their white chevrons, which a dialog's
# veil and a machine's screen both hide.
lobby_clear() {
    local crop
    for crop in "${arrow_crops[@]}"; do
        [[ $(import -window root -crop "$crop" -resize 1x1 -format '%[fx:r > 0.6 && g > 0.6 && b > 0.7]' info: \
            2>/dev/null) == 1 ]] || return 1
    done
}

# Whether the first column shows the sale card: its green price button, where a tile shows gold.
sale_card_shown() {
    [[ $(import -window root -crop "$price_crop" -resize 1x1 -format '%[fx:g > r + 0.05]' info: 2>/dev/null) == 1 ]]
}

# The back key leaves a machine and closes whatever the lobby shows in front; pressed in the clear lobby it would
# open the question before quitting, which the next press closes.
to_lobby() {
    until lobby_clear && sleep 0.5 && lobby_clear; do
        alive_or_fail "the lobby"
        xdotool key Escape
        sleep 1
    done
}

# The machine of the last spin that the server keeps for taking back.
last_spun() {
    local text
    text=$(cat "$account" 2>/dev/null) || return 0
    [[ $text == *'"undo":['* ]] || return 0
    text=${text##*'{"changes":'}
    grep -so '"machines":{"added":[a-z]*,"inside":{"[0-9]*"' <<<"$text" | grep -o '[0-9]*"$' | tr -d '"' || true
}

# The page and the window pixel of the tile at PLACE.
tile_at() {
    local place=$1 first_page=$((2 * (per_row - banner_columns))) index column
    if ((place <= first_page)); then
        index=$((place - 1))
        column=$((banner_columns + index % (per_row - banner_columns)))
        echo 1 "${columns[column]}" "${rows[index / (per_row - banner_columns)]}"
    else
        index=$((place - first_page - 1))
        echo $((2 + index / per_page)) "${columns[index % per_row]}" "${rows[index % per_page / per_row]}"
    fi
}

turn_to() {
    while ((page != $1)); do
        lobby_clear || to_lobby
        if ((page < $1)); then
            xdotool mousemove ${next_page} click 1
            page=$((page + 1))
        else
            xdotool mousemove ${previous_page} click 1
            page=$((page - 1))
        fi
        sleep 0.25
    done
}

# The machines that the account keeps anything for, one a line: an entered machine keeps a record of its play.
entered() { grep -so '"[0-9]*":{' "$account" | sort -u || true; }

# The window pixel of the tile at PLACE on the page shown, which turns to it first. On the first page the sale card
# is looked for each time, as its art may arrive while the tour taps.
aim_at() {
    local place=$1 target
    to_lobby
    if ((page == 1)); then
        banner_columns=0
        ! sale_card_shown || banner_columns=1
    fi
    read -r target x y < <(tile_at "$place")
    turn_to "$target"
}

# Taps the tile at PLACE until a machine is entered (once to download it, then to enter it or its tournament), then the
# play and spin buttons until a spin is saved; true when both were in machine ID. The tile is not tapped again inside,
# where it may lie on a machine's side widget. Taps that enter nothing new for a while may have landed on something
# in front of the lobby, or in a machine already known, so the back key closes it before the tile is looked for again.
spin_from_tile() {
    local id=$1 place=$2 before x y new taps=0
    before=$(entered)
    [[ $before != *"\"$id\":{"* ]] || fail "machine $id was entered before the tour came to it"
    aim_at "$place"
    while [[ $(entered) == "$before" ]]; do
        alive_or_fail "entering machine $id"
        if ((++taps % blind_taps == 0)); then
            xdotool key Escape
            sleep 1
            [[ $(entered) == "$before" ]] || break
            aim_at "$place"
        elif ((page == 1 && banner_columns != $(sale_card_shown && echo 1 || echo 0))) && lobby_clear; then
            aim_at "$place"
        fi
        xdotool mousemove "$x" "$y" click 1
        sleep 0.6
    done
    new=$(comm -13 <(echo "$before") <(entered))
    [[ $new == *"\"$id\":{"* ]] || { opened=$(grep -o '[0-9]*' <<<"$new" | head -1) && return 1; }
    before=$(saved spin_index)
    while [[ $(saved spin_index) == "$before" ]]; do
        alive_or_fail "a spin in machine $id"
        xdotool mousemove ${play_tournament} click 1
        sleep 0.4
        xdotool mousemove ${spin} click 1
        sleep 0.4
    done
    [[ $(last_spun) == "$id" ]] || fail "the spin in machine $id was saved for machine $(last_spun)"
}

start
to_lobby
for stop in "${tour[@]}"; do
    IFS=: read -r id place model <<<"$stop"
    tries=0
    until spin_from_tile "$id" "$place"; do
        ((++tries < 2)) || fail "the tile at place $place opened machine $opened, not $id ($model)"
        banner_columns=$((1 - banner_columns))
    done
    shot "$model-$id"
    echo "end-to-end: a spin in machine $id ($model) on page $page after $SECONDS s"
done
to_lobby

! grep -qE 'Sanitizer|runtime error:' "$work/log" || fail "a sanitizer reported a fault"
echo "end-to-end: a spin in a machine of each of ${#tour[@]} models after $SECONDS s"
