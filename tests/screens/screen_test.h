#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/frames/frame_copy.h"
#include "services/services.h"
#include "support/test_host.h"

namespace quillabee::testing {

// Where pixel (x, y) stands in a picture `width` pixels wide, row by row.
inline std::size_t pixelIndex(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// A frame as it was presented: what a pupil saw at that moment.
struct Seen : host::FrameCopy {
    Seen(const Frame& frame, double atSeconds) : FrameCopy(frame), seconds(atSeconds) {}

    double seconds = 0;

    char cell(int row, int column) const { return static_cast<char>(FrameCopy::cell(row, column)); }
};

// A test host that also keeps every presented frame.
class WatchingHost : public TestHost {
public:
    bool watch = false;
    std::vector<Seen> seen;

    void present(const Frame& frame) override;
};

// The services over a test host, for one screen at a time.
class ScreenTest : public ::testing::Test {
protected:
    WatchingHost host;
    Services services{host};
    Display& display = services.display;

    // Cells `column` .. of `row` as text, as many as `length`.
    std::string cells(int row, int column, std::size_t length) const;
    // The whole row with its trailing blanks dropped.
    std::string trimmedRow(int row) const;
    // Counts the pixels of the rectangle (corners included) for which `test` holds.
    int countPixels(int x1, int y1, int x2, int y2, const std::function<bool(std::uint8_t)>& test) const;
    // Saves the picture as NAME.png in $QUILLABEE_PICTURES, when that is set, for a person to look at.
    void savePicture(std::string_view name) const;
};

// The texts one after another, separated by blanks.
std::string joined(const std::vector<std::string>& texts);

// `text` standing at `column` of an otherwise blank row, without trailing blanks.
std::string standingAt(int column, std::string_view text);

} // namespace quillabee::testing
