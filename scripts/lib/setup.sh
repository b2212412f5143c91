# Shared by scripts/play and scripts/test: install what is missing, configure, build.
# Sourced, not run.

QUILLABEE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUILLABEE_BUILD=${QUILLABEE_BUILD:-$QUILLABEE_ROOT/build}

quillabee_packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev zlib1g-dev libgtest-dev
    libbenchmark-dev console-setup-linux dpkg-dev desktop-file-utils libespeak-ng-dev espeak-ng-data)

quillabee_install() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
    else
        echo "Some Debian packages are missing. Install them with:"
        echo "  sudo apt-get install -y ${missing[*]}"
        exit 1
    fi
}

quillabee_build() {
    local jobs
    jobs=$(nproc 2>/dev/null || echo 2)
    if [ ! -f "$QUILLABEE_BUILD/CMakeCache.txt" ]; then
        cmake -S "$QUILLABEE_ROOT" -B "$QUILLABEE_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    fi
    cmake --build "$QUILLABEE_BUILD" -j "$jobs" -- --no-print-directory
}
