/*
 * Turns the settings from the command line into what a game runs with: the words, the results
 * file, the game's options and the voice. prepareGame runs first, and keepingResults then adds to
 * a copy of its options the step that stores each finished test. A bad word list stops the
 * preparation with an exception, while a failure to save during the game is only reported on the
 * error stream. The results file is shared between the prepared game and the functions made from
 * it.
 */
#include "setup/game_setup.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "game/list_options.h"
#include "game/test_rows.h"
#include "game/word_list.h"
#include "platform/atomic_file.h"
#include "platform/bounded_input.h"
#include "speech/espeak_voice.h"
#include "storage/results_file.h"
#include "storage/wall_clock.h"
#include "text/quoted_input.h"

namespace quillabee::host {

namespace {

constexpr std::size_t kWordListLimitBytes = kMegabyte;

} // namespace

// Trouble with opening, reading or parsing leaves as a WordListFileError that names the file, so a
// caller has one kind of error to show.
std::vector<Text> readWordBankFile(const std::string& path, Sentences* sentences) {
    const std::string name = quotedName(path);
    auto refuse = [&](const std::string& why) { return WordListFileError("word list " + name + ": " + why); };
    std::error_code ignored;
    // A failed lookup counts as "not a folder"; the opening below then reports the real reason,
    // such as a missing file.
    if (std::filesystem::is_directory(path, ignored)) {
        throw refuse("it is a folder, not a file");
    }
    std::string content;
    try {
        const FileDescriptor file = openInputFile(path, "it");
        if (file.get() < 0) {
            throw refuse(std::string("cannot read it: ") + std::strerror(errno));
        }
        // Ten words and their comments are far less; an endless file is not followed further.
        DescriptorSource source(file.get(), "it");
        content = readAtMost(source, kWordListLimitBytes, "it");
    } catch (const InputError& error) {
        throw refuse(error.what());
    }
    std::variant<std::vector<Text>, WordListProblem> parsed = parseWordBank(content, sentences);
    if (const WordListProblem* problem = std::get_if<WordListProblem>(&parsed)) {
        if (problem->line == 0) {
            throw refuse(problem->what);
        }
        throw WordListFileError("word list " + name + ":" + std::to_string(problem->line) + ": " +
                                problem->what);
    }
    return std::get<std::vector<Text>>(std::move(parsed));
}

// Gives nothing on success and the reason on failure. The words are checked before anything is
// written, so a list that cannot be kept leaves an existing file as it was.
std::optional<std::string> saveWordListFile(const std::string& path, const WordList& words) {
    if (std::optional<std::string> why = unkeepableWord(words)) {
        return *why + ", which a word list file cannot hold";
    }
    try {
        // Standard output is offered here as it is in the --save-words entry of outputOverInput;
        // the two must agree.
        writeFileAtomically(path, formatWordList(words), StandardOutput::Offered);
    } catch (const FileError& error) {
        return error.reason().empty() ? std::string(error.what()) : error.reason();
    }
    return std::nullopt;
}

PreparedGame prepareGame(const GameSettings& settings, std::ostream& errors) {
    PreparedGame prepared;
    GameOptions& options = prepared.options;
    // The list's name is wanted only for the rows of results, and without its folders:
    // "lists/week3.quillabee" is kept as "week3.quillabee".
    if (settings.resultsFile && settings.wordsFile) {
        prepared.listName = std::filesystem::path(*settings.wordsFile).filename().string();
    }
    if (settings.wordsFile) {
        ListSetup list{.resultsKept = settings.resultsFile.has_value(),
                       .today = settings.today,
                       .resultsOption = "--results"};
        list.words = readWordBankFile(*settings.wordsFile, &list.sentences);
        // A list of exactly kWordCount words is passed on without earlier rows; for any other
        // count listGameOptions also gets the rows already in the results file.
        if (list.words.size() != kWordCount && settings.resultsFile) {
            // The rows read once, as the results file is checked.
            prepared.results = std::make_shared<storage::ResultsFile>(*settings.resultsFile);
            list.rows = prepared.results->takeRows();
        }
        std::variant<GameOptions, std::string> made = listGameOptions(std::move(list));
        if (const std::string* why = std::get_if<std::string>(&made)) {
            throw WordListFileError("word list " + quotedName(*settings.wordsFile) + ": " + *why);
        }
        // Replaces all the options at once, so whatever is set one by one must come after this.
        options = std::get<GameOptions>(std::move(made));
    }
    // Still to be opened when there is no word list or it has exactly kWordCount words.
    if (settings.resultsFile && !prepared.results) {
        prepared.results = std::make_shared<storage::ResultsFile>(*settings.resultsFile);
    }
    options.lookCoverWrite = settings.lookCoverWrite;
    options.capitals = settings.capitalsFree ? Capitals::Ignored : Capitals::Exact;
    if (prepared.results) {
        for (const std::string& notice : prepared.results->notices()) {
            errors << "quillabee: " << notice << '\n';
        }
    }
    if (settings.saveWordsFile) {
        std::string path = *settings.saveWordsFile;
        // The path is copied but the stream is held by reference, so the stream must outlive the
        // options.
        options.wordsConfirmed = [path, &errors](const WordList& words) {
            if (std::optional<std::string> why = saveWordListFile(path, words)) {
                errors << "quillabee: the words were not saved to " << quotedName(path) << ": " << *why
                       << '\n';
            }
        };
    }
    return prepared;
}

// Works on a copy, so the prepared options stay as they are; without a results file the copy is
// returned unchanged.
GameOptions PreparedGame::keepingResults(EndedAtClock endedAt, std::ostream& errors) const {
    GameOptions kept = options;
    if (!results) {
        return kept;
    }
    // Holds its own share of the results file. The flag is reached through a pointer, so a loss
    // noted here is seen by the PreparedGame too.
    kept.testFinished = [file = results, list = listName, endedAt = std::move(endedAt), lost = testLost,
                         &errors](const GameState& state, int test) {
        try {
            // The clock is asked when the test finishes, not when this function is made.
            file->append(rowsOfTest(state, test, endedAt(), list));
        } catch (const results::ResultsFileError& error) {
            errors << "quillabee: test " << test << " was not kept: " << error.what() << '\n';
            *lost = true;
        } catch (const FileError& error) {
            *lost = true;
            errors << "quillabee: test " << test << " was not kept in " << quotedName(file->path()) << ": "
                   << (error.reason().empty() ? error.what() : error.reason()) << '\n';
        }
    };
    return kept;
}

// Nothing means playing without speech, either because it was not asked for or because no voice
// was found; only the second is reported.
std::optional<SpeechSetup> speechSetupFor(const GameSettings& settings, std::ostream& errors) {
    if (!settings.speak) {
        return std::nullopt;
    }
    std::optional<std::string> voice = chooseVoice(settings.speakLanguage);
    if (!voice) {
        errors << "quillabee: espeak-ng has no voices; playing without speech\n";
        return std::nullopt;
    }
    return SpeechSetup{.voice = *voice, .ratePercent = settings.speakRatePercent};
}

void addHeadlessSpeech(const std::optional<SpeechSetup>& speech, HeadlessSettings& headless,
                       std::ostream& errors) {
    if (!speech) {
        return;
    }
    auto helper = std::make_shared<SpeechHelper>(*speech, errors);
    if (!helper->start()) {
        return;
    }
    // The function shares ownership of the helper, which therefore lives as long as the headless
    // settings keep it. Only the clip's length is used; a text without a clip gives no length.
    headless.speechSeconds = [helper](std::string_view text) -> std::optional<double> {
        std::optional<SpeechClip> clip = helper->say(text);
        return clip ? std::optional(clip->seconds()) : std::nullopt;
    };
}

} // namespace quillabee::host
