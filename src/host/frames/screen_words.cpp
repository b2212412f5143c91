#include "host/frames/screen_words.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "text/cp437.h"
#include "text/spelling_marks.h"

namespace quillabee::host {

namespace {

// The code page's box drawing characters and shaded blocks (0xB0 to 0xDF) frame the text;
// they are not read.
bool isFrameCharacter(unsigned char byte) {
    return byte >= 0xB0 && byte <= 0xDF;
}

// "V E R Y  G O O D": single characters with one blank between them and two between words.
bool isSpacedOut(std::string_view text) {
    if (text.size() < 5) { // three letters at least
        return false;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            return false;
        }
        ++i;
        if (i == text.size()) {
            return true;
        }
        if (text[i] != ' ') {
            return false;
        }
        ++i;
        if (i < text.size() && text[i] == ' ') {
            ++i;
        }
    }
    return false; // it ended in a blank
}

std::string joinSpacedOut(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == ' ') {
            out += ' ';
            ++i;
        }
    }
    return out;
}

bool isUnderline(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return c == '-' || c == '=' || c == '_' || c == ' '; });
}

std::string_view trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The pictures whose meaning is not in their words, known by a row they are shown with: its
// number, the blanks before it and its text as printed, and what the picture shows. The two
// "GOOD JOB" screens differ only in the column of their banner.
struct Picture {
    std::size_t row;
    std::size_t indent;
    std::string_view text;
    std::string_view words;
};

constexpr std::array kPictures = {
    Picture{0, 12, "V E R Y  G O O D", "The mouse smiles: right."},
    Picture{0, 16, "W R O N G", "The mouse frowns: wrong."},
    Picture{0, 28, "P E R F E C T  S C O R E", "A big 10: ten right out of ten."},
    Picture{0, 34, "G O O D  J O B", "A big 9: nine right out of ten."},
    Picture{0, 33, "G O O D  J O B", "A big 8: eight right out of ten."},
    Picture{19, 23, "Better review your words awhile!", "A sad face."},
    Picture{1, 24, "T H A N K S  F O R  P L A Y I N G", "A cat's face, and a little mouse in the corner."},
};

bool shows(const Picture& picture, std::string_view row) {
    std::size_t last = row.find_last_not_of(' ');
    return last != std::string_view::npos && last + 1 == picture.indent + picture.text.size() &&
           row.find_first_not_of(' ') == picture.indent &&
           row.substr(picture.indent, picture.text.size()) == picture.text;
}

std::string_view rightTrimmed(std::string_view text) {
    std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string textRow(const Frame& frame, int row, int fromColumn) {
    std::string out;
    for (int c = fromColumn; c < frame.columns; ++c) {
        std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(frame.columns) +
                           static_cast<std::size_t>(c);
        std::uint8_t byte = cell < frame.text.size() ? frame.text[cell] : 0;
        out += static_cast<char>(byte == 0 ? ' ' : byte);
    }
    return out;
}

// The comparison of a word and an answer shows the word's letters, the answer's beneath them
// and a row of marks beneath both, one column a letter. Read in order, the marks would lose
// the letters they stand under, so they are said with them: "u for a", "e missing", "extra s",
// "ie for ei" (a swapped pair).
bool startsWithLabel(std::string_view row, std::string_view label) {
    std::string_view text = trimmed(row);
    return text.size() > label.size() && text.starts_with(label) && text[label.size()] == ' ';
}

bool isMarksRow(std::string_view row) {
    return !trimmed(row).empty() && std::all_of(row.begin(), row.end(), [](char c) {
        return c == ' ' || c == '^' || c == '+' || c == '<' || c == '-' || c == '>';
    });
}

char letterAt(std::string_view row, std::size_t column) {
    return column < row.size() ? row[column] : ' ';
}

// `count` letters of a row from `column`, one in every second column.
void appendLetters(std::string& out, std::string_view row, std::size_t column, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        out += letterAt(row, column + 2 * k);
    }
}

std::string marksInWords(std::string_view word, std::string_view typed, std::string_view marks) {
    std::string said;
    for (std::size_t c = 0; c < marks.size(); ++c) {
        const char mark = marks[c];
        if (mark != '^' && mark != '+' && mark != '<' && mark != '>') {
            continue;
        }
        said += said.empty() ? "Marked: " : "; ";
        const std::size_t count = mark == '<' && letterAt(marks, c + 2) == '>' ? 2 : 1; // a swapped pair
        if (mark == '+') {
            said += "extra ";
            appendLetters(said, typed, c, 1);
        } else if (count == 1 && letterAt(typed, c) == kSpellingGap) {
            appendLetters(said, word, c, 1);
            said += " missing";
        } else {
            appendLetters(said, typed, c, count);
            said += " for ";
            appendLetters(said, word, c, count);
        }
        c += 2 * (count - 1);
    }
    return cp437::toUtf8(said);
}

} // namespace

std::string readableRow(std::string_view row) {
    std::string blanked(row);
    for (char& c : blanked) {
        if (isFrameCharacter(static_cast<unsigned char>(c)) || c == '\0') {
            c = ' ';
        }
    }
    std::string_view text = trimmed(blanked);
    if (isUnderline(text)) {
        return {};
    }
    if (isSpacedOut(text)) {
        return cp437::toUtf8(joinSpacedOut(text));
    }
    std::string out;
    for (char c : text) {
        if (c != ' ' || out.empty() || out.back() != ' ') {
            out += c;
        }
    }
    return cp437::toUtf8(out);
}

std::string ScreenWords::next(const std::vector<std::string>& rows) {
    std::vector<std::string> now;
    now.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r >= 2 && startsWithLabel(rows[r - 2], "Word") && startsWithLabel(rows[r - 1], "Typed") &&
            isMarksRow(rows[r])) {
            now.push_back(marksInWords(rows[r - 2], rows[r - 1], rows[r]));
        } else {
            now.push_back(readableRow(rows[r]));
        }
    }
    std::string said;
    auto say = [&said](std::string_view line) {
        if (!line.empty()) {
            said += said.empty() ? "" : "\n";
            said += line;
        }
    };
    bool anyNew = false;
    for (std::size_t r = 0; r < now.size(); ++r) {
        const std::string& before = r < last_.size() ? last_[r] : std::string();
        if (now[r] == before) {
            continue;
        }
        anyNew = anyNew || !now[r].empty();
        // A row that grew says what it gained: the answer typed after its prompt.
        if (!before.empty() && now[r].starts_with(before)) {
            say(trimmed(std::string_view(now[r]).substr(before.size())));
        } else {
            say(now[r]);
        }
    }
    if (anyNew) {
        for (const Picture& picture : kPictures) {
            if (picture.row < rows.size() && shows(picture, rows[picture.row]) &&
                now[picture.row] != (picture.row < last_.size() ? last_[picture.row] : std::string())) {
                say(picture.words);
            }
        }
    }
    last_ = std::move(now);
    return said;
}

std::string ScreenWords::next(const Frame& frame) {
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(frame.rows));
    for (int r = 0; r < frame.rows; ++r) {
        rows.push_back(textRow(frame, r, 0));
    }
    return next(rows);
}

std::string typedLine(const Frame& frame, int row, int column) {
    if (row < 0 || row >= frame.rows || column < 0 || column >= frame.columns) {
        return {};
    }
    return cp437::toUtf8(rightTrimmed(textRow(frame, row, column)));
}

} // namespace quillabee::host
