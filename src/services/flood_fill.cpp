#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "services/display.h"

namespace quillabee {

namespace {

// A painted stretch of one row, columns first..last inclusive, whose neighbours above and
// below are still to be looked at. The run it was found from lies on row fromY, columns
// fromFirst..fromLast: that one is all paint already and need not be scanned again.
struct Run {
    int y;
    int first;
    int last;
    int fromY;
    int fromFirst;
    int fromLast;
};

struct FillRow {
    std::uint8_t* pixels;
    int width;
    std::uint8_t paint;
    std::uint8_t border;
};

// Finds the run of non-border pixels through column x (not a border pixel itself) and
// tells whether any of it is not yet paint.
bool findRun(const FillRow& row, int x, int& first, int& last) {
    const std::uint8_t* p = row.pixels;
    bool needsPaint = false;
    int left = x;
    while (left > 0 && p[left - 1] != row.border) {
        --left;
    }
    // memchr finds the next border pixel many bytes at a time.
    const void* nextBorder = std::memchr(p + x, row.border, static_cast<std::size_t>(row.width - x));
    const int right =
        nextBorder ? static_cast<int>(static_cast<const std::uint8_t*>(nextBorder) - p) - 1 : row.width - 1;
    for (int i = left; i <= right && !needsPaint; ++i) {
        needsPaint = p[i] != row.paint;
    }
    first = left;
    last = right;
    return needsPaint;
}

} // namespace

void Display::floodFill(int x, int y, int paint, int border) {
    const auto paintAttribute = static_cast<std::uint8_t>(resolveColour(paint));
    const auto borderAttribute = static_cast<std::uint8_t>(resolveColour(border));
    if (!onScreen(x, y) || row(y)[x] == borderAttribute) {
        charge(0);
        return;
    }
    const int width = geometry_.width;
    const int height = geometry_.height;
    const auto rowOf = [&](int r) { return FillRow{row(r), width, paintAttribute, borderAttribute}; };

    long written = 0;
    std::vector<Run> pending;
    const auto paintRun = [&](int r, int first, int last, const Run& from) {
        std::uint8_t* p = row(r);
        std::fill(p + first, p + last + 1, paintAttribute);
        written += last - first + 1;
        pending.push_back({r, first, last, from.y, from.first, from.last});
    };

    // The start run is painted and explored even when it is all paint already.
    int first = 0;
    int last = 0;
    findRun(rowOf(y), x, first, last);
    paintRun(y, first, last, Run{-1, 0, -1, -1, 0, -1});

    while (!pending.empty()) {
        const Run run = pending.back();
        pending.pop_back();
        for (const int r : {run.y - 1, run.y + 1}) {
            if (r < 0 || r >= height) {
                continue;
            }
            const FillRow next = rowOf(r);
            int column = run.first;
            const bool towardsSource = r == run.fromY;
            while (column <= run.last) {
                if (towardsSource && column >= run.fromFirst && column <= run.fromLast) {
                    column = run.fromLast + 2;
                    continue;
                }
                if (next.pixels[column] == borderAttribute) {
                    ++column;
                    continue;
                }
                if (findRun(next, column, first, last)) {
                    paintRun(r, first, last, run);
                }
                column = last + 2; // last + 1 is a border pixel or off the screen
            }
        }
    }
    charge(written);
}

} // namespace quillabee
