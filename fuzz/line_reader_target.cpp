#include <string>
#include <vector>

#include "fuzz/targets.h"
#include "platform/bounded_input.h"

namespace quillabee::fuzz {

namespace {

constexpr std::size_t kTotalLimit = 4096;

// The lines as the rule has them: a line ends at LF, CR LF or a lone CR.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            lines.push_back(line);
            line.clear();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line.push_back(text[i]);
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

// The first byte is the size of the pieces the input comes in, the second the longest line
// allowed; the rest is read line by line and must give the lines of the rule, or be
// refused at the first line over the limit, or for being over the whole input's limit.
void fuzzLineReader(Bytes data) {
    ByteReader reader(data);
    const std::size_t piece = 1 + reader.byte() % 32;
    const std::size_t lineLimit = 1 + reader.byte();
    const std::string_view text = reader.bytes(data.size());
    const std::vector<std::string> expected = splitLines(text);

    host::TextSource source(text, piece);
    host::LineReader lines(source, "the input", lineLimit, kTotalLimit);
    std::vector<std::string> read;
    try {
        while (std::optional<std::string_view> line = lines.next()) {
            expect(line->size() <= lineLimit, "a line over the limit was given");
            read.emplace_back(*line);
            expect(lines.lineNumber() == static_cast<int>(read.size()), "the line number is off");
        }
    } catch (const host::InputError& error) {
        if (error.line() == 0) {
            expect(text.size() > kTotalLimit, "an input within its limit was refused as too long");
            return;
        }
        const auto index = static_cast<std::size_t>(error.line() - 1);
        expect(index < expected.size() && expected[index].size() > lineLimit,
               "a line within the limit was refused");
        expect(read.size() == index, "the refusal names another line than the first too long");
        return;
    }
    expect(text.size() <= kTotalLimit, "an input over its limit was read whole");
    expect(read == expected, "the lines read are not the lines of the text");
}

} // namespace quillabee::fuzz
