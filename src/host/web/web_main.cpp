#include <algorithm>

#include "game/program.h"
#include "game/word_list.h"
#include "host/web/page_bridge.h"
#include "host/web/page_platform.h"
#include "host/web/page_results.h"
#include "host/web/web_host.h"
#include "results/due_words.h"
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
    std::optional<std::string> words = quillabee::host::page::wordList();
    quillabee::host::PageResults kept = quillabee::host::readPageResults();
    const std::string list = words ? quillabee::host::page::fileName() : "";
    if (kept.wanted) {
        quillabee::host::keepPageResults(options, list);
    }
    // On a school's platform the due rule goes by the schedule the platform keeps for the
    // learner, on whichever device they play.
    std::shared_ptr<quillabee::host::PlatformSession> platform = quillabee::host::openPagePlatform();
    if (platform) {
        quillabee::host::reportToPlatform(options, platform, list);
        if (!quillabee::host::platformKeepsSchedule(*platform)) {
            platform = nullptr; // what follows goes by the page's own results
        }
    }
    if (!words) {
        return options;
    }
    auto parsed = quillabee::parseWordBank(*words, &options.sentences);
    if (const auto* problem = std::get_if<quillabee::WordListProblem>(&parsed)) {
        std::string where = problem->line > 0 ? " (line " + std::to_string(problem->line) + ")" : "";
        quillabee::host::page::notice(
            ("The word list in the address was not used" + where + ": " + problem->what + ".").c_str());
        return options;
    }
    auto& bank = std::get<std::vector<quillabee::Text>>(parsed);
    if (bank.size() == quillabee::kWordCount) {
        options.words.emplace();
        std::move(bank.begin(), bank.end(), options.words->begin());
        tellWordsTaken(*options.words);
    } else if (!kept.wanted && !platform) {
        quillabee::host::page::notice(("The word list in the address was not used: it holds " +
                                       std::to_string(bank.size()) +
                                       " words; a list holds ten, or more with #results, from which the game "
                                       "chooses the ten each pupil has missed or not yet learned.")
                                          .c_str());
    } else if (kept.readable || platform) {
        options.wordsFor = [bank = std::move(bank),
                            rows =
                                platform ? quillabee::host::platformDueRows(*platform) : std::move(kept.rows),
                            today = quillabee::host::pageToday()](const quillabee::Text& name) {
            quillabee::WordList ten;
            std::vector<quillabee::Text> due = quillabee::results::dueWordsToAsk(bank, rows, name, today);
            std::move(due.begin(), due.end(), ten.begin());
            tellWordsTaken(ten);
            return ten;
        };
    }
    if (!options.words && !options.wordsFor) {
        options.sentences.clear(); // the words are typed: none of the list's sentences belongs to them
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
