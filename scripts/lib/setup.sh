# Shared by scripts/play and scripts/test: install what is missing, configure, build.
# Sourced, not run.

QUILLABEE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUILLABEE_BUILD=${QUILLABEE_BUILD:-$QUILLABEE_ROOT/build}

quillabee_packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev zlib1g-dev libgtest-dev
    libbenchmark-dev console-setup-linux dpkg-dev desktop-file-utils shared-mime-info appstream libespeak-ng-dev espeak-ng-data
    libxlsxwriter-dev libxml2-utils python3 unzip)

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

# Builds DIR with CMake, showing how far it has got: nothing when everything is up to date, else a
# line saying what is built and then the percentage (one updating line on a terminal, a line
# every tenth otherwise). The compiler's own output is kept in DIR/build.log and shown when the
# build fails or warns.
quillabee_cmake_build() {
    local dir=$1 what=$2 jobs
    shift 2
    jobs=$(nproc 2>/dev/null || echo 2)
    local terminal=0
    [ -t 2 ] && terminal=1
    {
        code=0
        cmake --build "$dir" -j "$jobs" "$@" -- --no-print-directory 2>&1 || code=$?
        echo "$code" >"$dir/build.status"
    } |
        awk -v logfile="$dir/build.log" -v what="$what" -v terminal="$terminal" '
            BEGIN { printf "" > logfile }
            { print >> logfile; fflush(logfile) }
            /^\[ *[0-9]+%\] (Building|Linking|Generating|Embedding|Drawing)/ {
                if (!started) { printf "Building %s ...\n", what > "/dev/stderr"; started = 1 }
                percent = substr($0, 2, index($0, "%") - 2) + 0
                if (terminal) printf "\r  %3d%%", percent > "/dev/stderr"
                else if (percent >= next_step) { printf "  %3d%%\n", percent > "/dev/stderr"; next_step = percent + 10 }
            }
            END { if (started && terminal) printf "\r  done\n" > "/dev/stderr" }'
    local status
    status=$(cat "$dir/build.status")
    if [ "$status" -ne 0 ]; then
        cat "$dir/build.log" >&2
        echo "The build failed (its output is in $dir/build.log)." >&2
        return "$status"
    fi
    grep -E 'warning:' "$dir/build.log" >&2 || true
}

# Configures the native build once (with any CMake options given) and builds it.
quillabee_build() {
    if [ ! -f "$QUILLABEE_BUILD/CMakeCache.txt" ] || [ $# -gt 0 ]; then
        cmake -S "$QUILLABEE_ROOT" -B "$QUILLABEE_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    fi
    quillabee_cmake_build "$QUILLABEE_BUILD" "the game in $QUILLABEE_BUILD"
}
