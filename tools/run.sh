#!/usr/bin/env bash
# Behind ./dev run: starts the stand-in servers, plays the game against them, and ends them with it.
set -euo pipefail
programs=$1/bin
shift

die() {
    echo "run: $*" >&2
    exit 2
}

usage() {
    cat <<'TEXT'
./dev run [OPTION]...   play, against the stand-in servers (docs/stand-in.md)
  --fresh                  start over; the old profile is kept as PROFILE.old
  --friend                 a second window on the same stand-in, as another player who is the first one's friend
                           on the sandbox social network (its data in PROFILE/friend)
  --player new|veteran     a new player, or one of level 60 with every machine open
  --edition NAME           a file in res/editions/, without .plist
  --profile DIR            the player's data (default: ~/.local/share/casino-dev/EDITION-PLAYER)
  --window WxH, --tablet   the window's size; an iOS edition as on an iPad, in a 4:3 window
  --seed N, --sets A,B, --economy N, --date 2018-11-22, --event ID,..., --force EPISODE,..., --batch N, --debug
TEXT
}

fresh=false friend=false profile= edition=default player=new
server_options=() game_options=()
while (($#)); do
    option=$1
    shift
    if [[ $option == --*=* ]]; then
        set -- "${option#*=}" "$@"
        option=${option%%=*}
    fi
    case $option in
    -h | --help) usage && exit 0 ;;
    --fresh) fresh=true && continue ;;
    --friend) friend=true && continue ;;
    --tablet | --debug) game_options+=("$option") && continue ;;
    --profile | --edition | --player | --seed | --window | --sets | --economy | --date | --event | --force | --batch) ;;
    *) die "unknown option $option; see ./dev run --help" ;;
    esac
    (($#)) || die "$option needs a value"
    case $option in
    --profile) profile=${1%/} ;;
    --edition) edition=$1 ;;
    --player) player=$1 ;;
    --seed) server_options+=(--seed "$1") game_options+=(--seed "$1") ;;
    --window) game_options+=(--window "$1") ;;
    *) server_options+=("$option" "$1") ;;
    esac
    shift
done
[[ " ${server_options[*]} " == *" --seed "* ]] || server_options+=(--seed "$RANDOM$RANDOM")
profile=${profile:-${XDG_DATA_HOME:-$HOME/.local/share}/casino-dev/$edition-$player}

# The profile before it is kept as PROFILE.old. A folder that this script has not played in is left alone.
if $fresh && [[ -n $(ls -A "$profile" 2>/dev/null) ]]; then
    [[ -d $profile/standin ]] || die "$profile is no profile; name an empty folder"
    [[ ! -e $profile.old || -d $profile.old/standin ]] || die "$profile.old is in the way"
    rm -rf -- "$profile.old"
    mv -- "$profile" "$profile.old"
fi
mkdir -p -- "$profile"

# Some editions ship art of their own kinds, which the stand-in paints with these sets.
for kind in $("$programs/casino" --edition "$edition" --bundled-art); do
    case $kind in
    round-tiles) server_options+=(--sets round_tiles) ;;
    double-size-launch) server_options+=(--sets loading_double) ;;
    double-size-four-sale) server_options+=(--sets four_sale_double) ;;
    esac
done

exec {from_server}< <(exec "$programs/casino-server" --folder "$profile/standin" --player "$player" "${server_options[@]}")
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
read -r -u "$from_server" game_port http_port key app_folder || die "the stand-in server did not start"

client=("$programs/casino" --edition "$edition" --app-folder "$app_folder" "${game_options[@]}"
    --set "server=http://127.0.0.1:$http_port/" --set "UpdatePublicKey=$key"
    --set "SocialGraphHost=http://127.0.0.1:$http_port/social"
    --set GameServerHost=127.0.0.1 --set AltGameServerHost=127.0.0.1 --set "GameServerPort=$game_port")

# The friend is the second person of the sandbox network's circle, on an account of its own.
if $friend; then
    mkdir -p -- "$profile/friend"
    "${client[@]}" --profile "$profile/friend" --set SandboxSocialPerson=2 &
    friend_client=$!
    trap 'kill "$friend_client" "$server" 2>/dev/null || true' EXIT
fi
"${client[@]}" --profile "$profile"
