#include <string>

#include "fuzz/fuzz_keys.h"
#include "host/headless/headless_host.h"
#include "services/services.h"

namespace quillabee::fuzz {

namespace {

void checkLine(const Text& line) {
    expect(line.size() <= LineInput::kMaxLength, "readLine gave more than 255 characters");
    // A quoted text holds no quote, so a result with one was typed plain: then it has no
    // comma, no leading blank or tab and no trailing space.
    if (line.find('"') != Text::npos) {
        expect(line.find(',') == Text::npos, "a plain line kept a comma");
        expect(line.front() != ' ' && line.front() != '\t', "a plain line kept a leading blank");
        expect(line.back() != ' ', "a plain line kept a trailing space");
    }
}

void checkCursor(const Display& display) {
    expect(display.cursorRow() >= 1 && display.cursorRow() <= Display::kScrollRows,
           "cursor left the text rows: row " + std::to_string(display.cursorRow()));
    expect(display.cursorColumn() >= 1 && display.cursorColumn() <= display.columns() + 1,
           "cursor left the row: column " + std::to_string(display.cursorColumn()));
}

} // namespace

// The first byte chooses the screen mode and which of readLine and readInteger takes each
// line, the next two where the prompt starts; the rest are the keys typed.
void fuzzLineInput(Bytes data) {
    ByteReader reader(data);
    const std::uint8_t flags = reader.byte();
    const int row = reader.byte() % 26;
    const int column = reader.byte() % 82;

    host::HeadlessHost::Options options;
    options.keys = keysOf(reader);
    host::HeadlessHost headless(std::move(options));
    Services services(headless);
    Display& display = services.display;
    display.setScreenMode((flags & 1) != 0 ? ScreenMode::Mode640 : ScreenMode::Mode320);
    display.locate(row, column);

    try {
        for (unsigned line = 0;; ++line) {
            const bool number = ((flags >> 1) & (1u << (line % 7))) != 0;
            if (number) {
                const int value = services.lineInput.readInteger("Choice");
                expect(value >= -32768 && value <= 32767, "readInteger out of range");
            } else {
                const Text text = services.lineInput.readLine("Word: ");
                checkLine(text);
                expect(display.cursorColumn() == 1, "readLine did not end on column 1");
            }
            checkCursor(display);
        }
    } catch (const HostExit&) {
        // The keys ran out.
    } catch (const ProgramBreak&) {
        // Ctrl+C or the break key.
    }
    checkCursor(display);
}

} // namespace quillabee::fuzz
