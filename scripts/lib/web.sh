# The browser build, shared by scripts/play --web and scripts/test. Sourced after setup.sh.

QUILLABEE_WEB_BUILD=${QUILLABEE_WEB_BUILD:-$QUILLABEE_ROOT/build-web}
QUILLABEE_SITE=$QUILLABEE_WEB_BUILD/site
# Debian's emcc finds its JavaScript modules (acorn) only through NODE_PATH.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

# terser minifies the page's script and emscripten's; zopfli packs the one file's WebAssembly.
quillabee_web_packages=(emscripten node-acorn nodejs node-terser zopfli)
# The three engines the browser tests play the page in, each with what drives it: Chromium,
# Firefox ESR (driven over WebDriver BiDi, which it speaks itself) and WebKitGTK's MiniBrowser
# with WebKitWebDriver, shown on an Xvfb display.
quillabee_web_test_packages=(chromium firefox-esr webkit2gtk-driver xvfb)

quillabee_web_build() {
    if [ ! -f "$QUILLABEE_WEB_BUILD/CMakeCache.txt" ]; then
        emcmake cmake -S "$QUILLABEE_ROOT" -B "$QUILLABEE_WEB_BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
    fi
    quillabee_cmake_build "$QUILLABEE_WEB_BUILD" "the browser version in $QUILLABEE_WEB_BUILD"
}

# The browser tests' own packages (playwright-core, puppeteer-core, selenium-webdriver, pngjs),
# at the versions of the lock file. They drive the browsers Debian installed: none may fetch one.
quillabee_web_test_setup() {
    if ! command -v npm >/dev/null; then
        quillabee_install npm
    fi
    (cd "$QUILLABEE_ROOT/tests/web" &&
        PUPPETEER_SKIP_DOWNLOAD=1 PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 \
            npm ci --no-fund --no-audit --loglevel=error >/dev/null)
}
