#!/usr/bin/env bash
# Behind ./dev tidy: clang-tidy over the sources that stdin lists, one a line, with the compile database of build
# folder $1; it fails on any finding. A run spends most of its time on the headers, so sources that share their
# compile command are checked two dozen at a time, as one file that includes them.
set -euo pipefail
out=$(cd "$1" && pwd)
batches=$out/tidy
size=24

tidy() { clang-tidy-16 --quiet "$@" 2>&1 | { grep -v ' warnings\? generated\.$' || true; }; }

# A batch that passed clean once passes again while all that clang-tidy reads for it stays the same: the text of its
# sources and of every header that they include (the checks read directives too, which the preprocessor's output drops),
# its command, the checks and this script. Most of a fresh clone's batches were checked before, in another clone or work
# tree, so paths under the project's folder are taken relative to it.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
passed=${XDG_CACHE_HOME:-$HOME/.cache}/casino/tidy
batchKey() {
    local batch=$1 line words=() preprocess=() files=() file folder=$1
    line=$(awk -v file="\"file\": \"$batch\"" '/^  "command": /{ command = $0 } index($0, file) { print command; exit }' \
        "$batches/compile_commands.json")
    line=${line#  \"command\": \"}
    line=${line%\",}
    [[ -n $line ]] || return 1
    read -ra words <<<"$line"
    for ((i = 0; i < ${#words[@]}; i++)); do
        case ${words[i]} in
        -o) ((++i)) ;;
        -c) preprocess+=(-M) ;;
        *) preprocess+=("${words[i]}") ;;
        esac
    done
    read -ra files <<<"$(cd "$out" && "${preprocess[@]}" -o - 2>/dev/null | sed 's/^[^:]*://; s/\\$//' | tr '\n' ' ')"
    ((${#files[@]})) || return 1
    {
        clang-tidy-16 --version
        cat "${BASH_SOURCE[0]}"
        while [[ $folder != / ]]; do
            folder=$(dirname "$folder")
            [[ ! -f $folder/.clang-tidy ]] || cat "$folder/.clang-tidy"
        done
        printf '%s\n' "${preprocess[@]}"
        # The batch itself names its sources by their full paths.
        cat "$batch"
        for file in "${files[@]}"; do [[ $file == "$batch" ]] || printf '%s\n' "$file"; done | (cd "$out" && xargs sha256sum)
    } | sed "s|$root|@|g" | sha256sum | cut -d' ' -f1
}

# Checks one batch. Where two of its sources define the same file-local name (each machine's `registered`, say), the
# later one's is renamed for the batch by a macro. A source that fails for another reason (a renamed name that is also
# a member's) waits for a second batch of those left, without renames; the first source of a batch has nothing before
# it to clash with, so one that fails there is checked alone. Each batch finds its own clashes: a name that clashed in
# another batch is often one that a source here only uses (a member's, a header's), and renaming it there would break
# the batch into sources checked alone.
if [[ ${2-} == --batch ]]; then
    batch=$3
    key=$(set -o pipefail && batchKey "$batch") || key=""
    [[ -z $key || ! -e $passed/$key ]] || { touch "$passed/$key" && exit 0; }
    said=""
    mapfile -t queue < <(sed -n 's/^#include "\(.*\)"$/\1/p' "$batch")
    declare -A plain=()
    alone=() status=0
    while ((${#queue[@]})); do
        sources=("${queue[@]}") queue=() renames=()
        for i in "${!sources[@]}"; do renames[i]=""; done
        for round in {1..6}; do
            for i in "${!sources[@]}"; do
                for name in ${renames[i]}; do echo "#define $name ${name}_batched$i"; done
                echo "#include \"${sources[i]}\""
                for name in ${renames[i]}; do echo "#undef $name"; done
            done >"$batch"
            # A batch may hold every member of a class, and so see a private field that none uses; which
            # batch holds which source shifts as sources come and go, and a finding must not come and go with it.
            report=$(tidy --checks=-bugprone-suspicious-include --extra-arg=-ferror-limit=0 --extra-arg=-Wno-unused-private-field \
                -p "$batches" "$batch") && checked=0 || checked=$?
            errors=$(grep '\[clang-diagnostic-error\]$' <<<"$report" || true)
            if [[ -z $errors ]]; then
                [[ -z $report ]] || echo "$report"
                said+=$report
                ((checked == 0)) || status=1
                break
            fi
            kept=() keptRenames=() moved=0
            for i in "${!sources[@]}"; do
                source=${sources[i]}
                mine=$(awk -v at="$source:" 'index($0, at) == 1' <<<"$errors")
                clashes=$(sed -n "s/.* error: redefinition of '\([A-Za-z_][A-Za-z0-9_]*\)'.* \[clang-diagnostic-error\]$/\1/p" \
                    <<<"$mine" | sort -u)
                if [[ -n $mine && ( $i == 0 || -z $clashes ) ]]; then
                    ((i == 0)) && alone+=("$source") || queue+=("$source")
                    plain[$source]=1 moved=1
                    continue
                fi
                # The other errors of a source with clashes may follow from them, and are seen again once renamed.
                if [[ -n $clashes ]]; then
                    for ((later = i; later < ${#sources[@]}; later++)); do
                        ((later == i)) || [[ -z ${plain[${sources[later]}]-} ]] || continue
                        for name in $clashes; do
                            [[ " ${renames[later]} " == *" $name "* ]] || ! grep -qw -- "$name" "${sources[later]}" ||
                                renames[later]+=" $name"
                        done
                    done
                    moved=1
                fi
                kept+=("$source") keptRenames+=("${renames[i]}")
            done
            if ((!moved || round == 6)); then
                alone+=("${kept[@]}")
                break
            fi
            ((${#kept[@]})) || break
            sources=("${kept[@]}") renames=("${keptRenames[@]}")
        done
    done
    for source in "${alone[@]}"; do
        echo "tidy: $source is checked alone, as it fails to compile beside the others" >&2
        report=$(tidy -p "$out" "$source") || status=1
        [[ -z $report ]] || echo "$report"
        said+=$report
    done
    if [[ -n $key && $status == 0 && -z $said ]]; then
        mkdir -p "$passed"
        touch "$passed/$key"
    fi
    exit "$status"
fi

rm -rf "$batches"
mkdir -p "$batches"
# What no tidy has met for a month is forgotten.
[[ ! -d $passed ]] || find "$passed" -type f -mtime +30 -delete
# Groups the sources by their compile command, less the file's own paths, in the order given, and writes a database
# for the batches with the command of each one's first source.
awk -v batches="$batches" -v size="$size" '
    FNR == NR { order[++wanted] = $0; next }
    /^  "directory": / { directory = $0; next }
    /^  "command": / { command = $0; next }
    /^  "file": / {
        file = $0
        sub(/^  "file": "/, "", file)
        sub(/",?$/, "", file)
        directories[file] = directory
        commands[file] = command
    }
    END {
        for (i = 1; i <= wanted; i++) {
            file = order[i]
            if (!(file in commands)) {
                print "tidy: " file " is in no compile command" >"/dev/stderr"
                failed = 1
                continue
            }
            key = commands[file]
            sub(/ -o [^ ]+/, "", key)
            sub(/ -c [^ ]+",?$/, "", key)
            if (count[key]++ % size == 0) {
                name = batches "/" ++batch ".cpp"
                current[key] = name
                line = commands[file]
                sub(/ -c [^ ]+",?$/, " -c " name "\",", line)
                entries = entries (batch > 1 ? ",\n" : "") "{\n" directories[file] "\n" line "\n  \"file\": \"" name "\"\n}"
            }
            printf "#include \"%s\"\n", file >>(current[key])
            close(current[key])
        }
        print "[\n" entries "\n]" >(batches "/compile_commands.json")
        exit failed
    }
' <(sed "s|^|$PWD/|") "$out/compile_commands.json"

find "$batches" -name '*.cpp' | sort -V | xargs -P "${JOBS:-$(nproc)}" -n 1 "$0" "$out" --batch
