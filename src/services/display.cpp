/*
 * Keeps the state of an emulated screen: one attribute per pixel, a grid of text bytes, a palette
 * and a cursor. Drawing changes this state and marks it changed; present then sends a frame to the
 * host, where attributes become RGB. Drawing calls also run up a time debt through charge, which
 * idles once the debt reaches a frame, and hold waits out what is left before reporting to the
 * host.
 */
#include "services/display.h"

#include <algorithm>
#include <cstring>

namespace quillabee {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// The sixteen colours of the standard palette, as shown in the 16-colour modes.
constexpr std::array<std::uint32_t, 16> kStandardColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The 6-bit values that show the standard colours in Mode640.
constexpr std::array<int, 16> kMode640Defaults = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// Bits 0-2 are blue, green and red at two thirds, bits 3-5 the same at one third.
std::uint32_t rgbOfSixBits(int value) {
    auto channel = [value](int strongBit, int weakBit) {
        std::uint32_t level = 0;
        if (value & (1 << strongBit)) {
            level += 0xAA;
        }
        if (value & (1 << weakBit)) {
            level += 0x55;
        }
        return level;
    };
    // Value 20 has bits 2 and 4 set: red at 0xAA and green at 0x55, giving 0xAA5500, the standard
    // brown.
    return channel(2, 5) << 16 | channel(1, 4) << 8 | channel(0, 3);
}

// The colours a palette entry may take in each mode.
int colourCount(ScreenMode mode) {
    // The count is an exclusive limit: setPalette accepts 0 up to one less.
    switch (mode) {
    case ScreenMode::Mode320:
        return 16;
    case ScreenMode::Mode640:
        return 64;
    case ScreenMode::Mode640Mono:
        return 2;
    }
    return 16;
}

} // namespace

// The fifth number squeezes circles vertically, in 256ths, because pixels are not square: in
// Mode320 a radius of 60 spans 213 * 60 / 256, about 50 lines. The last is the highest attribute,
// which also serves as a bit mask and so must be one less than a power of two.
ModeGeometry geometryOf(ScreenMode mode) {
    switch (mode) {
    case ScreenMode::Mode320:
        return {320, 200, 40, 8, 213, 15};
    case ScreenMode::Mode640:
        return {640, 350, 80, 14, 187, 15};
    case ScreenMode::Mode640Mono:
        return {640, 200, 80, 8, 107, 1};
    }
    return {320, 200, 40, 8, 213, 15};
}

Display::Display(HostLink& link) : link_(link) {
    // Called directly, since setScreenMode would return at once for the mode already set.
    resetMode();
}

void Display::resetMode() {
    // The geometry must come first: the buffer sizes and the foreground below depend on it.
    geometry_ = geometryOf(mode_);
    pixels_.assign(static_cast<std::size_t>(geometry_.width) * static_cast<std::size_t>(geometry_.height), 0);
    for (int i = 0; i < 16; ++i) {
        switch (mode_) {
        case ScreenMode::Mode320:
            palette_[static_cast<std::size_t>(i)] = i;
            break;
        case ScreenMode::Mode640:
            palette_[static_cast<std::size_t>(i)] = kMode640Defaults[static_cast<std::size_t>(i)];
            break;
        case ScreenMode::Mode640Mono:
            palette_[static_cast<std::size_t>(i)] = i & 1;
            break;
        }
    }
    text_.assign(static_cast<std::size_t>(kRows) * static_cast<std::size_t>(geometry_.columns), ' ');
    foreground_ = geometry_.highestAttribute;
    cursorRow_ = 1;
    cursorColumn_ = 1;
    markChanged();
}

void Display::setScreenMode(ScreenMode mode) {
    // Setting the current mode again keeps picture, palette and cursor. Passing through another
    // mode, as showPerfect does, forces a full reset.
    if (mode == mode_) {
        return;
    }
    mode_ = mode;
    resetMode();
}

void Display::setPalette(int attribute, int colour) {
    if (attribute < 0 || attribute > geometry_.highestAttribute || colour < 0 ||
        colour >= colourCount(mode_)) {
        return;
    }
    // Pixels hold attributes, not colours, so a new entry also recolours what is already drawn.
    int& entry = palette_[static_cast<std::size_t>(attribute)];
    if (entry != colour) {
        entry = colour;
        markChanged();
    }
}

void Display::setTextColor(int foreground, int background) {
    int attribute = std::clamp(foreground, 0, geometry_.highestAttribute);
    if (attribute != foreground_) {
        foreground_ = attribute;
        markChanged();
    }
    // The background is palette entry 0, so it changes behind the whole screen, not just behind
    // new text. An out-of-range value is ignored, whereas the foreground is clamped.
    setPalette(0, background);
}

// Palette, text colour and mode survive a clear.
void Display::clearScreen() {
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    std::fill(text_.begin(), text_.end(), std::uint8_t{' '});
    cursorRow_ = 1;
    cursorColumn_ = 1;
    markChanged();
}

