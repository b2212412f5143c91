/*
 * Renders a frame's text layer as plain text: dumpText puts formatClock's result into its header
 * line, then turns each row of code page bytes into UTF-8.
 */
#include "host/frames/frame_text.h"

#include <cmath>
#include <cstdio>

#include "text/cp437.h"

namespace quillabee::host {

std::string formatClock(double secondsSinceMidnight) {
    constexpr long long kHundredthsPerDay = 8640000;
    // Rounding comes before the wrap, so 86399.996 becomes 8640000 hundredths and reads 0.00, not
    // 86400.00. The remainder keeps its sign: -1 second gives -100, then 8639900, shown as
    // 86399.00.
    long long hundredths = std::llround(secondsSinceMidnight * 100.0) % kHundredthsPerDay;
    if (hundredths < 0) {
        hundredths += kHundredthsPerDay;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld.%02lld", hundredths / 100, hundredths % 100);
    return buffer;
}

std::string dumpText(const Frame& frame, std::string_view what, double secondsSinceMidnight) {
    std::string out = "# mode=";
    out += screenModeName(frame.mode);
    out += " row=" + std::to_string(frame.cursorRow);
    out += " col=" + std::to_string(frame.cursorColumn);
    out += " fg=" + std::to_string(frame.foreground);
    out += " clock=" + formatClock(secondsSinceMidnight);
    out += " hold=";
    out += what;
    out += '\n';
    for (int r = 0; r < frame.rows; ++r) {
        std::string row(static_cast<std::size_t>(frame.columns), ' ');
        for (int c = 0; c < frame.columns; ++c) {
            std::size_t cell = static_cast<std::size_t>(r) * static_cast<std::size_t>(frame.columns) +
                               static_cast<std::size_t>(c);
            // A zero byte, or a cell past the end of a short text layer, stays the blank that
            // filled the row.
            if (cell < frame.text.size() && frame.text[cell] != 0) {
                row[static_cast<std::size_t>(c)] = static_cast<char>(frame.text[cell]);
            }
        }
        out += cp437::toUtf8(row);
        out += '\n';
    }
    return out;
}

} // namespace quillabee::host
