/*
 * Walks the arguments once, sending plain ones to the caller's function and options to the `take`
 * function of their table row. These run during the walk, so what was taken before a refusal has
 * already had its effect. The result is a refusal, the name of the option that ended reading, or
 * neither.
 */
#include "options/option_reader.h"

#include <algorithm>
#include <vector>

#include "text/quoted_input.h"

namespace quillabee {

namespace {

bool isOption(std::string_view argument) {
    return argument.starts_with("--");
}

} // namespace

OptionReading readOptions(std::span<const std::string_view> arguments, std::span<const OptionSpec> table,
                          const std::function<Refusal(std::string_view)>& argument) {
    std::vector<std::string_view> seen;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view given = arguments[i];
        if (optionsEnded || !isOption(given)) {
            if (Refusal why = argument(given)) {
                return {.refused = why};
            }
            continue;
        }
        if (given == "--") {
            optionsEnded = true;
            continue;
        }
        std::string_view name = given;
        std::optional<std::string_view> value;
        // Only the first '=' splits: "--keys=a=b" is the name "--keys" with the value "a=b".
        if (std::size_t equals = given.find('='); equals != std::string_view::npos) {
            name = given.substr(0, equals);
            value = given.substr(equals + 1);
        }
        const auto row = std::ranges::find(table, name, &OptionSpec::name);
        if (row == table.end() || (row->value == OptionValue::None && value)) {
            return {.refused = "unknown option " + quotedInput(given)};
        }
        // Names are compared without their values, so "--keys=a --keys b" is a repeat.
        if (std::ranges::find(seen, name) != seen.end()) {
            return {.refused = quotedInput(name) + " given twice"};
        }
        seen.push_back(name);
        if (row->value == OptionValue::Required) {
            // Stepping `i` uses the value up, or the loop would read it again as a plain argument.
            // A value that begins with "--" can still be given after '='.
            if (!value && i + 1 < arguments.size() && !isOption(arguments[i + 1])) {
                value = arguments[++i];
            }
            // "--keys=" has a value, but an empty one, and is refused too.
            if (!value || value->empty()) {
                std::string why = quotedInput(name) + " needs " + std::string(row->valueName);
                if (!value && i + 1 < arguments.size() && arguments[i + 1] != "--") {
                    // "--png --txt t.txt" would otherwise write the picture to a file named --txt.
                    why += ", not the option " + quotedInput(arguments[i + 1]);
                }
                return {.refused = why};
            }
        }
        if (Refusal why = row->take(value)) {
            return {.refused = why};
        }
        if (row->endsReading) {
            return {.endedBy = row->name};
        }
    }
    return {};
}

std::string refusalText(std::string_view program, std::string_view why, std::string_view usage) {
    return std::string(program) + ": " + std::string(why) + "\n\n" + std::string(usage);
}

} // namespace quillabee