std::uint8_t Display::pixel(int x, int y) const {
    return onScreen(x, y) ? row(y)[x] : 0;
}

std::uint32_t Display::rgbOf(int attribute) const {
    int colour = paletteEntry(attribute);
    switch (mode_) {
    case ScreenMode::Mode320:
        return kStandardColours[static_cast<std::size_t>(colour & 15)];
    case ScreenMode::Mode640:
        return rgbOfSixBits(colour);
    case ScreenMode::Mode640Mono:
        return colour != 0 ? 0xFFFFFF : 0x000000;
    }
    return 0;
}

std::string Display::textRow(int row) const {
    std::string bytes(static_cast<std::size_t>(geometry_.columns), ' ');
    // Rows count from 1; one outside the screen reads as blanks.
    if (row < 1 || row > kRows) {
        return bytes;
    }
    const std::uint8_t* cells =
        text_.data() + static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(geometry_.columns);
    for (int c = 0; c < geometry_.columns; ++c) {
        if (cells[c] != 0) {
            bytes[static_cast<std::size_t>(c)] = static_cast<char>(cells[c]);
        }
    }
    return bytes;
}

Frame Display::frame() const {
    Frame frame;
    frame.mode = mode_;
    frame.width = geometry_.width;
    frame.height = geometry_.height;
    frame.pixels = pixels_;
    for (int i = 0; i < 16; ++i) {
        frame.palette[static_cast<std::size_t>(i)] = rgbOf(i);
    }
    frame.rows = kRows;
    frame.columns = geometry_.columns;
    frame.text = text_;
    frame.cursorRow = cursorRow_;
    frame.cursorColumn = cursorColumn_;
    frame.foreground = foreground_;
    frame.showCursor = cursorVisible_;
    return frame;
}

void Display::present() {
    if (!changed_) {
        return;
    }
    changed_ = false;
    link_.present(frame());
}

void Display::idleUntil(double seconds) {
    // Shows pending changes first, so that they are visible during the wait.
    present();
    link_.idleUntil(seconds);
}

void Display::hold(std::string_view what) {
    // A host may wake early for an event, so keep idling until the owed drawing time is up.
    while (paceSeconds_ > link_.nowSeconds()) {
        idleUntil(paceSeconds_);
    }
    present();
    // The frame goes along even if present had nothing new to send.
    link_.hold(what, frame());
}

void Display::charge(long pixelsWritten) {
    if (pixelsWritten > 0) {
        markChanged();
    }
    // Without a pace nothing is sent from here; changes wait for the next present.
    if (pace_.isNone()) {
        return;
    }
    const double now = link_.nowSeconds();
    // Starting from the later of the two times means that time spent elsewhere earns no credit for
    // later drawing.
    paceSeconds_ = std::max(paceSeconds_, now) + pace_.secondsPerCall +
                   static_cast<double>(std::max(pixelsWritten, 0L)) * pace_.secondsPerPixel;
    // Small costs add up before any wait: at 1 ms a call with no time passing, the 17th call is
    // the first to idle.
    if (paceSeconds_ - now >= kFrameSeconds) {
        idleUntil(paceSeconds_);
    }
}

void Display::writeCell(int row, int column, std::uint8_t byte) {
    if (row < 1 || row > kRows || column < 1 || column > geometry_.columns) {
        return;
    }
    putGlyph(row, column, byte);
    // Cells are 8 pixels wide, so one in Mode640 costs 8 * 14 = 112 pixels.
    charge(8L * geometry_.cellHeight);
}

void Display::scrollUp() {
    const int cellHeight = geometry_.cellHeight;
    const auto rowBytes = static_cast<std::size_t>(geometry_.width) * static_cast<std::size_t>(cellHeight);
    // Source and target overlap, which memmove allows and memcpy does not. Rows below the first
    // kScrollRows stay in place.
    std::memmove(row(0), row(cellHeight), rowBytes * (kScrollRows - 1));
    std::memset(row((kScrollRows - 1) * cellHeight), 0, rowBytes);

    const auto columns = static_cast<std::size_t>(geometry_.columns);
    // The text grid moves with the pixels, so textRow keeps matching the picture.
    std::memmove(text_.data(), text_.data() + columns, columns * (kScrollRows - 1));
    std::memset(text_.data() + columns * (kScrollRows - 1), ' ', columns);
    markChanged();
}

void Display::setCursor(int row, int column) {
    row = std::clamp(row, 1, kRows);
    // One column past the edge is allowed, 81 in Mode640; writeCell ignores that position.
    column = std::clamp(column, 1, geometry_.columns + 1);
    if (row != cursorRow_ || column != cursorColumn_) {
        cursorRow_ = row;
        cursorColumn_ = column;
        markChanged();
    }
}

void Display::setCursorVisible(bool visible) {
    // Visibility is separate from the mode: resetMode moves the cursor home but leaves this flag
    // alone.
    if (visible != cursorVisible_) {
        cursorVisible_ = visible;
        markChanged();
    }
}

} // namespace quillabee
