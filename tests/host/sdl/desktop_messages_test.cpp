/*
 * Checks how a message is wrapped for a box and how text written to a message stream reaches the
 * error stream, which happens a finished line at a time.
 */
#include "host/sdl/desktop_messages.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace quillabee::host {
namespace {

TEST(MessageBoxText, WrapsAtBlanksWithinTheColumnsKeepingLineEndsAndLongWords) {
    EXPECT_EQ(wrappedForBox("the words were not saved to week.txt: No such file", 20),
              "the words were not\nsaved to week.txt:\nNo such file");
    // The empty line survives, and "The game did" fills the 12 columns exactly, so the limit
    // itself still fits.
    EXPECT_EQ(wrappedForBox("a\n\nThe game did not start.", 12), "a\n\nThe game did\nnot start.");
    EXPECT_EQ(wrappedForBox("see /a/very/long/folder/name/of/many/parts ok", 10),
              "see\n/a/very/long/folder/name/of/many/parts\nok");
    // Characters, not bytes: ten letters of two bytes each fill a line of ten.
    EXPECT_EQ(
        wrappedForBox("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4 \xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4 x", 10),
        "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4 \xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\nx");
    EXPECT_EQ(wrappedForBox("", 10), "");
    // Every line of a long message fits.
    const std::string wrapped = wrappedForBox(std::string(300, 'a') + std::string(50, ' ') + "end of it all");
    std::istringstream lines(wrapped);
    for (std::string line; std::getline(lines, line);) {
        // No width was passed, so up to 64 columns are accepted. The word of 300 letters has no
        // blank to break at and may run over.
        EXPECT_TRUE(line.size() <= 64 || line.find(' ') == std::string::npos) << line;
    }
}

TEST(DesktopMessages, EachLineGoesToStandardErrorAtOnce) {
    std::ostringstream errors;
    DesktopMessages messages(errors);
    messages.stream() << "quillabee: one";
    // Text without a line end is held back until the line is finished.
    EXPECT_EQ(errors.str(), "");
    messages.stream() << "\n";
    messages.speechStream() << "quillabee: two\n";
    EXPECT_EQ(errors.str(), "quillabee: one\nquillabee: two\n");
}

} // namespace
} // namespace quillabee::host
