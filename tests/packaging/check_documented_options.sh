#!/bin/bash
# Checks that the manual pages and the README's "Command line" section document the options
# the programs themselves print with --help: every option there has an entry under OPTIONS in
# the program's manual page and is named in the README section, and neither the pages nor the
# README's option tables list an option that --help does not know. The options are read from
# --help each time, so a new option needs its documentation before this passes.
# Usage: check_documented_options.sh README PROGRAM PAGE [PROGRAM PAGE ...]
set -euo pipefail

readme=$1
shift
if [ $# -eq 0 ] || [ $(($# % 2)) -ne 0 ]; then
    echo "usage: $0 README PROGRAM PAGE [PROGRAM PAGE ...]" >&2
    exit 2
fi

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The option names in a text: --name, without a value (--keys=FILE, --speak[=LANG]).
option_names() {
    grep -oE -- '(^|[^a-zA-Z0-9-])--[a-z][a-z0-9-]*' | sed 's/^[^-]*//' | sort -u
}

# The options a program's --help defines: every option of a usage line (one that names the
# program), and the option that begins an indented line of its own. An option of another
# command named in the prose ("espeak-ng --voices") is not one of them.
help_options() {
    awk -v program="$1" '
        { for (i = 1; i <= NF; i++) if ($i == program) { print; next } }
        /^[ \t]+--[a-z]/ { print $1 }
    ' | option_names
}

# The README's "Command line" section, up to the next heading of its level.
section=$(awk '/^## / { inside = ($0 == "## Command line") ; next } inside' "$readme")
[ -n "$section" ] || fail "$readme has no \"## Command line\" section"
# The options the section's tables give a row of their own.
readme_rows=$(grep -E '^\| *`--' <<<"$section" | cut -d'|' -f2 | option_names || true)

# The first words of each entry under OPTIONS of a manual page (the line after .TP or .TQ),
# with the roff escapes taken out: .BI \-\-keys " FILE" reads --keys FILE.
page_entries() {
    awk '
        /^\.SH / { inside = ($0 ~ /^\.SH "?OPTIONS"?$/); next }
        !inside { next }
        /^\.T[PQ]/ { tag = 1; next }
        tag { print; tag = 0 }
    ' "$1" | sed -E -e 's/^\.[A-Z]+ +//' -e 's/\\-/-/g' -e 's/\\f(\(..|\[[^]]*\]|.)//g' -e 's/\\[%&]//g' -e 's/"//g'
}

all_options=""
while [ $# -gt 0 ]; do
    program=$1
    page=$2
    shift 2
    name=$(basename "$program")
    if ! help=$("$program" --help); then
        fail "$name --help did not end with status 0"
        continue
    fi
    options=$(help_options "$name" <<<"$help")
    [ -n "$options" ] || fail "$name --help names no option"
    # --help itself is known, whether or not its text names it.
    known=$(printf '%s\n--help\n' "$options" | sort -u)
    all_options+="$known"$'\n'
    entries=$(page_entries "$page" | grep -E '^--' | option_names || true)

    for option in $options; do
        grep -qxF -- "$option" <<<"$entries" ||
            fail "$name --help prints $option, which has no entry under OPTIONS in $(basename "$page")"
        grep -qE -- "(^|[^a-zA-Z0-9-])$option([^a-z0-9-]|$)" <<<"$section" ||
            fail "$name --help prints $option, which the README's Command line section does not name"
    done
    for option in $entries; do
        grep -qxF -- "$option" <<<"$known" ||
            fail "$(basename "$page") has an entry for $option, which $name --help does not print"
    done
done

for option in $readme_rows; do
    grep -qxF -- "$option" <<<"$all_options" ||
        fail "the README's Command line section has a row for $option, which no --help prints"
done

if [ $failures -ne 0 ]; then
    exit 1
fi
echo "every option of --help is in the manual pages and the README"
