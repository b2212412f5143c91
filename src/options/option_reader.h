#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillabee {

// What an option takes after its name.
enum class OptionValue {
    None,     // a flag: --window
    Required, // --keys FILE or --keys=FILE
    Optional, // only after '=', and may be left out: --speak or --speak=de
};

// Why an option or an argument is refused, one line; nothing when it is taken.
using Refusal = std::optional<std::string>;

// One row of a program's table of options.
struct OptionSpec {
    std::string_view name; // --keys
    OptionValue value = OptionValue::None;
    std::string_view valueName = {}; // FILE, as in "--keys needs FILE"
    // Takes the option: its value, or none for a flag and an Optional one given bare.
    std::function<Refusal(std::optional<std::string_view>)> take;
    // --help and --version: reading stops there, and what follows is not looked at.
    bool endsReading = false;
};

struct OptionReading {
    Refusal refused{};          // the first fault, as "--keys given twice"
    std::string_view endedBy{}; // the option that ended reading, if one did
};

// Reads the arguments after a program's name by its table, in order, up to the first fault or
// an option that ends reading. Every program reads the same way: a value follows its option or
// an '='; an argument that begins with "--" is never a value; "--" alone ends the options; an
// option given twice, an unknown option and a flag given a value (--help=x) are refused, each
// named as the quoting rule shows input. An argument that is not an option goes to `argument`.
OptionReading readOptions(std::span<const std::string_view> arguments, std::span<const OptionSpec> table,
                          const std::function<Refusal(std::string_view)>& argument);

// What a program prints when it refuses its arguments: one line naming it and the fault, a
// blank line, then its usage. The same form for every program.
std::string refusalText(std::string_view program, std::string_view why, std::string_view usage);

} // namespace quillabee
