/*
 * Turns command line settings into what the game and the headless host run with: words, callbacks
 * and speech. gameOptionsFor reads the word list first, then opens the results file, and last
 * builds the choice of due words, which needs both. Problems found during this setup are mostly
 * thrown, while the saving callbacks run during play and report their failures on `errors`. Those
 * callbacks hold `errors` by reference, so the stream must outlive the options.
 */
#include "host/game_setup.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "game/test_rows.h"
#include "game/word_list.h"
#include "host/atomic_file.h"
#include "host/bounded_input.h"
#include "host/espeak_voice.h"
#include "host/results_file.h"
#include "host/wall_clock.h"
#include "results/due_words.h"

namespace quillabee::host {

namespace {

constexpr std::size_t kWordListLimitBytes = kMegabyte;

} // namespace

std::vector<Text> readWordBankFile(const std::string& path, Sentences* sentences) {
    auto refuse = [&](const std::string& why) { return WordListFileError("word list " + path + ": " + why); };
    // A folder can be opened read-only without an error and would fail only at the first read, so
    // it is refused by name here.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        throw refuse("it is a folder, not a file");
    }
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        throw refuse(std::string("cannot read it: ") + std::strerror(errno));
    }
    std::string content;
    try {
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
        throw WordListFileError("word list " + path + ":" + std::to_string(problem->line) + ": " +
                                problem->what);
    }
    return std::get<std::vector<Text>>(std::move(parsed));
}

std::function<WordList(const Text&)> dueWordsFor(std::vector<Text> bank, std::vector<results::ResultRow> rows,
                                                 std::string today) {
    // The function owns its list, rows and date, so it can be called for one name after another,
    // long after the setup. The rows are those read at the start; tests finished since are not
    // among them.
    return [bank = std::move(bank), rows = std::move(rows), today = std::move(today)](const Text& name) {
        std::vector<Text> asked = results::dueWordsToAsk(bank, rows, name, today);
        WordList words;
        // The copy has no bound of its own: dueWordsToAsk must return no more words than a
        // WordList holds.
        std::ranges::move(asked, words.begin());
        return words;
    };
}

std::optional<std::string> saveWordListFile(const std::string& path, const WordList& words) {
    // Checked before the write, so a list that the format cannot hold leaves an existing file
    // untouched.
    if (std::optional<std::string> why = unkeepableWord(words)) {
        return *why + ", which a word list file cannot hold";
    }
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        return std::string("it is a folder");
    }
    try {
        writeFileAtomically(path, formatWordList(words));
    } catch (const FileError& error) {
        return error.reason().empty() ? std::string(error.what()) : error.reason();
    }
    return std::nullopt;
}

GameOptions gameOptionsFor(const GameSettings& settings, std::ostream& errors, EndedAtClock endedAt) {
    GameOptions options;
    std::optional<std::vector<Text>> longerList; // with --results: the ten are chosen from it
    if (settings.wordsFile) {
        std::vector<Text> bank = readWordBankFile(*settings.wordsFile, &options.sentences);
        // A list of exactly kWordCount words is played as it stands, even with a results file. A
        // longer one is put aside for wordsFor, which needs past results to choose from, so
        // without them it is refused.
        if (bank.size() == kWordCount) {
            options.words.emplace();
            std::ranges::move(bank, options.words->begin());
        } else if (!settings.resultsFile) {
            throw WordListFileError("word list " + *settings.wordsFile + ": holds " +
                                    std::to_string(bank.size()) +
                                    " words; a list holds ten, or more with --results, from which the game "
                                    "chooses the ten each pupil has missed or not yet learned");
        } else {
            longerList = std::move(bank);
        }
    }
    if (settings.saveWordsFile) {
        std::string path = *settings.saveWordsFile;
        options.wordsConfirmed = [path, &errors](const WordList& words) {
            if (std::optional<std::string> why = saveWordListFile(path, words)) {
                errors << "quillabee: the words were not saved to " << path << ": " << *why << '\n';
            }
        };
    }
    if (settings.resultsFile) {
        // Shared because a std::function must be copyable; its copies then append through the same
        // ResultsFile.
        auto file = std::make_shared<ResultsFile>(*settings.resultsFile);
        // Rows carry the bare file name: lists/week3.txt is kept as week3.txt, and without a word
        // list the name is empty.
        const std::string list =
            settings.wordsFile ? std::filesystem::path(*settings.wordsFile).filename().string() : "";
        options.testFinished = [file, list, endedAt, &errors](const GameState& state, int test) {
            try {
                file->append(rowsOfTest(state, test, endedAt ? endedAt() : localTimestampNow(), list));
            } catch (const results::ResultsFileError& error) {
                errors << "quillabee: test " << test << " was not kept: " << error.what() << '\n';
            } catch (const FileError& error) {
                errors << "quillabee: test " << test << " was not kept in " << file->path() << ": "
                       << (error.reason().empty() ? error.what() : error.reason()) << '\n';
            }
        };
    }
    // longerList is set only when resultsFile is, so reading that setting here is valid.
    if (longerList) {
        // Read once the results file stands: a missing one has just been made.
        options.wordsFor =
            dueWordsFor(std::move(*longerList), readResultsFile(*settings.resultsFile), settings.today);
    }
    return options;
}

std::optional<SpeechSetup> speechSetupFor(const GameSettings& settings, std::ostream& errors) {
    if (!settings.speak) {
        return std::nullopt;
    }
    // An asked-for voice that is missing throws and passes through to the caller; an empty result
    // means that none was asked for and no fallback was found.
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
    // The lambda shares ownership of the helper, which keeps it alive as long as the settings hold
    // the function. When the start failed, speechSeconds is left as it was.
    headless.speechSeconds = [helper](std::string_view text) -> std::optional<double> {
        std::optional<SpeechClip> clip = helper->say(text);
        // The length is samples over rate: 33075 samples at 22050 a second last 1.5 seconds.
        // Without a clip there is no length either.
        return clip ? std::optional(clip->seconds()) : std::nullopt;
    };
}

} // namespace quillabee::host
