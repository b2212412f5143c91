/*
 * Checks how takePageKey turns a number from the web page into a key in a KeyQueue. The number is
 * a Unicode character, a scan code added to kPageScanCodeBase, or kPageBreakKey, which raises a
 * break request instead of a key.
 */
#include "host/web/web_keys.h"

#include <gtest/gtest.h>

#include <optional>

namespace quillabee::host {
namespace {

struct PageKeyCase {
    int code;
    std::optional<Key> key; // none: nothing reaches the game
};

class PageKeys : public ::testing::TestWithParam<PageKeyCase> {};

TEST_P(PageKeys, ReachTheGameAsTheDesktopsKeys) {
    KeyQueue keys;
    takePageKey(GetParam().code, keys);
    // For a code that is dropped, the queue gives nullopt, so this one comparison covers both
    // outcomes.
    EXPECT_EQ(keys.pop(), GetParam().key);
    // One code must not queue more than one key.
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(keys.takeBreakRequest());
}

// Characters arrive as Unicode and leave as code page 437 bytes: ä is 0xE4 on the page and 0x84 in
// the game. The last two cases are the edges of the scan codes, 0 and 0x100, and both are refused.
INSTANTIATE_TEST_SUITE_P(Codes, PageKeys,
                         ::testing::Values(PageKeyCase{'a', Key{'a', 0}}, PageKeyCase{' ', Key{' ', 0}},
                                           PageKeyCase{13, Key{13, 0}}, PageKeyCase{8, Key{8, 0}},
                                           PageKeyCase{27, Key{27, 0}}, PageKeyCase{3, Key{3, 0}},
                                           PageKeyCase{0xE4, Key{0x84, 0}},  // ä
                                           PageKeyCase{0xE9, Key{0x82, 0}},  // é
                                           PageKeyCase{0x3B1, Key{0xE0, 0}}, // α
                                           PageKeyCase{kPageScanCodeBase + 75, Key{0, 75}},
                                           PageKeyCase{kPageScanCodeBase + 83, Key{0, 83}},
                                           PageKeyCase{0x20AC, std::nullopt},  // €, not in the code page
                                           PageKeyCase{0x1F41D, std::nullopt}, // an emoji
                                           PageKeyCase{-5, std::nullopt},
                                           PageKeyCase{kPageScanCodeBase, std::nullopt},
                                           PageKeyCase{kPageScanCodeBase + 0x100, std::nullopt}));

TEST(PageKeys, BreakKeyAsksTheProgramToStop) {
    KeyQueue keys;
    takePageKey(kPageBreakKey, keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(keys.takeBreakRequest());
}

} // namespace
} // namespace quillabee::host
