/*
 * Turns a display list, one drawing call per line, into steps and plays them on a canvas. Each
 * line is split into tokens, the first token picks the call, and the rest are checked against what
 * that call takes before a step is built. Helpers raise LineError without knowing where they are,
 * and parseDisplayLine turns it into a DisplayListError with the line number. One flag,
 * blockGrabbed, is carried from line to line so that putBlock is refused until a grabBlock has
 * been read. A list can be parsed whole into steps, or played line by line as it is read.
 */
#include "draw/display_list.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <span>

#include "text/cp437.h"
#include "text/quoted_input.h"
#include "text/utf8.h"

namespace quillabee::draw {

namespace {

struct Token {
    // Holds the text without its outer quotes and with escapes undone, so only the flag below
    // tells "stay" in quotes from the bare word stay.
    std::string text;
    bool quoted = false;
};

using Arguments = std::span<const Token>;

// Raised while reading one line; the caller adds the line number.
struct LineError {
    std::string what;
};

// Blanks separate tokens but are not required: a quote or # also ends a bare word, so abc"d" gives
// two tokens. A # outside quotes drops the rest of the line, while inside quotes it is ordinary
// text. An empty pair of quotes still gives a token.
std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Token token{"", true};
            ++i;
            while (i < line.size() && line[i] != '"') {
                // A backslash escapes only a quote or another backslash. Before anything else it
                // stays in the text, so \n in a list remains two characters.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    ++i;
                }
                token.text.push_back(line[i++]);
            }
            // Also reached when the last quote was escaped, as in "abc\", because that quote
            // became part of the text.
            if (i >= line.size()) {
                throw LineError{"a text is missing its closing double quote"};
            }
            ++i;
            tokens.push_back(std::move(token));
        } else {
            // The character at i is none of these delimiters, so end is at least i + 1 and the
            // loop always moves on.
            std::size_t end = line.find_first_of(" \t\r#\"", i);
            end = end == std::string_view::npos ? line.size() : end;
            tokens.push_back(Token{std::string(line.substr(i, end - i)), false});
            i = end;
        }
    }
    return tokens;
}

// Gives no value for a quoted token, an empty one, trailing characters or a number out of the
// type's range, so callers need only one check.
template <typename Number> std::optional<Number> parseNumber(const Token& token) {
    if (token.quoted) {
        return std::nullopt;
    }
    const char* first = token.text.data();
    const char* last = first + token.text.size();
    // std::from_chars takes a leading minus but not a plus, so the plus is stepped over here.
    if (first != last && *first == '+') {
        ++first;
    }
    Number value{};
    auto [end, error] = std::from_chars(first, last, value);
    // The whole token must be used up: "12px" stops at p, and "3.0" read as an int stops at the
    // point, so both are refused.
    if (error != std::errc() || end != last || first == last) {
        return std::nullopt;
    }
    // std::from_chars reads "inf" and "nan" as valid floating-point values; they are kept out of
    // the drawing calls here.
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    return value;
}

int wholeNumber(std::string_view call, const Token& token) {
    std::optional<int> value = parseNumber<int>(token);
    if (!value) {
        throw LineError{std::string(call) + ": " + quotedInput(token.text) + " is not a whole number"};
    }
    return *value;
}

double realNumber(std::string_view call, const Token& token) {
    std::optional<double> value = parseNumber<double>(token);
    if (!value) {
        throw LineError{std::string(call) + ": " + quotedInput(token.text) + " is not a number"};
    }
    return *value;
}

// The arguments of a call that takes exactly `count` whole numbers.
std::vector<int> wholeNumbers(std::string_view call, Arguments arguments, std::size_t count,
                              std::string_view names) {
    // Checking the count first is what lets parseCall index the returned vector without checks of
    // its own.
    if (arguments.size() != count) {
        throw LineError{std::string(call) + " needs " + std::to_string(count) +
                        " numbers: " + std::string(names)};
    }
    std::vector<int> numbers;
    for (const Token& token : arguments) {
        numbers.push_back(wholeNumber(call, token));
    }
    return numbers;
}

void needsNothing(std::string_view call, Arguments arguments) {
    if (!arguments.empty()) {
        throw LineError{std::string(call) + " takes no arguments"};
    }
}

// Names are compared exactly, capitals included, with what screenModeName gives for each mode.
ScreenMode screenModeNamed(const Token& token) {
    for (ScreenMode mode : {ScreenMode::Mode320, ScreenMode::Mode640, ScreenMode::Mode640Mono}) {
        if (!token.quoted && token.text == screenModeName(mode)) {
            return mode;
        }
    }
    throw LineError{"setScreenMode: " + quotedInput(token.text) +
                    " is not a mode (Mode320, Mode640 or Mode640Mono)"};
}

