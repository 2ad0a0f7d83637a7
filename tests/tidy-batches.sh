#!/usr/bin/env bash
# The whole tidy checks the sources of a folder together: a finding in any of them still fails it, also in one that
# cannot share a batch with the others, and a clash between two sources is no finding.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src" "$work/build"
# Batches that passed are remembered here, not in the user's cache.
export XDG_CACHE_HOME=$work/cache

cat >"$work/.clang-tidy" <<'TEXT'
Checks: '-*,readability-duplicate-include'
WarningsAsErrors: '*'
HeaderFilterRegex: 'src/.*\.(h|cpp)$'
TEXT
# Each defines the same name, which a batch of two cannot hold; b and d include a header twice.
for name in a b c d e; do
    includes='#include <vector>'
    [[ $name == e ]] && includes+=$'\n#include "e.h"'
    [[ $name == [bd] ]] && includes+=$'\n#include <vector>'
    helper=int
    [[ $name == c ]] && helper=long
    printf '%s\nnamespace {\n%s shared() { return 1; }\n}\nint %s() { return shared(); }\n' \
        "$includes" "$helper" "$name" >"$work/src/$name.cpp"
done
{
    echo '['
    for name in a b c d e; do
        # As CMake writes it, one field a line.
        printf '{\n  "directory": "%s/build",\n  "command": "clang++-16 -std=c++20 -c %s/src/%s.cpp",\n  "file": "%s/src/%s.cpp"\n}' \
            "$work" "$work" "$name" "$work" "$name"
        [[ $name == e ]] && echo || echo ,
    done
    echo ']'
} >"$work/build/compile_commands.json"

tidy() { (cd "$work" && printf 'src/%s.cpp\n' "$@" | "$root/tools/tidy.sh" build 2>&1); }

status=0
if report=$(tidy a c); then :; else
    echo "two clean sources that clash failed the tidy:"
    echo "$report"
    status=1
fi
if report=$(tidy a b c d); then
    echo "the duplicate includes passed the tidy"
    status=1
fi
for name in b d; do
    grep -q "src/$name.cpp:2:1: error: duplicate include" <<<"$report" || { echo "no finding in $name.cpp"; status=1; }
done
if grep -q 'clang-diagnostic-error' <<<"$report"; then
    echo "the clash was reported:"
    echo "$report"
    status=1
fi
# A batch that passed passes at once while nothing that it reads changes; a header changed since fails it again.
echo 'inline int fromHeader() { return 2; }' >"$work/src/e.h"
if ! report=$(tidy e) || ! report=$(tidy e); then
    echo "a clean source failed the tidy:"
    echo "$report"
    status=1
fi
[[ -n $(ls "$XDG_CACHE_HOME/casino/tidy") ]] || { echo "the clean batch was not remembered"; status=1; }
printf '#include <vector>\n#include <vector>\n' >>"$work/src/e.h"
if report=$(tidy e); then
    echo "the duplicate include in a header that changed after a clean tidy passed"
    status=1
fi
grep -q "src/e.h:3:1: error: duplicate include" <<<"$report" || { echo "no finding in e.h:"; echo "$report"; status=1; }
exit $status
