#pragma once

#include <string>
#include <utility>
#include <vector>

#include "services/display.h"
#include "support/test_host.h"

namespace quillabee::testing {

// A display over a test host, drawing at once, in the given mode.
struct DrawingFixture {
    explicit DrawingFixture(ScreenMode mode = ScreenMode::Mode320) {
        display.setScreenMode(mode);
        display.setPace(DrawingPace::none());
    }
    TestHost host;
    HostLink link{host};
    Display display{link};
};

// Pictures are written as rows of characters: '.' is attribute 0, '0'-'9' and 'a'-'f'
// (or 'A'-'F') the attribute in hex.
inline int attributeOf(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return 0;
}

// Sets the pixels of a picture whose top-left corner is at x0, y0.
inline void paintPicture(Display& display, int x0, int y0, const std::vector<std::string>& rows) {
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            display.plotPoint(x0 + x, y0 + y, attributeOf(rows[y][x]));
        }
    }
}

// Reads a width x height region back in the same notation.
inline std::vector<std::string> readPicture(const Display& display, int x0, int y0, int width, int height) {
    static const char kDigits[] = "0123456789abcdef";
    std::vector<std::string> rows;
    for (int y = y0; y < y0 + height; ++y) {
        std::string line;
        for (int x = x0; x < x0 + width; ++x) {
            const int attribute = display.pixel(x, y);
            line += attribute == 0 ? '.' : kDigits[attribute & 15];
        }
        rows.push_back(line);
    }
    return rows;
}

// Every pixel that is not attribute 0, row by row.
inline std::vector<std::pair<int, int>> litPoints(const Display& display) {
    std::vector<std::pair<int, int>> points;
    for (int y = 0; y < display.height(); ++y) {
        for (int x = 0; x < display.width(); ++x) {
            if (display.pixel(x, y) != 0) {
                points.emplace_back(x, y);
            }
        }
    }
    return points;
}

inline long countAttribute(const Display& display, int attribute) {
    long count = 0;
    for (int y = 0; y < display.height(); ++y) {
        for (int x = 0; x < display.width(); ++x) {
            count += display.pixel(x, y) == attribute ? 1 : 0;
        }
    }
    return count;
}

} // namespace quillabee::testing
