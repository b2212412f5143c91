#include <algorithm>

#include "fuzz/targets.h"
#include "host/virtual/key_script.h"

namespace quillabee::fuzz {

// Any bytes as a key script: it is read, or refused with a KeyScriptError naming a line of it.
void fuzzKeyScript(Bytes data) {
    ByteReader reader(data);
    const std::string_view script = reader.bytes(data.size());
    // Line feeds end lines, or, in a script without any (an old Mac file), carriage returns.
    const auto lineFeeds = std::count(script.begin(), script.end(), '\n');
    const auto lines = 1 + (lineFeeds > 0 ? lineFeeds : std::count(script.begin(), script.end(), '\r'));
    try {
        const std::vector<host::ScriptedKey> keys = host::parseKeyScript(script);
        // Every line end is an Enter, so there are at least as many keys as line ends.
        expect(static_cast<long>(keys.size()) >= lines - 1, "a line end was lost");
    } catch (const host::KeyScriptError& error) {
        expect(script.find('{') != std::string_view::npos, "a script without braces was refused");
        expect(error.line() >= 1 && error.line() <= lines, "the refusal names a line the script lacks");
    }
}

} // namespace quillabee::fuzz
