/*
 * Checks parseKeyScript with two tables: scripts with the keys they give, and faulty scripts with
 * the line and message of the KeyScriptError they raise. The small helpers build the expected
 * keys. Scripts that do not suit a table of C strings, one very long and one holding a NUL, have a
 * test of their own.
 */
#include "host/virtual/key_script.h"

#include <gtest/gtest.h>

namespace quillabee::host {
namespace {

// An ordinary key: a code page 437 byte, with scan code 0.
ScriptedKey typed(std::uint8_t character) {
    return ScriptedKey{Key{character, 0}, false};
}
// A key without a character: the character is 0 and the scan code tells which key it is.
ScriptedKey extendedKey(std::uint8_t scanCode) {
    return ScriptedKey{Key{0, scanCode}, false};
}
// The break has an empty Key; the flag alone marks it.
const ScriptedKey kBreak{Key{}, true};

struct ScriptCase {
    const char* script;
    std::vector<ScriptedKey> keys;
};

class KeyScriptParse : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(KeyScriptParse, GivesTheKeys) {
    EXPECT_EQ(parseKeyScript(GetParam().script), GetParam().keys);
}

// A doubled brace types one brace and opens no name, so "{{Enter}" gives the seven characters
// {Enter}. Line ends turn into 13: CR LF gives one, but LF CR gives two, as those are two line
// ends.
INSTANTIATE_TEST_SUITE_P(
    Scripts, KeyScriptParse,
    ::testing::Values(
        ScriptCase{"", {}}, ScriptCase{"ab 1", {typed('a'), typed('b'), typed(' '), typed('1')}},
        ScriptCase{"a\nb", {typed('a'), typed(13), typed('b')}},
        // CR LF is one line end, a lone CR (an old Mac text file) one too.
        ScriptCase{"a\r\n\r", {typed('a'), typed(13), typed(13)}}, ScriptCase{"{{", {typed('{')}},
        ScriptCase{"a\n\rb\r\r\n", {typed('a'), typed(13), typed(13), typed('b'), typed(13), typed(13)}},
        ScriptCase{"Ann\ry\r\r",
                   {typed('A'), typed('n'), typed('n'), typed(13), typed('y'), typed(13), typed(13)}},
        ScriptCase{"{{Enter}",
                   {typed('{'), typed('E'), typed('n'), typed('t'), typed('e'), typed('r'), typed('}')}},
        ScriptCase{"}", {typed('}')}},
        ScriptCase{"\xC3\xA4\xC3\xA9\xC3\x9F", {typed(0x84), typed(0x82), typed(0xE1)}},
        // The euro sign has no code page 437 byte; a tab is the Tab key.
        ScriptCase{"a\xE2\x82\xAC\tb", {typed('a'), typed(9), typed('b')}},
        ScriptCase{"{Enter}{Esc}{Backspace}{Tab}{CtrlC}",
                   {typed(13), typed(27), typed(8), typed(9), typed(3)}},
        ScriptCase{"{Delete}{Insert}{Home}{End}{Left}{Right}{Up}{Down}",
                   {extendedKey(83), extendedKey(82), extendedKey(71), extendedKey(79), extendedKey(75),
                    extendedKey(77), extendedKey(72), extendedKey(80)}},
        ScriptCase{"x{CtrlBreak}y", {typed('x'), kBreak, typed('y')}},
        ScriptCase{"a{F5}b", {typed('a'), extendedKey(63), typed('b')}}));

struct RefusedCase {
    const char* script;
    // Counted from 1, the line on which the brace opens.
    int line;
    const char* message;
};

class KeyScriptRefuse : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(KeyScriptRefuse, NamesTheFault) {
    try {
        parseKeyScript(GetParam().script);
        // Reached only if nothing was thrown; it fails the test and returns.
        FAIL() << "accepted " << GetParam().script;
    } catch (const KeyScriptError& error) {
        EXPECT_EQ(error.line(), GetParam().line);
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, KeyScriptRefuse,
                         ::testing::Values(RefusedCase{"{Bogus}", 1, "unknown key {Bogus}"},
                                           RefusedCase{"ok\n{enter}", 2, "unknown key {enter}"},
                                           RefusedCase{"{}", 1, "unknown key {}"},
                                           RefusedCase{"a\nb\n{Ent", 3, "unclosed brace: {Ent"},
                                           RefusedCase{"{Ent\ner}", 1, "unclosed brace: {Ent"},
                                           RefusedCase{"a\r{Ent\rer}", 2, "unclosed brace: {Ent"},
                                           // What the message repeats cannot steer a terminal.
                                           RefusedCase{"{\x1b[31mX}", 1, "unknown key {\\x1b[31mX}"},
                                           RefusedCase{"{Ent\x7f}", 1, "unknown key {Ent\\x7f}"},
                                           RefusedCase{"{\xC3\xA4\xFF}", 1, "unknown key {\xC3\xA4\\xff}"}));

TEST(KeyScriptRefuse, RepeatsOnlyTheStartOfALongNameAndShowsANul) {
    try {
        parseKeyScript("{" + std::string(10'000'000, 'a'));
        FAIL() << "accepted";
    } catch (const KeyScriptError& error) {
        // The quoted part is cut after 40 characters, the brace and 39 letters, however long the
        // script is.
        EXPECT_EQ(std::string(error.what()), "unclosed brace: {" + std::string(39, 'a') + "...");
    }
    try {
        // The length is given because a string built from the bare literal would end at the NUL.
        parseKeyScript(std::string("{En\0ter}", 9));
        FAIL() << "accepted";
    } catch (const KeyScriptError& error) {
        EXPECT_EQ(std::string(error.what()), "unknown key {En\\0ter}");
    }
}

} // namespace
} // namespace quillabee::host
