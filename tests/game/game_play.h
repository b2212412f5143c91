#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/game_options.h"
#include "game/game_state.h"
#include "support/test_host.h"

namespace quillabee::testing {

using Hold = TestHost::HoldRecord;
using WordList = std::array<Text, kWordCount>;

// Ten short words; the last two hold code page 437 letters (Bär, café).
WordList sampleWords();
// The first `right` answers equal the words, the others are "x".
WordList answersWithRight(const WordList& words, int right);

// The keys of a game up to its first spelling prompt: the name line, the first menu's lines
// (several lines joined by "\n"), a key for the instructions, each word confirmed with "y",
// and a key for the ready screen.
Text startKeys(std::string_view name, std::string_view menuLines, const WordList& words = sampleWords());
// The ten answer lines of one test, a key for the review, then the end menu's lines.
Text testKeys(const WordList& answers, std::string_view endMenuLines);

// `text` standing from `column` of a row: the row as it reads without its trailing blanks.
std::string at(int column, std::string_view text);
// `text` from `column`, padded with blanks to the hold's full row.
std::string padded(const Hold& hold, int column, std::string_view text);
// Row `row` of a hold without its trailing blanks.
std::string rowOf(const Hold& hold, int row);
bool shows(const Hold& hold, int row, int column, std::string_view text);
// True when every text row but `except` is blank.
bool blankBut(const Hold& hold, int except);

// One whole program run over a test host with the keys typed ahead.
class GamePlay {
public:
    explicit GamePlay(std::string_view keys, bool keepPictures = false);
    GamePlay(std::string_view keys, const GameOptions& options, bool keepPictures = false);
    GamePlay(const std::vector<Key>& keys, const GameOptions& options);

    int exitCode() const { return exitCode_; }
    const std::vector<Hold>& holds() const { return host_.holds; }
    const TestHost& host() const { return host_; }
    const Hold& hold(std::size_t index) const { return host_.holds.at(index); }

    // The first hold from `from` on whose kind begins with `what` and that shows `text` from
    // `column` of `row`.
    std::optional<std::size_t> find(std::string_view what, int row, int column, std::string_view text,
                                    std::size_t from = 0) const;
    // As find, but every such hold.
    std::vector<std::size_t> findAll(std::string_view what, int row, int column, std::string_view text,
                                     std::size_t from = 0) const;
    // The index of the spelling prompt of word `k` (1..10) in test `test` (1..).
    std::optional<std::size_t> spellPrompt(int k, int test = 1) const;
    // The last hold before `index` whose kind begins with `what`.
    std::optional<std::size_t> lastBefore(std::size_t index, std::string_view what) const;

private:
    TestHost host_;
    int exitCode_ = -1;
};

} // namespace quillabee::testing
