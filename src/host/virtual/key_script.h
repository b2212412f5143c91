#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "services/key_queue.h"

namespace quillabee::host {

// One entry of a key script: a key to type, or the break key.
struct ScriptedKey {
    Key key;
    bool isBreak = false;

    bool operator==(const ScriptedKey&) const = default;
};

// A key script that cannot be read: an unknown {Name} or a brace left open.
class KeyScriptError : public std::runtime_error {
public:
    KeyScriptError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Reads a key script key by key: UTF-8 text typed as code page 437 characters, each line end
// (as takeLine() ends lines) as Enter, {Name} for a special key and {{ for a brace.
class KeyScriptReader {
public:
    explicit KeyScriptReader(std::string_view utf8);

    // The next key, none at the end. Throws KeyScriptError.
    std::optional<ScriptedKey> next();

private:
    ScriptedKey namedKeyHere();

    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
};

// All the keys of a script at once. Throws KeyScriptError.
std::vector<ScriptedKey> parseKeyScript(std::string_view utf8);

} // namespace quillabee::host
