#include "host/virtual/key_script.h"

#include <array>
#include <utility>

#include "text/cp437.h"
#include "text/quoted_input.h"
#include "text/text_lines.h"
#include "text/utf8.h"

namespace quillabee::host {

namespace {

struct NamedKey {
    std::string_view name;
    ScriptedKey key;
};

constexpr ScriptedKey character(std::uint8_t c) {
    return ScriptedKey{Key{c, 0}, false};
}
constexpr ScriptedKey extended(std::uint8_t scanCode) {
    return ScriptedKey{Key{0, scanCode}, false};
}

constexpr std::array<NamedKey, 15> kNamedKeys{{
    {"Enter", character(ascii::kEnter)},
    {"Esc", character(ascii::kEscape)},
    {"Backspace", character(ascii::kBackspace)},
    {"Tab", character(ascii::kTab)},
    {"Delete", extended(scan::kDelete)},
    {"Insert", extended(scan::kInsert)},
    {"Home", extended(scan::kHome)},
    {"End", extended(scan::kEnd)},
    {"Left", extended(scan::kLeft)},
    {"Right", extended(scan::kRight)},
    {"Up", extended(scan::kUp)},
    {"Down", extended(scan::kDown)},
    {"F5", extended(scan::kF5)},
    {"CtrlC", character(ascii::kCtrlC)},
    {"CtrlBreak", ScriptedKey{Key{}, true}},
}};

// The name of a special key, if `name` is one.
const NamedKey* namedKey(std::string_view name) {
    for (const NamedKey& named : kNamedKeys) {
        if (named.name == name) {
            return &named;
        }
    }
    return nullptr;
}

// The character of the UTF-8 sequence at the front of `text` and the bytes it takes: a lead
// byte and the continuation bytes after it, so that a broken sequence is given up at the
// byte that broke it. Invalid sequences give U+FFFD.
std::pair<char32_t, std::size_t> frontCharacter(std::string_view text) {
    std::size_t length = 1;
    while (length < 4 && length < text.size() && (static_cast<std::uint8_t>(text[length]) & 0xC0) == 0x80) {
        ++length;
    }
    return {utf8::decode(text.substr(0, length)).front(), length};
}

} // namespace

KeyScriptReader::KeyScriptReader(std::string_view utf8) : text_(utf8) {}

std::optional<ScriptedKey> KeyScriptReader::next() {
    while (at_ < text_.size()) {
        const char c = text_[at_];
        // Each line end is Enter.
        if (const std::size_t end = lineEndLength(text_.substr(at_))) {
            at_ += end;
            ++line_;
            return character(ascii::kEnter);
        }
        if (c == '\t') {
            // A tab in the script is the Tab key, as a line feed is Enter.
            ++at_;
            return character(ascii::kTab);
        } else if (c == '{' && at_ + 1 < text_.size() && text_[at_ + 1] == '{') {
            at_ += 2;
            return character('{');
        } else if (c == '{') {
            return namedKeyHere();
        } else if (static_cast<std::uint8_t>(c) < 0x80) {
            ++at_;
            if (auto byte = cp437::fromUnicode(static_cast<std::uint8_t>(c))) {
                return character(*byte);
            }
        } else {
            auto [decoded, length] = frontCharacter(text_.substr(at_));
            at_ += length;
            if (auto byte = cp437::fromUnicode(decoded)) {
                return character(*byte);
            }
        }
    }
    return std::nullopt;
}

ScriptedKey KeyScriptReader::namedKeyHere() {
    // Braces are ASCII, so they are found among the bytes, never inside a UTF-8 sequence.
    const std::size_t close = text_.find_first_of(std::string("}").append(kLineEndBytes), at_ + 1);
    if (close == std::string_view::npos || text_[close] != '}') {
        const std::size_t end = close == std::string_view::npos ? text_.size() : close;
        throw KeyScriptError(line_, "unclosed brace: " + quotedInput(text_.substr(at_, end - at_)));
    }
    const std::string_view name = text_.substr(at_ + 1, close - at_ - 1);
    const NamedKey* found = namedKey(name);
    if (found == nullptr) {
        throw KeyScriptError(line_, "unknown key {" + quotedInput(name) + "}");
    }
    at_ = close + 1;
    return found->key;
}

std::vector<ScriptedKey> parseKeyScript(std::string_view utf8) {
    KeyScriptReader reader(utf8);
    std::vector<ScriptedKey> keys;
    while (std::optional<ScriptedKey> key = reader.next()) {
        keys.push_back(*key);
    }
    return keys;
}

} // namespace quillabee::host
