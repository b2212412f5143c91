/*
 * Scans a word list's text for the first comment line that names a results file and turns that
 * name into a path in the list's folder. Lines are taken one at a time and counted from 1, so that
 * a refusal can point at its line. The name must pass a check of its form before a path is built
 * from it, and nothing here opens the results file.
 */
#include "setup/list_results.h"

#include <filesystem>

#include "setup/game_setup.h"
#include "text/quoted_input.h"
#include "text/text_lines.h"

namespace quillabee::host {

namespace {

constexpr std::string_view kMark = "results:";

std::string_view trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// Why `name` is not a plain .csv file name of the list's folder, or nothing.
std::optional<std::string> unsafeName(std::string_view name) {
    if (name.empty()) {
        return "names no file";
    }
    if (name.find_first_of("/\\") != std::string_view::npos || name == "." || name == "..") {
        return "names " + quotedInput(name) +
               ", not a file beside the list (a plain file name: no / and no ..)";
    }
    for (char c : name) {
        // Without the cast, bytes of UTF-8 letters would be negative where char is signed and
        // would count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return "names " + quotedInput(name) + ", which holds a control character";
        }
    }
    // The size test refuses a bare ".csv" and keeps size() - 4 from wrapping round on shorter
    // names. Case counts: ann.CSV is refused.
    if (name.size() <= 4 || name.substr(name.size() - 4) != ".csv") {
        return "names " + quotedInput(name) + ", not a .csv file";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> resultsFileOfList(std::string_view listText, const std::string& listPath) {
    // A byte order mark would otherwise hide a '#' that opens the first line.
    if (listText.starts_with("\xEF\xBB\xBF")) {
        listText.remove_prefix(3);
    }
    int lineNumber = 0;
    while (!listText.empty()) {
        ++lineNumber;
        std::string_view line = trimmed(takeLine(listText));
        if (!line.starts_with('#')) {
            continue;
        }
        line = trimmed(line.substr(1));
        if (!line.starts_with(kMark)) {
            continue;
        }
        const std::string_view name = trimmed(line.substr(kMark.size()));
        if (std::optional<std::string> why = unsafeName(name)) {
            throw WordListFileError("word list " + quotedName(listPath) + ":" + std::to_string(lineNumber) +
                                    ": the line \"# results:\" " + *why);
        }
        // For lists/a.txt this gives lists/ann.csv; a list path without a folder gives plain
        // ann.csv.
        return (std::filesystem::path(listPath).parent_path() / std::string(name)).string();
    }
    return std::nullopt;
}

} // namespace quillabee::host
