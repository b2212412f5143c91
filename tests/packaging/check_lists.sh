#!/bin/bash
# Installs a built tree with `cmake --install` into a scratch prefix and checks the ready word
# lists and the AppStream metainfo there: every list of data/lists is installed unchanged and
# none else, each names its source and licence and is named in the copyright file, and the
# installed game reads each one whole (its own count of the words) and plays it with results
# kept; the metainfo validates and names the installed menu entry.
# Usage: check_lists.sh SOURCE_DIR BUILD_DIR
set -euo pipefail

source_dir=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
scratch=$build/lists-check
rm -rf "$scratch"
mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The words each list holds: the entries as published, an entry with an optional ending or a
# slash counting twice, "equip (-ped, -ment)" three times.
declare -A expected=(
    [england-year-1-common-exception-words.quillabee]=45
    [england-year-2-common-exception-words.quillabee]=64
    [england-years-3-4-statutory-words.quillabee]=109
    [england-years-5-6-statutory-words.quillabee]=104
    [dolch-pre-primer.quillabee]=40
    [dolch-primer.quillabee]=52
    [dolch-first-grade.quillabee]=41
    [dolch-second-grade.quillabee]=46
    [dolch-third-grade.quillabee]=41
    [dolch-nouns.quillabee]=95
)

command -v appstreamcli >/dev/null || {
    echo "FAIL: appstreamcli is missing (scripts/lib/setup.sh lists the package that brings it)"
    exit 1
}

prefix=$scratch/prefix
if ! cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log"
    echo "FAIL: cmake --install failed"
    exit 1
fi
installed=$prefix/share/quillabee/lists
game=$prefix/bin/quillabee

shopt -s nullglob
sources=("$source_dir"/data/lists/*.quillabee)
[ ${#sources[@]} -gt 0 ] || fail "data/lists holds no word list"
for list in "${sources[@]}"; do
    name=$(basename "$list")
    [ -n "${expected[$name]:-}" ] || fail "$name is not in this test's table of lists"
done
for name in "${!expected[@]}"; do
    [ -f "$source_dir/data/lists/$name" ] || fail "data/lists/$name is missing"
done
for list in "$installed"/*; do
    [ -f "$source_dir/data/lists/$(basename "$list")" ] || fail "share/quillabee/lists holds $(basename "$list"), which data/lists does not"
done

# The copyright file's Files patterns that name the lists.
patterns=()
while read -r pattern; do
    patterns+=("$pattern")
done < <(sed -n 's/^Files: \(data\/lists\/.*\)$/\1/p' "$source_dir/packaging/copyright")

printf 'Pupil\n' >"$scratch/pupil.keys"
for list in "${sources[@]}"; do
    name=$(basename "$list")
    copy=$installed/$name
    if [ ! -f "$copy" ]; then
        fail "share/quillabee/lists/$name is not installed"
        continue
    fi
    cmp -s "$list" "$copy" || fail "share/quillabee/lists/$name differs from data/lists/$name"

    head -n 1 "$copy" | grep -q '^# Quillabee word list: .' || fail "$name does not begin with its title"
    grep -q '^# Source: .' "$copy" || fail "$name names no source"
    grep -q '^# Licence: .' "$copy" || fail "$name names no licence"
    named=false
    for pattern in "${patterns[@]}"; do
        # shellcheck disable=SC2053 # the pattern is a glob on purpose
        [[ data/lists/$name == $pattern ]] && named=true
    done
    $named || fail "packaging/copyright names no source or licence for data/lists/$name"

    # Without --results the game refuses a longer list, saying how many words it read.
    status=0
    "$game" --headless --words "$copy" --keys "$scratch/pupil.keys" >/dev/null 2>"$scratch/count.err" || status=$?
    words=${expected[$name]:-?}
    if [ $status -ne 2 ] || ! grep -q ": holds $words words; " "$scratch/count.err"; then
        fail "$name: the game did not count $words words (status $status: $(cat "$scratch/count.err"))"
    fi
    # With results kept it opens, asks the name and chooses the words due: the key script
    # ends after the name (status 3), with nothing refused.
    rm -f "$scratch/results.csv"
    status=0
    "$game" --headless --words "$copy" --results "$scratch/results.csv" --keys "$scratch/pupil.keys" \
        >/dev/null 2>"$scratch/play.err" || status=$?
    if [ $status -ne 3 ] || [ "$(cat "$scratch/play.err")" != "quillabee: out of keys" ]; then
        fail "$name does not play with --results (status $status: $(cat "$scratch/play.err"))"
    fi
done

# The same run refuses a list with a word twice, so a list it plays was read through.
if [ ${#sources[@]} -gt 0 ]; then
    { cat "${sources[0]}"; grep -v '^#' "${sources[0]}" | head -n 1; } >"$scratch/twice.quillabee"
    status=0
    "$game" --headless --words "$scratch/twice.quillabee" --results "$scratch/results.csv" \
        --keys "$scratch/pupil.keys" >/dev/null 2>&1 || status=$?
    [ $status -eq 2 ] || fail "a list with a word twice was not refused (status $status)"
fi

metainfo=$prefix/share/metainfo/io.github.quillabee.Quillabee.metainfo.xml
if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
        fail "appstreamcli validate --no-net: $(cat "$scratch/appstream.log")"
    desktop_id=$(sed -n 's/.*<launchable type="desktop-id">\(.*\)<\/launchable>.*/\1/p' "$metainfo")
    [ -n "$desktop_id" ] && [ -f "$prefix/share/applications/$desktop_id" ] ||
        fail "the metainfo's launchable '$desktop_id' is not an installed menu entry"
else
    fail "share/metainfo/io.github.quillabee.Quillabee.metainfo.xml is not installed"
fi

if [ $failures -ne 0 ]; then
    exit 1
fi
echo "${#sources[@]} word lists and the metainfo install and read"