// The list is UTF-8 but the screen's text has one byte per character, so é goes in as two bytes
// and comes out as one. The first character without a code page 437 equivalent refuses the whole
// text.
Text codePageText(const std::string& utf8) {
    Text bytes;
    for (char32_t character : utf8::decode(utf8)) {
        std::optional<std::uint8_t> byte = cp437::fromUnicode(character);
        if (!byte) {
            throw LineError{"printText: " + quotedInput(utf8::encode(character)) +
                            " has no code page 437 character"};
        }
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

PrintEnding endingNamed(const Token& token) {
    if (!token.quoted && token.text == "newline") {
        return PrintEnding::Newline;
    }
    if (!token.quoted && token.text == "stay") {
        return PrintEnding::Stay;
    }
    if (!token.quoted && token.text == "zone") {
        return PrintEnding::NextZone;
    }
    throw LineError{"printText: " + quotedInput(token.text) + " is not an ending (newline, stay or zone)"};
}

// Options may come in any order, each at most once; those not given stay empty. No blank may
// follow the equals sign, since "start= 1" arrives as two tokens and the first has no number.
CircleOptions circleOptions(Arguments options) {
    CircleOptions circle;
    for (const Token& token : options) {
        std::size_t equals = token.text.find('=');
        // A quoted token or one without an equals sign gets an empty name, which matches no
        // option. It is therefore refused below before equals is used to cut out the value.
        std::string name = token.quoted || equals == std::string::npos ? "" : token.text.substr(0, equals);
        std::optional<double>* target = name == "start"    ? &circle.start
                                        : name == "end"    ? &circle.end
                                        : name == "aspect" ? &circle.aspect
                                                           : nullptr;
        if (target == nullptr) {
            throw LineError{"drawCircle: " + quotedInput(token.text) + " is not start=, end= or aspect="};
        }
        if (target->has_value()) {
            throw LineError{"drawCircle: " + quotedInput(name) + "= given twice"};
        }
        std::string value = token.text.substr(equals + 1);
        if (value.empty()) {
            throw LineError{"drawCircle: " + quotedInput(name) + "= needs a number"};
        }
        *target = realNumber("drawCircle", Token{value, false});
    }
    return circle;
}

// Builds the step for one call, or throws LineError. Besides the step it has two outputs: text
// receives the converted bytes of a printText, and blockGrabbed is set by a grabBlock.
steps::Step parseCall(std::string_view call, Arguments arguments, Text& text, bool& blockGrabbed) {
    if (call == "setScreenMode") {
        if (arguments.size() != 1) {
            throw LineError{"setScreenMode needs a mode: Mode320, Mode640 or Mode640Mono"};
        }
        return steps::setScreenMode(screenModeNamed(arguments[0]));
    }
    if (call == "setPalette") {
        auto n = wholeNumbers(call, arguments, 2, "attribute colour");
        return steps::setPalette(n[0], n[1]);
    }
    if (call == "setTextColor") {
        auto n = wholeNumbers(call, arguments, 2, "foreground background");
        return steps::setTextColor(n[0], n[1]);
    }
    if (call == "clearScreen") {
        needsNothing(call, arguments);
        return steps::clearScreen();
    }
    if (call == "locate") {
        // With one number the column is left out of the call; any count other than one or two is
        // refused by wholeNumbers.
        if (arguments.size() == 1) {
            return steps::locate(wholeNumber(call, arguments[0]));
        }
        auto n = wholeNumbers(call, arguments, 2, "row [column]");
        return steps::locate(n[0], n[1]);
    }
    if (call == "printText") {
        if (arguments.size() != 2 || !arguments[0].quoted) {
            throw LineError{"printText needs a text in double quotes and an ending (newline, stay or zone)"};
        }
        text = codePageText(arguments[0].text);
        // The step is made with an empty text and the bytes stay in the text parameter, which
        // belongs to the DrawStep. playDisplayList joins them just before playing.
        return steps::printText({}, endingNamed(arguments[1]));
    }
    if (call == "printNumber") {
        auto n = wholeNumbers(call, arguments, 1, "number");
        return steps::printNumber(n[0]);
    }
    if (call == "drawLine") {
        auto n = wholeNumbers(call, arguments, 5, "x1 y1 x2 y2 colour");
        return steps::drawLine(n[0], n[1], n[2], n[3], n[4]);
    }
    if (call == "plotPoint") {
        auto n = wholeNumbers(call, arguments, 3, "x y colour");
        return steps::plotPoint(n[0], n[1], n[2]);
    }
    if (call == "drawCircle") {
        if (arguments.size() < 4) {
            throw LineError{
                "drawCircle needs 4 numbers: cx cy radius colour, then start= end= aspect= if wanted"};
        }
        // Reading into locals fixes the order, so the leftmost bad argument is the one reported;
        // C++ leaves the order of evaluating function arguments open.
        int cx = wholeNumber(call, arguments[0]);
        int cy = wholeNumber(call, arguments[1]);
        double radius = realNumber(call, arguments[2]);
        int colour = wholeNumber(call, arguments[3]);
        return steps::drawCircle(cx, cy, radius, colour, circleOptions(arguments.subspan(4)));
    }
    if (call == "floodFill") {
        auto n = wholeNumbers(call, arguments, 4, "x y paint border");
        return steps::floodFill(n[0], n[1], n[2], n[3]);
    }
    if (call == "grabBlock") {
        auto n = wholeNumbers(call, arguments, 4, "x1 y1 x2 y2");
        // Set only after the four numbers have been read, and when the line is parsed, not when
        // the step is played.
        blockGrabbed = true;
        return steps::grabBlock(n[0], n[1], n[2], n[3]);
    }
    if (call == "putBlock") {
        if (arguments.size() != 3) {
            throw LineError{"putBlock needs x y and an action (copy or xor)"};
        }
        int x = wholeNumber(call, arguments[0]);
        int y = wholeNumber(call, arguments[1]);
        const Token& action = arguments[2];
        if (action.quoted || (action.text != "copy" && action.text != "xor")) {
            throw LineError{"putBlock: " + quotedInput(action.text) + " is not an action (copy or xor)"};
        }
        if (!blockGrabbed) {
            throw LineError{"putBlock before any grabBlock: there is no block to put"};
        }
        return steps::putBlock(x, y, action.text == "copy" ? PutAction::Copy : PutAction::Xor);
    }
    throw LineError{"unknown call " + quotedInput(call)};
}

// Gives no step for a line that is blank or only a comment. The flag must be the same variable for
// all lines of a list.
std::optional<DrawStep> parseDisplayLine(std::string_view line, int lineNumber, bool& blockGrabbed) {
    try {
        std::vector<Token> tokens = tokenize(line);
        if (tokens.empty()) {
            return std::nullopt;
        }
        if (tokens[0].quoted) {
            throw LineError{"a line starts with the name of a call, not a text"};
        }
        // The step remembers its line number; its text is filled by parseCall in the next
        // statement.
        DrawStep step{lineNumber, {}, {}};
        step.step = parseCall(tokens[0].text, Arguments(tokens).subspan(1), step.text, blockGrabbed);
        return step;
    } catch (const LineError& error) {
        throw DisplayListError(lineNumber, error.what);
    }
}

} // namespace

// Parses everything before anything is drawn, so one bad line means no steps at all. In a
// printText step the bytes are in the DrawStep's text, while the inner step's own text is still
// empty.
std::vector<DrawStep> parseDisplayList(std::string_view text) {
    std::vector<DrawStep> steps;
    bool blockGrabbed = false;
    host::TextSource source(text);
    // Both limits are the size of the text itself, so neither a line nor the whole can exceed
    // them.
    host::LineReader lines(source, "the display list", text.size(), text.size());
    while (std::optional<std::string_view> line = lines.next()) {
        if (std::optional<DrawStep> step = parseDisplayLine(*line, lines.lineNumber(), blockGrabbed)) {
            steps.push_back(std::move(*step));
        }
    }
    return steps;
}

// Plays each step as soon as its line is read, so when a later line is refused the earlier ones
// are already on the canvas.
void playDisplayList(host::LineReader& lines, Canvas& canvas) {
    bool blockGrabbed = false;
    try {
        while (std::optional<std::string_view> line = lines.next()) {
            if (std::optional<DrawStep> step = parseDisplayLine(*line, lines.lineNumber(), blockGrabbed)) {
                step->step.text = step->text;
                steps::play(canvas, {&step->step, 1});
            }
        }
    } catch (const host::InputError& error) {
        if (error.line() == 0) {
            throw;
        }
        throw DisplayListError(error.line(), error.what());
    }
}

} // namespace quillabee::draw
