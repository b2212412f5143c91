#!/bin/bash
# Builds the Debian package from a built tree, unpacks it into a scratch root and checks
# what it holds: the programs, their manual pages, the menu entry and the file type of word
# lists it opens, the icons, the AppStream metainfo, the ready word lists, the copyright file
# and changelog, the section, the Depends line and the version; then lintian, Debian's own
# checker, must find no error and no warning in it.
# Usage: check_package.sh BUILD_DIR VERSION
set -euo pipefail

build=$(cd "$1" && pwd)
version=$2
scratch=$build/packaging-check
rm -rf "$scratch"
mkdir -p "$scratch/tmp"
# The tools' own temporary files (lintian leaves one behind) stay in the scratch folder.
export TMPDIR="$scratch/tmp"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate update-mime-database appstreamcli lintian man; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing (scripts/lib/setup.sh lists the packages that bring it)"
        exit 1
    fi
done

# A package directory of its own, so that this can run beside the other tests.
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    fail "cpack could not build the package"
    exit 1
fi
shopt -s nullglob
debs=("$scratch"/*.deb)
if [ ${#debs[@]} -ne 1 ]; then
    fail "expected one .deb in $scratch, found ${#debs[@]}"
    exit 1
fi
deb=${debs[0]}
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

root=$scratch/root
dpkg-deb -x "$deb" "$root"

for program in usr/bin/quillabee usr/bin/quillabee-draw usr/bin/quillabee-report; do
    [ -x "$root/$program" ] || fail "$program is missing or not executable"
done
desktop=$root/usr/share/applications/quillabee.desktop
[ -f "$desktop" ] || fail "usr/share/applications/quillabee.desktop is missing"

# An icon's size and colour type stand at fixed places in its PNG header.
for size in 64 128; do
    icon=usr/share/icons/hicolor/${size}x${size}/apps/quillabee.png
    if [ ! -f "$root/$icon" ]; then
        fail "$icon is missing"
        continue
    fi
    header=$(od -An -tu1 -j16 -N10 "$root/$icon" | tr -s ' ' | sed 's/^ //')
    expected="0 0 0 $size 0 0 0 $size 8 6"
    [ "$header" = "$expected" ] || fail "$icon is not a ${size}x${size} RGBA PNG (header: $header)"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
[[ $depends =~ (^|[ ,])libsdl2-2\.0-0([ ,]|$) ]] || fail "Depends does not name libsdl2-2.0-0"
[[ $depends =~ (^|[ ,])libpng16-16([ ,]|$) ]] || fail "Depends does not name libpng16-16"

# The menu entry's one main category and the package's section say the same: education.
section=$(dpkg-deb -f "$deb" Section)
[ "$section" = education ] || fail "the package's section is '$section', not education"
if [ -f "$desktop" ]; then
    # Its hints count too: two main categories, for one, put the game twice in a menu.
    validation=$(desktop-file-validate "$desktop" 2>&1) || fail "the desktop entry does not validate"
    [ -z "$validation" ] || fail "desktop-file-validate: $validation"
    grep -qx 'Exec=quillabee %f' "$desktop" || fail "the desktop entry does not start quillabee with the file opened"
    grep -qx 'MimeType=application/x-quillabee-words;' "$desktop" || fail "the desktop entry does not open word lists"
    grep -qx 'Icon=quillabee' "$desktop" || fail "the desktop entry does not name the quillabee icon"
    grep -qE '^Categories=(.*;)?Education;' "$desktop" || fail "the desktop entry is not in Education"
fi

# The word lists' file type: the database that shared-mime-info builds from the package's file
# knows *.quillabee as a word list, a kind of plain text.
mime=$root/usr/share/mime
if [ -f "$mime/packages/quillabee.xml" ]; then
    scratch_mime=$scratch/mime
    mkdir -p "$scratch_mime/packages"
    cp "$mime/packages/quillabee.xml" "$scratch_mime/packages/"
    if XDG_DATA_HOME=$scratch update-mime-database "$scratch_mime" >"$scratch/mime.log" 2>&1 && [ ! -s "$scratch/mime.log" ]; then
        grep -qx '50:application/x-quillabee-words:\*\.quillabee' "$scratch_mime/globs2" ||
            fail "the MIME database does not know *.quillabee ($(cat "$scratch_mime/globs2"))"
        grep -qx 'application/x-quillabee-words text/plain' "$scratch_mime/subclasses" ||
            fail "a word list is not plain text to the MIME database"
    else
        fail "update-mime-database refuses usr/share/mime/packages/quillabee.xml: $(cat "$scratch/mime.log")"
    fi
else
    fail "usr/share/mime/packages/quillabee.xml is missing"
fi

# The metainfo software centres read validates as AppStream and names the menu entry.
metainfo=$root/usr/share/metainfo/io.github.quillabee.Quillabee.metainfo.xml
if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
        fail "appstreamcli validate --no-net: $(cat "$scratch/appstream.log")"
    grep -q '<launchable type="desktop-id">quillabee.desktop</launchable>' "$metainfo" ||
        fail "the metainfo does not name the menu entry quillabee.desktop"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo does not carry version $version"
else
    fail "usr/share/metainfo/io.github.quillabee.Quillabee.metainfo.xml is missing"
fi

# The ready word lists, each as the sources hold it.
source_lists=$(cd "$(dirname "$0")/../../data/lists" && pwd)
for list in "$source_lists"/*.quillabee; do
    cmp -s "$list" "$root/usr/share/quillabee/lists/$(basename "$list")" ||
        fail "usr/share/quillabee/lists/$(basename "$list") is missing or differs from data/lists"
done

# man finds each page where the package puts it, and renders it without a complaint.
for page in quillabee quillabee-draw quillabee-report; do
    found=$(MANPATH=$root/usr/share/man man -w "$page" 2>/dev/null) || found=
    if [ "$found" != "$root/usr/share/man/man1/$page.1.gz" ]; then
        fail "man does not find $page(1) in the package (found '$found')"
        continue
    fi
    complaints=$(MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$found" 2>&1 >/dev/null)
    [ -z "$complaints" ] || fail "man $page: $complaints"
    zcat "$found" | grep -q "^\.TH .*\"Quillabee $version\"" || fail "$page(1) does not carry version $version"
done

docs=$root/usr/share/doc/quillabee
[ -f "$docs/copyright" ] || fail "usr/share/doc/quillabee/copyright is missing"
if [ -f "$docs/changelog.gz" ]; then
    first=$(zcat "$docs/changelog.gz" | head -n 1)
    [[ $first == "quillabee ($version) "* ]] || fail "the changelog starts '$first', not with version $version"
else
    fail "usr/share/doc/quillabee/changelog.gz is missing"
fi

# Every tag at error or warning level fails; lintian's note that it runs as root is no tag.
lintian_log=$scratch/lintian.log
lintian_status=0
lintian --no-cfg --color never --fail-on error,warning "$deb" >"$lintian_log" 2>&1 || lintian_status=$?
grep -v 'running with root privileges is not recommended' "$lintian_log" || true
if [ $lintian_status -ne 0 ] || grep -q '^[EW]: ' "$lintian_log"; then
    fail "lintian found errors or warnings (status $lintian_status)"
fi

printed=$("$root/usr/bin/quillabee" --version) || fail "quillabee --version exited with $?"
[ "$printed" = "quillabee $version" ] || fail "quillabee --version printed '$printed', not 'quillabee $version'"

if [ $failures -ne 0 ]; then
    exit 1
fi
echo "the package installs and runs"
