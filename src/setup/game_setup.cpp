#include "setup/game_setup.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "game/test_rows.h"
#include "game/word_list.h"
#include "platform/atomic_file.h"
#include "platform/bounded_input.h"
#include "results/due_words.h"
#include "speech/espeak_voice.h"
#include "storage/results_file.h"
#include "storage/wall_clock.h"
#include "text/quoted_input.h"

namespace quillabee::host {

namespace {

constexpr std::size_t kWordListLimitBytes = kMegabyte;

} // namespace

std::vector<Text> readWordBankFile(const std::string& path, Sentences* sentences) {
    const std::string name = quotedName(path);
    auto refuse = [&](const std::string& why) { return WordListFileError("word list " + name + ": " + why); };
    std::error_code ignored;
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

std::function<WordList(const Text&)> dueWordsFor(std::vector<Text> bank, std::vector<results::ResultRow> rows,
                                                 std::string today) {
    return [bank = std::move(bank), rows = std::move(rows), today = std::move(today)](const Text& name) {
        std::vector<Text> asked = results::dueWordsToAsk(bank, rows, name, today);
        WordList words;
        std::ranges::move(asked, words.begin());
        return words;
    };
}

std::optional<std::string> saveWordListFile(const std::string& path, const WordList& words) {
    if (std::optional<std::string> why = unkeepableWord(words)) {
        return *why + ", which a word list file cannot hold";
    }
    try {
        writeFileAtomically(path, formatWordList(words), StandardOutput::Offered);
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
        if (bank.size() == kWordCount) {
            options.words.emplace();
            std::ranges::move(bank, options.words->begin());
        } else if (!settings.resultsFile) {
            throw WordListFileError("word list " + quotedName(*settings.wordsFile) + ": holds " +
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
                errors << "quillabee: the words were not saved to " << quotedName(path) << ": " << *why
                       << '\n';
            }
        };
    }
    if (settings.resultsFile) {
        auto file = std::make_shared<storage::ResultsFile>(*settings.resultsFile);
        const std::string list =
            settings.wordsFile ? std::filesystem::path(*settings.wordsFile).filename().string() : "";
        options.testFinished = [file, list, endedAt, &errors](const GameState& state, int test) {
            try {
                file->append(
                    rowsOfTest(state, test, endedAt ? endedAt() : storage::localTimestampNow(), list));
            } catch (const results::ResultsFileError& error) {
                errors << "quillabee: test " << test << " was not kept: " << error.what() << '\n';
            } catch (const FileError& error) {
                errors << "quillabee: test " << test << " was not kept in " << quotedName(file->path())
                       << ": " << (error.reason().empty() ? error.what() : error.reason()) << '\n';
            }
        };
    }
    if (longerList) {
        // Read once the results file stands: a missing one has just been made.
        options.wordsFor = dueWordsFor(std::move(*longerList),
                                       storage::readResultsFile(*settings.resultsFile), settings.today);
    }
    return options;
}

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
    headless.speechSeconds = [helper](std::string_view text) -> std::optional<double> {
        std::optional<SpeechClip> clip = helper->say(text);
        return clip ? std::optional(clip->seconds()) : std::nullopt;
    };
}

} // namespace quillabee::host
