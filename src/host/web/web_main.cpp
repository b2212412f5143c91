#include <algorithm>

#include "game/list_options.h"
#include "game/program.h"
#include "game/word_list.h"
#include "host/web/page_bridge.h"
#include "host/web/page_platform.h"
#include "host/web/page_results.h"
#include "host/web/web_host.h"
#include "text/cp437.h"

namespace {

// Tells the page the ten words the game takes, for the tests.
void tellWordsTaken(const quillabee::WordList& words) {
    std::string taken;
    for (const auto& word : words) {
        taken += (taken.empty() ? "" : "\n") + quillabee::cp437::toUtf8(word);
    }
    quillabee::host::page::wordsTaken(taken.c_str());
}

// The words of the page's #words=, checked as a list file is, with their sentences after '|': ten, or more
// with #results, from which the ten due are chosen once the name is typed. A list that cannot be used is told
// under the picture and the game asks for the words as usual.
quillabee::GameOptions pageOptions() {
    quillabee::GameOptions options;
    options.lookCoverWrite = quillabee::host::page::lookCoverWrite();
    options.capitals =
        quillabee::host::page::capitalsFree() ? quillabee::Capitals::Ignored : quillabee::Capitals::Exact;
    std::optional<std::string> words = quillabee::host::page::wordList();
    quillabee::host::PageResults kept = quillabee::host::readPageResults();
    const std::string listName = words ? quillabee::host::page::fileName() : "";
    if (kept.wanted) {
        quillabee::host::keepPageResults(options, listName);
    }
    // On a school's platform the due rule goes by the schedule the platform keeps for the
    // learner, on whichever device they play.
    std::shared_ptr<quillabee::host::PlatformSession> platform = quillabee::host::openPagePlatform();
    if (platform) {
        quillabee::host::reportToPlatform(options, platform, listName);
        if (!quillabee::host::platformKeepsSchedule(*platform)) {
            platform = nullptr; // what follows goes by the page's own results
        }
    }
    if (!words) {
        return options;
    }
    quillabee::ListSetup list{.resultsKept = kept.wanted || platform != nullptr,
                              .rows = platform ? quillabee::host::platformDueRows(*platform)
                                               : std::move(kept.rows),
                              .today = quillabee::host::pageToday(),
                              .resultsOption = "#results"};
    auto parsed = quillabee::parseWordBank(*words, &list.sentences);
    if (const auto* problem = std::get_if<quillabee::WordListProblem>(&parsed)) {
        std::string where = problem->line > 0 ? " (line " + std::to_string(problem->line) + ")" : "";
        quillabee::host::page::notice(
            ("The word list in the address was not used" + where + ": " + problem->what + ".").c_str());
        return options;
    }
    list.words = std::get<std::vector<quillabee::Text>>(std::move(parsed));
    auto made = quillabee::listGameOptions(std::move(list));
    if (const std::string* why = std::get_if<std::string>(&made)) {
        quillabee::host::page::notice(
            ("The word list in the address was not used: it " + *why + ".").c_str());
        return options;
    }
    auto& listed = std::get<quillabee::GameOptions>(made);
    if (listed.words) {
        options.words = listed.words;
        options.sentences = std::move(listed.sentences);
        tellWordsTaken(*options.words);
    } else if (kept.readable || platform) {
        // Results that could not be read choose nothing, and the words are typed.
        options.sentences = std::move(listed.sentences);
        options.wordsFor = [choose = std::move(listed.wordsFor)](const quillabee::Text& name) {
            quillabee::WordList ten = choose(name);
            tellWordsTaken(ten);
            return ten;
        };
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
