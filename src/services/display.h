#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "services/block.h"
#include "services/drawing_pace.h"
#include "services/host.h"
#include "services/host_link.h"
#include "services/types.h"

namespace quillabee {

// Optional parts of a circle: an arc from `start` to `end` radians, and an aspect
// (vertical radius over horizontal) in place of the mode's own.
struct CircleOptions {
    std::optional<double> start;
    std::optional<double> end;
    std::optional<double> aspect;
};

struct ModeGeometry {
    int width;
    int height;
    int columns;
    int cellHeight;
    int aspectF; // the mode's default aspect, as 256ths scaling the vertical offsets
    int highestAttribute;
};

ModeGeometry geometryOf(ScreenMode mode);

// The screen: a picture of attributes with a palette, a text layer of the bytes printed in
// each cell, a cursor and a foreground attribute. Rows and columns count from 1.
class Display {
public:
    static constexpr int kRows = 25;
    static constexpr int kScrollRows = 24;

    explicit Display(HostLink& link);

    // --- modes and colours ---
    void setScreenMode(ScreenMode mode);
    void setPalette(int attribute, int colour);
    void setTextColor(int foreground, int background);
    void clearScreen();

    // --- text ---
    void locate(int row);
    void locate(int row, int column);
    void printText(std::string_view text, PrintEnding ending);
    void printNumber(int number);

    // --- drawing ---
    void drawLine(int x1, int y1, int x2, int y2, int colour = kForeground);
    void plotPoint(int x, int y, int colour = kForeground);
    void drawCircle(int cx, int cy, double radius, int colour = kForeground,
                    const CircleOptions& options = {});
    void floodFill(int x, int y, int paint, int border);
    Block grabBlock(int x1, int y1, int x2, int y2);
    void putBlock(int x, int y, const Block& block, PutAction action);

    // --- for the line editor: cells and cursor without the rules of printText ---
    // Draws one byte into a cell and records it in the text layer; the cursor does not move.
    void writeCell(int row, int column, std::uint8_t byte);
    // Moves rows 2..24 up to rows 1..23 and clears row 24.
    void scrollUp();
    // Places the cursor anywhere on the screen, row 1..25, column 1..columns()+1.
    void setCursor(int row, int column);
    void setCursorVisible(bool visible);

    // --- state, for the services, the hosts and the tests ---
    ScreenMode mode() const { return mode_; }
    int width() const { return geometry_.width; }
    int height() const { return geometry_.height; }
    int columns() const { return geometry_.columns; }
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    int foreground() const { return foreground_; }
    std::uint8_t pixel(int x, int y) const; // 0 off the screen
    int paletteEntry(int attribute) const { return palette_[static_cast<std::size_t>(attribute & 15)]; }
    std::uint32_t rgbOf(int attribute) const;
    std::string textRow(int row) const; // the row's bytes, blank cells as spaces
    Frame frame() const;

    // --- pacing and presenting ---
    void setPace(DrawingPace pace) { pace_ = pace; }
    DrawingPace pace() const { return pace_; }
    // Shows the picture if anything changed since it was last shown.
    void present();
    // Presents, then sleeps until the time or an event, and fetches events.
    void idleUntil(double seconds);
    // A point where the program waits: presents and tells the host.
    void hold(std::string_view what);

    // Drawing inside this scope costs no time (the echo of a typed key shows at once).
    class UnpacedScope {
    public:
        explicit UnpacedScope(Display& display) : display_(display), saved_(display.pace_) {
            display.pace_ = DrawingPace::none();
        }
        ~UnpacedScope() { display_.pace_ = saved_; }
        UnpacedScope(const UnpacedScope&) = delete;
        UnpacedScope& operator=(const UnpacedScope&) = delete;

    private:
        Display& display_;
        DrawingPace saved_;
    };

private:
    int resolveColour(int colour) const;
    bool onScreen(int x, int y) const {
        return x >= 0 && y >= 0 && x < geometry_.width && y < geometry_.height;
    }
    std::uint8_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * geometry_.width; }
    const std::uint8_t* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * geometry_.width;
    }
    void setPixel(int x, int y, std::uint8_t attribute) {
        if (onScreen(x, y)) {
            row(y)[x] = attribute;
        }
    }
    void resetMode();
    void newline();
    void putGlyph(int row, int column, std::uint8_t byte);
    void printRun(std::string_view text);
    // Charges drawing time for one call that wrote `pixelsWritten` pixels, and lets the
    // picture be seen and events arrive as that time passes.
    void charge(long pixelsWritten);
    void markChanged() { changed_ = true; }

    HostLink& link_;
    ScreenMode mode_ = ScreenMode::Mode320;
    ModeGeometry geometry_ = geometryOf(ScreenMode::Mode320);
    std::vector<std::uint8_t> pixels_;
    std::array<int, 16> palette_{};
    std::vector<std::uint8_t> text_;
    int foreground_ = 15;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    bool cursorVisible_ = false;
    DrawingPace pace_;
    double paceSeconds_ = 0; // the time at which the drawing done so far is complete
    bool changed_ = true;
};

} // namespace quillabee
