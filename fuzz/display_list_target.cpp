#include <algorithm>

#include "draw/display_list.h"
#include "draw/silent_host.h"
#include "fuzz/targets.h"
#include "platform/bounded_input.h"
#include "services/host_link.h"

namespace quillabee::fuzz {

// Any bytes as a display list for quillabee-draw, read line by line in pieces: it plays, or
// is refused naming a line of it, or as too long.
void fuzzDisplayList(Bytes data) {
    ByteReader reader(data);
    const std::size_t piece = 1 + reader.byte() % 64;
    const std::string_view text = reader.bytes(data.size());
    const auto lineEnds =
        std::count_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; });

    draw::SilentHost host;
    HostLink link(host);
    Display display(link);
    draw::Canvas canvas{display, {}};
    host::TextSource source(text, piece);
    host::LineReader lines(source, "the list", 512, 4096);
    try {
        draw::playDisplayList(lines, canvas);
    } catch (const draw::DisplayListError& error) {
        expect(error.line() >= 1 && error.line() <= lineEnds + 1, "the refusal names a line the list lacks");
    } catch (const host::InputError& error) {
        expect(text.size() > 4096, "a list within its limit was refused as too long");
    }
}

} // namespace quillabee::fuzz
