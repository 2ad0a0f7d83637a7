#!/usr/bin/env bash
# Asking a tool of ./dev for its help builds nothing once the tool is there, since a build without JOBS runs one
# compiler a core on a shared machine.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A copy of the script beside a built tool, and a ninja that only notes that it ran.
cp "$root/dev" "$root/packages.txt" "$work/"
mkdir -p "$work/build/probe/bin" "$work/fake"
touch "$work/build/probe/build.ninja"
printf '#!/bin/sh\necho "usage: casino-sim"\n' >"$work/build/probe/bin/casino-sim"
printf '#!/bin/sh\necho ran >>"%s/ninja.log"\n' "$work" >"$work/fake/ninja"
chmod +x "$work/build/probe/bin/casino-sim" "$work/fake/ninja"

status=0
for asked in --help -h; do
    rm -f "$work/ninja.log"
    printed=$(env -u JOBS PATH="$work/fake:$PATH" PRESET=probe "$work/dev" sim "$asked")
    [[ $printed == "usage: casino-sim" ]] || { echo "sim $asked printed: $printed"; status=1; }
    [[ ! -e $work/ninja.log ]] || { echo "sim $asked started a build"; status=1; }
done

# Without the help flag the tool is brought up to date first.
env -u JOBS PATH="$work/fake:$PATH" PRESET=probe "$work/dev" sim --machines 1 >/dev/null
[[ -e $work/ninja.log ]] || { echo "sim without --help built nothing"; status=1; }
exit $status
