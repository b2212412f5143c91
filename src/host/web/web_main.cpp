#include "game/program.h"
#include "game/word_list.h"
#include "host/web/page_bridge.h"
#include "host/web/web_host.h"
#include "services/cp437.h"

namespace {

// The words of the page's #words=, checked as a list file is, with their sentences after '|';
// a bad list is told under the picture and the game asks for the words as usual.
quillabee::GameOptions pageOptions() {
    quillabee::GameOptions options;
    std::optional<std::string> words = quillabee::host::page::wordList();
    if (!words) {
        return options;
    }
    std::variant<quillabee::WordList, quillabee::WordListProblem> parsed =
        quillabee::parseWordList(*words, &options.sentences);
    if (const auto* problem = std::get_if<quillabee::WordListProblem>(&parsed)) {
        std::string where = problem->line > 0 ? " (line " + std::to_string(problem->line) + ")" : "";
        quillabee::host::page::notice(
            ("The word list in the address was not used" + where + ": " + problem->what + ".").c_str());
    } else {
        options.words = std::get<quillabee::WordList>(parsed);
        std::string taken;
        for (const auto& word : *options.words) {
            taken += (taken.empty() ? "" : "\n") + quillabee::cp437::toUtf8(word);
        }
        quillabee::host::page::wordsTaken(taken.c_str());
    }
    return options;
}

} // namespace

// The browser build's program: the game on the web host, then the page is told it ended.
int main() {
    int exitCode = 0;
    {
        quillabee::GameOptions options = pageOptions();
        std::unique_ptr<quillabee::Host> web = quillabee::host::makeWebHost();
        exitCode = quillabee::runProgram(*web, quillabee::DrawingPace::classic(), options);
    }
    quillabee::host::page::ended(exitCode);
    return exitCode;
}
