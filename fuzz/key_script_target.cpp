#include <algorithm>

#include "fuzz/targets.h"
#include "host/virtual/key_script.h"
#include "text/text_lines.h"

namespace quillabee::fuzz {

// Any bytes as a key script: it is read, or refused with a KeyScriptError naming a line of it.
void fuzzKeyScript(Bytes data) {
    ByteReader reader(data);
    const std::string_view script = reader.bytes(data.size());
    // Line ends by the programs' one line rule (text_lines.h): LF, CR LF or a lone CR.
    long lineEnds = 0;
    for (std::string_view rest = script; !rest.empty();) {
        const std::size_t before = rest.size();
        const std::string_view line = takeLine(rest);
        lineEnds += before - rest.size() > line.size() ? 1 : 0;
    }
    const long lines = 1 + lineEnds;
    try {
        const std::vector<host::ScriptedKey> keys = host::parseKeyScript(script);
        // Every line end is an Enter, so there are at least as many keys as line ends.
        expect(static_cast<long>(keys.size()) >= lineEnds, "a line end was lost");
    } catch (const host::KeyScriptError& error) {
        expect(script.find('{') != std::string_view::npos, "a script without braces was refused");
        expect(error.line() >= 1 && error.line() <= lines, "the refusal names a line the script lacks");
    }
}

} // namespace quillabee::fuzz
