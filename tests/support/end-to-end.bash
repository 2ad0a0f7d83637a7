# What the end-to-end scripts share: the game started in a process group of its own against a fresh profile, and the
# account file that its stand-in server keeps. The script sets root, build, patience and player before sourcing this,
# and may set forced, the episodes that the first spins play.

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
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$root/tools/run.sh" "$build" --player "$player" \
        --profile "$work/profile" --seed 1 --date 2018-06-12 --window 1136x640 --force "${forced:-lose,lose,lose}" \
        </dev/null >>"$work/log" 2>&1 &
    game=$!
    set +m
}
trap '[[ -z $game ]] || { kill -KILL -- "-$game"; wait "$game"; } 2>/dev/null || true; rm -rf -- "$work"' EXIT
trap 'exit 1' INT TERM

fail() {
    echo "end-to-end: $*" >&2
    ! declare -F on_failure >/dev/null || on_failure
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

# Fails unless the game still runs within the patience; WHAT names the awaited step.
alive_or_fail() {
    kill -0 "$game" 2>/dev/null || restart_without_video || fail "the game ended before $1"
    ((SECONDS < patience)) || fail "the game never reached $1"
}

# Clicks the points in turn until the server has saved under KEY another value than OLD. A script may define
# between_clicks, which then runs before each click.
click_until_saved() {
    local key=$1 old=$2 point
    shift 2
    while true; do
        for point; do
            [[ $(saved "$key") == "$old" ]] || return 0
            alive_or_fail "saving '$key'"
            ! declare -F between_clicks >/dev/null || between_clicks
            xdotool mousemove "${point% *}" "${point#* }" click 1
            sleep 0.4
        done
    done
}
