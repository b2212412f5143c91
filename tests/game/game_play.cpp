/*
 * Writes the keystrokes of a whole game in advance, plays the program on them over a test host,
 * and answers questions about the holds the host recorded. The key builders go together: the text
 * of `startKeys` followed by that of `testKeys` makes one game. A `GamePlay` runs the program to
 * its end inside its constructor, so its searches read a finished recording and hand back indexes
 * into it. Those indexes can bound a further search.
 */
#include "game/game_play.h"

#include <algorithm>

#include "game/program.h"

namespace quillabee::testing {

WordList sampleWords() {
    return {"cat", "dog", "sun", "tree", "fish", "milk", "bird", "rain", "B\x84r", "caf\x82"};
}

WordList answersWithRight(const WordList& words, int right) {
    WordList answers;
    for (std::size_t k = 0; k < answers.size(); ++k) {
        answers[k] = static_cast<int>(k) < right ? words[k] : "x";
    }
    return answers;
}

Text startKeys(std::string_view name, std::string_view menuLines, const WordList& words) {
    Text keys = Text(name) + "\n" + Text(menuLines) + "\n" + " ";
    for (const Text& word : words) {
        keys += word + "\ny\n";
    }
    return keys + " ";
}

// An answer may carry newlines of its own: "leter\n lettr\n letter" types a line, a key and a line
// twice over, and the newline added here ends the last retype.
Text testKeys(const WordList& answers, std::string_view endMenuLines) {
    Text keys;
    for (const Text& answer : answers) {
        keys += answer + "\n";
    }
    return keys + " " + Text(endMenuLines) + "\n";
}

// Columns count from 1, so column 3 puts two blanks in front; `column` must be at least 1, or the
// blank count wraps to a huge size.
std::string at(int column, std::string_view text) {
    return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(text);
}

std::string padded(const Hold& hold, int column, std::string_view text) {
    std::string row = at(column, text);
    row.resize(std::max(row.size(), hold.rows.front().size()), ' ');
    return row;
}

std::string rowOf(const Hold& hold, int row) {
    std::string text = hold.row(row);
    // On a blank row the search gives npos, and adding 1 wraps it to 0, so the whole row is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool shows(const Hold& hold, int row, int column, std::string_view text) {
    const std::string& cells = hold.row(row);
    auto start = static_cast<std::size_t>(column - 1);
    // The length test comes first because `compare` throws when `start` lies past the end. Empty
    // text at column 1 fits any row, which leaves a search by kind alone.
    return start + text.size() <= cells.size() && cells.compare(start, text.size(), text) == 0;
}

bool blankBut(const Hold& hold, int except) {
    for (int row = 1; row <= static_cast<int>(hold.rows.size()); ++row) {
        if (row != except && !rowOf(hold, row).empty()) {
            return false;
        }
    }
    return true;
}

GamePlay::GamePlay(std::string_view keys, bool keepPictures) {
    host_.keepPictures = keepPictures;
    host_.typeText(keys);
    exitCode_ = runProgram(host_, DrawingPace::none());
}

GamePlay::GamePlay(const std::vector<Key>& keys, const GameOptions& options) {
    for (const Key& key : keys) {
        host_.typeKey(key);
    }
    exitCode_ = runProgram(host_, DrawingPace::none(), options);
}

GamePlay::GamePlay(std::string_view keys, const GameOptions& options, bool keepPictures) {
    host_.keepPictures = keepPictures;
    host_.typeText(keys);
    exitCode_ = runProgram(host_, DrawingPace::none(), options);
}

std::optional<std::size_t> GamePlay::find(std::string_view what, int row, int column, std::string_view text,
                                          std::size_t from) const {
    for (std::size_t i = from; i < host_.holds.size(); ++i) {
        const Hold& h = host_.holds[i];
        if (h.what.starts_with(what) && shows(h, row, column, text)) {
            return i;
        }
    }
    return std::nullopt;
}

std::vector<std::size_t> GamePlay::findAll(std::string_view what, int row, int column, std::string_view text,
                                           std::size_t from) const {
    std::vector<std::size_t> found;
    for (auto i = find(what, row, column, text, from); i; i = find(what, row, column, text, *i + 1)) {
        found.push_back(*i);
    }
    return found;
}

std::optional<std::size_t> GamePlay::spellPrompt(int k, int test) const {
    // The " (" after the number keeps word 1 from matching the prompt of word 10.
    std::string prompt = "Spell word " + std::to_string(k) + " (";
    std::vector<std::size_t> found;
    for (std::size_t i : findAll("readLine", 13, 2, prompt)) {
        // A retyped line ("Redo from start") waits with the cursor lower down.
        if (host_.holds[i].frame.cursorRow == 13) {
            found.push_back(i);
        }
    }
    if (test < 1 || static_cast<std::size_t>(test) > found.size()) {
        return std::nullopt;
    }
    return found[static_cast<std::size_t>(test - 1)];
}

std::optional<std::size_t> GamePlay::lastBefore(std::size_t index, std::string_view what) const {
    // The hold at `index` is left out: 3 looks at 2, 1, then 0. An index past the end searches
    // them all.
    for (std::size_t i = std::min(index, host_.holds.size()); i-- > 0;) {
        if (host_.holds[i].what.starts_with(what)) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace quillabee::testing
