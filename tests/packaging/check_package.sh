#!/bin/bash
# Builds the Debian package from a built tree, unpacks it into a scratch root and checks
# what it holds: the programs, the menu entry, the icons, the Depends line and the version.
# Usage: check_package.sh BUILD_DIR VERSION
set -euo pipefail

build=$1
version=$2
scratch=$build/packaging-check
rm -rf "$scratch"
mkdir -p "$scratch"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate; do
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

for program in usr/bin/quillabee usr/bin/quillabee-draw; do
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

if [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
    grep -qx 'Exec=quillabee' "$desktop" || fail "the desktop entry does not start quillabee"
    grep -qx 'Icon=quillabee' "$desktop" || fail "the desktop entry does not name the quillabee icon"
    grep -qx 'Categories=Education;Game;' "$desktop" || fail "the desktop entry is not in Education and Game"
fi

printed=$("$root/usr/bin/quillabee" --version) || fail "quillabee --version exited with $?"
[ "$printed" = "quillabee $version" ] || fail "quillabee --version printed '$printed', not 'quillabee $version'"

if [ $failures -ne 0 ]; then
    exit 1
fi
echo "the package installs and runs"
