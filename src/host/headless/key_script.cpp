/*
 * Turns a whole UTF-8 script into a list of keys in one pass. The text is decoded first, so
 * positions and names are counted in characters, not bytes; text quoted in an error is encoded
 * back. The first bad brace throws, so the caller gets every key or none.
 */
#include "host/headless/key_script.h"

#include <array>

#include "services/cp437.h"

namespace quillabee::host {

namespace {

struct NamedKey {
    std::u32string_view name;
    ScriptedKey key;
};

constexpr ScriptedKey character(std::uint8_t c) {
    return ScriptedKey{Key{c, 0}, false};
}
constexpr ScriptedKey extended(std::uint8_t scanCode) {
    return ScriptedKey{Key{0, scanCode}, false};
}

// Names match exactly, so {enter} is unknown. The size must equal the number of entries: a spare
// one would have an empty name and match {}.
constexpr std::array<NamedKey, 15> kNamedKeys{{
    {U"Enter", character(ascii::kEnter)},
    {U"Esc", character(ascii::kEscape)},
    {U"Backspace", character(ascii::kBackspace)},
    {U"Tab", character(ascii::kTab)},
    {U"Delete", extended(scan::kDelete)},
    {U"Insert", extended(scan::kInsert)},
    {U"Home", extended(scan::kHome)},
    {U"End", extended(scan::kEnd)},
    {U"Left", extended(scan::kLeft)},
    {U"Right", extended(scan::kRight)},
    {U"Up", extended(scan::kUp)},
    {U"Down", extended(scan::kDown)},
    {U"F5", extended(scan::kF5)},
    {U"CtrlC", character(ascii::kCtrlC)},
    {U"CtrlBreak", ScriptedKey{Key{}, true}},
}};

std::string utf8Of(std::u32string_view characters) {
    std::string out;
    for (char32_t c : characters) {
        out += cp437::encodeUtf8(c);
    }
    return out;
}

} // namespace

std::vector<ScriptedKey> parseKeyScript(std::string_view utf8) {
    std::u32string text = cp437::decodeUtf8(utf8);
    std::vector<ScriptedKey> keys;
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c == U'\n') {
            keys.push_back(character(ascii::kEnter));
            ++line;
        } else if (c == U'\r') {
            // Skipped so that a carriage return with a line feed gives one Enter, not two.
            continue;
        } else if (c == U'\t') {
            // A tab in the script is the Tab key, as a line feed is Enter.
            keys.push_back(character(ascii::kTab));
        } else if (c == U'{' && i + 1 < text.size() && text[i + 1] == U'{') {
            // Tested before the single brace, so {{Enter} types the text {Enter} instead of
            // pressing the key.
            keys.push_back(character('{'));
            ++i;
        } else if (c == U'{') {
            // The search also stops at a line feed, so an open brace cannot swallow the next
            // lines; the error then quotes the text from the brace to the line's end.
            std::size_t close = text.find_first_of(U"}\n", i + 1);
            if (close == std::u32string::npos || text[close] != U'}') {
                std::size_t end = close == std::u32string::npos ? text.size() : close;
                throw KeyScriptError(line, "unclosed brace: " +
                                               utf8Of(std::u32string_view(text).substr(i, end - i)));
            }
            // For {Up} at i = 0, close is 3 and the name is the 2 characters from position 1.
            std::u32string_view name = std::u32string_view(text).substr(i + 1, close - i - 1);
            const NamedKey* found = nullptr;
            for (const NamedKey& named : kNamedKeys) {
                if (named.name == name) {
                    found = &named;
                }
            }
            if (found == nullptr) {
                throw KeyScriptError(line, "unknown key {" + utf8Of(name) + "}");
            }
            keys.push_back(found->key);
            // The loop's own increment then steps past the closing brace.
            i = close;
        } else if (auto byte = cp437::fromUnicode(c)) {
            // A character that code page 437 lacks types nothing and raises no error.
            keys.push_back(character(*byte));
        }
    }
    return keys;
}

} // namespace quillabee::host
