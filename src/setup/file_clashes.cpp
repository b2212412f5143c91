/*
 * Lists the files named on the command line with the way each is used, and leaves the comparing to
 * the function of the same name that takes such a list.
 */
#include "setup/file_clashes.h"

#include <vector>

#include "host/headless/dump_writer.h"
#include "platform/same_file.h"

namespace quillabee::host {

std::optional<std::string> outputOverInput(const CommandLine& line) {
    std::vector<FileUse> uses;
    auto add = [&uses](std::string_view option, const std::optional<std::string>& path, FileUse use) {
        if (path) {
            use.option = option;
            use.path = *path;
            uses.push_back(std::move(use));
        }
    };
    add("--words", line.game.wordsFile, {});
    add("--results", line.game.resultsFile, {.writes = true});
    add("--keys", line.headless.keysFile, {});
    add("--save-words", line.game.saveWordsFile, {.writes = true, .standardOutputOffered = true});
    add("--sound-log", line.headless.soundLogFile, {.writes = true, .standardOutputOffered = true});
    // The path is a folder, so isDumpName tells which names inside it the run may write.
    add("--dump", line.headless.dumpDirectory, {.writes = true, .writesInFolder = isDumpName});
    return host::outputOverInput(uses);
}

} // namespace quillabee::host
