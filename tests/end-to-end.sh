#!/usr/bin/env bash
# The real program in a real window: a new player goes from loading through the guide to one paid spin, quits, and
# starts again on the same account.
# Usage: xvfb-run -a -s "-screen 0 1136x640x24" tests/end-to-end.sh BUILD_FOLDER
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:?name the build folder}
readonly patience=270 player=new

# Window pixels. Clicks are repeated blindly, so each point is harmless on the screens before and after its own.
readonly later="862 474" close_offer="894 124" hourly_bonus="630 580" first_machine="285 220" spin="1005 580"
readonly quit="377 445"

source "$root/tests/support/end-to-end.bash"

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
