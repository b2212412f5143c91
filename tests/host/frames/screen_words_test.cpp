#include "host/frames/screen_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillabee::host {
namespace {

struct Placed {
    std::size_t row;
    std::size_t column;
    std::string text;
};

// A text layer of 25 rows of `columns` blanks with texts placed in it.
std::vector<std::string> layer(std::vector<Placed> placed, std::size_t columns = 40) {
    std::vector<std::string> rows(25, std::string(columns, ' '));
    for (const Placed& p : placed) {
        rows[p.row].replace(p.column, p.text.size(), p.text);
    }
    return rows;
}

TEST(ReadableRow, ReadsRowsAsWords) {
    struct Case {
        std::string row;
        std::string read;
    };
    const Case cases[] = {
        {"            V E R Y  G O O D            ", "VERY GOOD"},
        {"   C O R R E C T", "CORRECT"},
        {"cat           Dog      ", "cat Dog"},
        {"                ----------------        ", ""},
        {"\xC9\xCD\xCD\xBB  Score \xBA 9 \xBA", "Score 9"}, // a box drawn round the words
        {"  caf\x82  B\x84r", "café Bär"},
        {" (1). FINAL TEST", "(1). FINAL TEST"},
        {"A B", "A B"}, // too short to be spaced out
        {std::string(40, ' '), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readableRow(c.row), c.read) << c.row;
    }
}

TEST(ScreenWords, SaysWhatIsNewOnceInReadingOrder) {
    ScreenWords words;
    EXPECT_EQ(words.next(layer({{3, 18, "Ann"},
                                {7, 6, "Type in your Spelling Words,"},
                                {11, 7, "with the CORRECT SPELLING!"},
                                {12, 16, "----------------"},
                                {21, 0, "Press any key to continue"}})),
              "Ann\nType in your Spelling Words,\nwith the CORRECT SPELLING!\nPress any key to continue");
    // The same screen at the next hold, drawn again or not, says nothing.
    EXPECT_EQ(words.next(layer({{3, 18, "Ann"},
                                {7, 6, "Type in your Spelling Words,"},
                                {11, 7, "with the CORRECT SPELLING!"},
                                {12, 16, "----------------"},
                                {21, 0, "Press any key to continue"}})),
              "");
    EXPECT_EQ(words.next(layer({{12, 1, "The First word? :"}})), "The First word? :");
    // A prompt's row that gained the answer says the answer; the rows under it are new.
    EXPECT_EQ(words.next(layer({{12, 1, "The First word? : cat, dog"},
                                {13, 0, "Redo from start"},
                                {14, 0, "The First word? :"}})),
              "cat, dog\nRedo from start\nThe First word? :");
    // A blank screen says nothing, and what follows it is new again.
    EXPECT_EQ(words.next(layer({})), "");
    EXPECT_EQ(words.next(layer({{12, 1, "The First word? :"}})), "The First word? :");
}

TEST(ScreenWords, TellsWhatThePicturesShow) {
    ScreenWords words;
    EXPECT_EQ(words.next(layer({{0, 12, "V E R Y  G O O D"}, {2, 18, "cat"}})),
              "VERY GOOD\ncat\nThe mouse smiles: right.");
    EXPECT_EQ(words.next(layer({{0, 16, "W R O N G"}, {2, 18, "dog"}})),
              "WRONG\ndog\nThe mouse frowns: wrong.");
    EXPECT_EQ(words.next(layer({{0, 16, "W R O N G"}, {2, 18, "dog"}})), "");
    // The score's two screens with the same words, told apart by the banner's column.
    EXPECT_EQ(words.next(layer({{0, 34, "G O O D  J O B"}, {21, 34, "C O R R E C T"}}, 80)),
              "GOOD JOB\nCORRECT\nA big 9: nine right out of ten.");
    EXPECT_EQ(words.next(layer({})), "");
    EXPECT_EQ(words.next(layer({{0, 33, "G O O D  J O B"}, {21, 33, "C O R R E C T"}}, 80)),
              "GOOD JOB\nCORRECT\nA big 8: eight right out of ten.");
    EXPECT_EQ(words.next(layer({{1, 24, "T H A N K S  F O R  P L A Y I N G"}}, 80)),
              "THANKS FOR PLAYING\nA cat's face, and a little mouse in the corner.");
    // The banner's words in another place are only words.
    EXPECT_EQ(words.next(layer({{5, 0, "W R O N G"}})), "WRONG");
}

// The comparison of a word and an answer: the letters in every second column from column 10,
// the marks under them said with the letters they mark.
TEST(ScreenWords, SaysEachMarkWithTheLettersItStandsUnder) {
    struct Case {
        std::string word;
        std::string typed;
        std::string marks;
        std::string said; // the rows as they are read, the marks' in words
    };
    const Case cases[] = {
        {"c a t", "c u t", "  ^", "Word c a t\nTyped c u t\nMarked: u for a"},
        {"c a t", "c \xF9 t", "  ^", "Word c a t\nTyped c \xE2\x88\x99 t\nMarked: a missing"},
        {"c a \xF9 t", "c a s t", "    +", "Word c a \xE2\x88\x99 t\nTyped c a s t\nMarked: extra s"},
        {"r e c e i v e", "r e c i e v e", "      <->",
         "Word r e c e i v e\nTyped r e c i e v e\nMarked: ie for ei"},
        {"B \x84 r", "b a r", "^ ^", "Word B \xC3\xA4 r\nTyped b a r\nMarked: b for B; a for \xC3\xA4"},
    };
    for (const Case& c : cases) {
        ScreenWords words;
        EXPECT_EQ(
            words.next(layer(
                {{7, 3, "Word"}, {7, 10, c.word}, {8, 3, "Typed"}, {8, 10, c.typed}, {9, 10, c.marks}})),
            c.said)
            << c.typed;
    }
    // Marks elsewhere, not under a word and an answer, are read as they stand.
    ScreenWords words;
    EXPECT_EQ(words.next(layer({{9, 10, "^ +"}})), "^ +");
}

} // namespace
} // namespace quillabee::host
