#include "text/spelling_alignment.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace quillabee {

namespace {

// Code page 437's small letters whose capital it also has, each beside that capital.
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 10> kCasePairs = {{
    {0x87, 0x80}, // ç Ç
    {0x81, 0x9A}, // ü Ü
    {0x82, 0x90}, // é É
    {0x84, 0x8E}, // ä Ä
    {0x86, 0x8F}, // å Å
    {0x91, 0x92}, // æ Æ
    {0x94, 0x99}, // ö Ö
    {0xA4, 0xA5}, // ñ Ñ
    {0xE5, 0xE4}, // σ Σ
    {0xED, 0xE8}, // φ Φ
}};

std::uint8_t smallLetter(std::uint8_t byte) {
    if (byte >= 'A' && byte <= 'Z') {
        return static_cast<std::uint8_t>(byte - 'A' + 'a');
    }
    for (const auto& [small, capital] : kCasePairs) {
        if (byte == capital) {
            return small;
        }
    }
    return byte;
}

// The best an alignment of two beginnings can do: fewest edits, then most letters the same.
struct Score {
    int edits = 0;
    int same = 0;

    bool operator==(const Score&) const = default;
    Score plus(int moreEdits, int moreSame) const { return {edits + moreEdits, same + moreSame}; }
};

bool better(const Score& a, const Score& b) {
    return a.edits != b.edits ? a.edits < b.edits : a.same > b.same;
}

// The best scores of every beginning of the word against every beginning of the answer
// (restricted Damerau-Levenshtein: a swapped pair is one edit, and nothing else is edited
// inside it).
class ScoreTable {
public:
    ScoreTable(std::string_view expected, std::string_view typed, Capitals capitals)
        : expected_(expected), typed_(typed), capitals_(capitals), width_(typed.size() + 1),
          scores_((expected.size() + 1) * width_) {
        for (std::size_t i = 0; i <= expected.size(); ++i) {
            for (std::size_t j = 0; j <= typed.size(); ++j) {
                if (i > 0 || j > 0) {
                    at(i, j) = best(i, j);
                }
            }
        }
    }

    Score& at(std::size_t i, std::size_t j) { return scores_[i * width_ + j]; }

    bool same(std::size_t i, std::size_t j) const {
        return sameLetter(expected_[i - 1], typed_[j - 1], capitals_);
    }
    bool swapped(std::size_t i, std::size_t j) const {
        return i >= 2 && j >= 2 && !same(i, j) && sameLetter(expected_[i - 1], typed_[j - 2], capitals_) &&
               sameLetter(expected_[i - 2], typed_[j - 1], capitals_);
    }

    // What a column ending the two beginnings at (i, j) scores with each mark, when it can be
    // made there; in the order ties are settled.
    template <typename Visit> void eachMove(std::size_t i, std::size_t j, Visit visit) {
        if (i > 0 && j > 0 && same(i, j)) {
            visit(LetterMark::Same, at(i - 1, j - 1).plus(0, 1));
        }
        if (swapped(i, j)) {
            visit(LetterMark::Swapped, at(i - 2, j - 2).plus(1, 0));
        }
        if (i > 0 && j > 0 && !same(i, j)) {
            visit(LetterMark::Wrong, at(i - 1, j - 1).plus(1, 0));
        }
        if (j > 0) {
            visit(LetterMark::Extra, at(i, j - 1).plus(1, 0));
        }
        if (i > 0) {
            visit(LetterMark::Missing, at(i - 1, j).plus(1, 0));
        }
    }

private:
    Score best(std::size_t i, std::size_t j) {
        std::optional<Score> found;
        eachMove(i, j, [&](LetterMark, Score score) {
            if (!found || better(score, *found)) {
                found = score;
            }
        });
        return *found;
    }

    std::string_view expected_;
    std::string_view typed_;
    Capitals capitals_;
    std::size_t width_;
    std::vector<Score> scores_;
};

} // namespace

bool sameLetter(char a, char b, Capitals capitals) {
    if (a == b) {
        return true;
    }
    return capitals == Capitals::Ignored &&
           smallLetter(static_cast<std::uint8_t>(a)) == smallLetter(static_cast<std::uint8_t>(b));
}

std::vector<AlignedColumn> alignSpelling(std::string_view expected, std::string_view typed,
                                         Capitals capitals) {
    ScoreTable table(expected, typed, capitals);
    std::vector<AlignedColumn> columns;
    std::size_t i = expected.size();
    std::size_t j = typed.size();
    while (i > 0 || j > 0) {
        const Score target = table.at(i, j);
        std::optional<LetterMark> taken;
        table.eachMove(i, j, [&](LetterMark mark, Score score) {
            if (!taken && score == target) {
                taken = mark;
            }
        });
        switch (*taken) {
        case LetterMark::Same:
        case LetterMark::Wrong:
            columns.push_back({expected[i - 1], typed[j - 1], *taken});
            --i;
            --j;
            break;
        case LetterMark::Swapped:
            columns.push_back({expected[i - 1], typed[j - 1], LetterMark::Swapped});
            columns.push_back({expected[i - 2], typed[j - 2], LetterMark::Swapped});
            i -= 2;
            j -= 2;
            break;
        case LetterMark::Extra:
            columns.push_back({std::nullopt, typed[j - 1], LetterMark::Extra});
            --j;
            break;
        case LetterMark::Missing:
            columns.push_back({expected[i - 1], std::nullopt, LetterMark::Missing});
            --i;
            break;
        }
    }
    std::reverse(columns.begin(), columns.end());
    return columns;
}

} // namespace quillabee
