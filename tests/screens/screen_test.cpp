/*
 * Lets screen tests record presented frames and read the display back as text, pixel counts or a
 * saved picture. The two free functions build strings for comparing with what was read.
 */
#include "screens/screen_test.h"

#include <cstdlib>
#include <filesystem>

#include "host/headless/dump_writer.h"

namespace quillabee::testing {

void WatchingHost::present(const Frame& frame) {
    TestHost::present(frame);
    if (!watch) {
        return;
    }
    // Stamped after the base host has handled the frame, so any clock change made there is
    // included.
    seen.emplace_back(frame, clock.now);
}

std::string ScreenTest::cells(int row, int column, std::size_t length) const {
    return display.textRow(row).substr(static_cast<std::size_t>(column - 1), length);
}

std::string ScreenTest::trimmedRow(int row) const {
    std::string text = display.textRow(row);
    // On an all-blank row the search gives npos, and adding 1 wraps it to 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

int ScreenTest::countPixels(int x1, int y1, int x2, int y2,
                            const std::function<bool(std::uint8_t)>& test) const {
    int count = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            count += test(display.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

void ScreenTest::savePicture(std::string_view name) const {
    const char* directory = std::getenv("QUILLABEE_PICTURES");
    if (directory == nullptr) {
        return;
    }
    std::filesystem::create_directories(directory);
    host::writePng(std::filesystem::path(directory) / (std::string(name) + ".png"), display.frame());
}

std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) {
        all += (all.empty() ? "" : " ") + text;
    }
    return all;
}

std::string standingAt(int column, std::string_view text) {
    // Columns count from 1, so column 13 gives 12 blanks.
    return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(text);
}

} // namespace quillabee::testing
