#include "game/character_names.h"

#include <cstdio>
#include <string_view>

#include "text/utf8.h"

namespace quillabee {

namespace {

struct NamedCharacter {
    char32_t character;
    std::string_view name;
};

// Those a word processor or a phone puts in without asking, and the signs people type most.
constexpr NamedCharacter kNames[] = {
    {U'\u00A9', "the copyright sign"},
    {U'\u00AD', "a soft hyphen"},
    {U'\u00AE', "the registered sign"},
    {U'\u00B4', "an acute accent"},
    {U'\u2010', "a hyphen"},
    {U'\u2013', "an en dash"},
    {U'\u2014', "an em dash"},
    {U'\u2018', "a curly opening quote"},
    {U'\u2019', "a curly apostrophe"},
    {U'\u201C', "a curly opening double quote"},
    {U'\u201D', "a curly closing double quote"},
    {U'\u2022', "a bullet"},
    {U'\u2026', "an ellipsis"},
    {U'\u20AC', "the euro sign"},
    {U'\u2122', "the trade mark sign"},
};

// The character as the subject of a sentence; a name stands between commas.
std::string characterName(char32_t c) {
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
        return "a control character";
    }
    if (c >= 0x300 && c < 0x370) {
        return "an accent kept apart from its letter";
    }
    if (c == 0xFEFF || (c >= 0x200B && c <= 0x200F)) {
        return "an invisible character";
    }
    for (const NamedCharacter& named : kNames) {
        if (named.character == c) {
            return utf8::encode(c) + ", " + std::string(named.name) + ",";
        }
    }
    return utf8::encode(c);
}

} // namespace

std::string cannotShow(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return characterName(c) + " is not a character the game can show (" + code + ")";
}

} // namespace quillabee
