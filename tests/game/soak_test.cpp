#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/game_play.h"
#include "game/program.h"
#include "host/virtual/virtual_host.h"

namespace quillabee::testing {
namespace {

constexpr int kTests = 200;

// The peak resident memory of this process so far (VmHWM), in kilobytes.
long peakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// The keys of a text, one at a time as the feed asks for them; a line feed is Enter.
host::KeyFeed::Source keysOf(const Text& text) {
    return [text, next = std::size_t{0}]() mutable -> std::optional<host::ScriptedKey> {
        if (next >= text.size()) {
            return std::nullopt;
        }
        const auto byte = static_cast<std::uint8_t>(text[next++]);
        return host::ScriptedKey{Key{byte == '\n' ? ascii::kEnter : byte, 0}, false};
    };
}

// A host that keeps nothing of what it is shown: it types the keys as the game asks for them,
// reads the score off each result screen and notes the peak memory at the end menu after the
// tenth test and at the end.
class SoakHost : public host::VirtualHost {
public:
    explicit SoakHost(const Text& keys) : VirtualHost(host::KeyFeed(keysOf(keys))) {}

    std::vector<int> scores;
    int endMenus = 0;
    long peakAfterTenthKilobytes = -1;
    long peakAtEndKilobytes = -1;

    void hold(std::string_view what, const Frame& frame) override {
        if (what == "exit") {
            peakAtEndKilobytes = peakResidentKilobytes();
        } else if (what == "readInteger" && cells(frame, 5, 6, 9) == "(0). Quit") {
            if (++endMenus == 10) {
                peakAfterTenthKilobytes = peakResidentKilobytes();
            }
        } else if (frame.mode == ScreenMode::Mode640 && what.starts_with("waitSeconds")) {
            if (std::optional<int> score = scoreShown(frame)) {
                scores.push_back(*score);
            }
        }
    }

private:
    static std::string cells(const Frame& frame, int row, int column, int count) {
        const auto at = static_cast<std::size_t>((row - 1) * frame.columns + (column - 1));
        return std::string(frame.text.begin() + static_cast<long>(at),
                           frame.text.begin() + static_cast<long>(at + static_cast<std::size_t>(count)));
    }

    // The four result screens by their banners; the last one prints the score itself.
    static std::optional<int> scoreShown(const Frame& frame) {
        if (cells(frame, 1, 28, 25) == " P E R F E C T  S C O R E") {
            return 10;
        }
        if (cells(frame, 1, 34, 15) == " G O O D  J O B") {
            return 9;
        }
        if (cells(frame, 1, 34, 15) == "G O O D  J O B ") {
            return 8;
        }
        const std::string sorry = cells(frame, 4, 26, 20);
        if (sorry.starts_with("Sorry Ann, only ")) {
            return std::stoi(sorry.substr(16));
        }
        return std::nullopt;
    }
};

// Test k gets 10 - k % 11 right answers, so every score from 10 down to 0 comes round.
int rightAnswersOf(int test) {
    return 10 - test % 11;
}

TEST(Soak, TwoHundredTestsKeepTheirScoresAndTheirMemory) {
    const WordList words = sampleWords();
    Text keys = startKeys("Ann", "1", words);
    std::vector<int> expected;
    for (int test = 0; test < kTests; ++test) {
        expected.push_back(rightAnswersOf(test));
        // Final and practice tests take turns; the last end menu quits.
        const char* next = test + 1 == kTests ? "0" : (test % 2 == 0 ? "2" : "1");
        keys += testKeys(answersWithRight(words, rightAnswersOf(test)), next);
    }

    SoakHost host(keys);
    EXPECT_EQ(runProgram(host, DrawingPace::none()), 0);
    EXPECT_EQ(host.endMenus, kTests);
    EXPECT_EQ(host.scores, expected);
    RecordProperty("VmHWMAfterTenthTestKilobytes", std::to_string(host.peakAfterTenthKilobytes));
    RecordProperty("VmHWMAtEndKilobytes", std::to_string(host.peakAtEndKilobytes));

#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed memory back in quarantine, so the peak grows by design.
#else
    ASSERT_GT(host.peakAfterTenthKilobytes, 0);
    EXPECT_LE(host.peakAtEndKilobytes - host.peakAfterTenthKilobytes, 1024)
        << "peak memory (VmHWM) after the tenth test " << host.peakAfterTenthKilobytes << " kB, at the end "
        << host.peakAtEndKilobytes << " kB";
#endif
}

} // namespace
} // namespace quillabee::testing
