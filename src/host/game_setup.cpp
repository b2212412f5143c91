#include "host/game_setup.h"

#include <fcntl.h>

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

namespace quillabee::host {

namespace {

constexpr std::size_t kWordListLimitBytes = kMegabyte;

} // namespace

WordList readWordListFile(const std::string& path) {
    auto refuse = [&](const std::string& why) { return WordListFileError("word list " + path + ": " + why); };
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
    std::variant<WordList, WordListProblem> parsed = parseWordList(content);
    if (const WordListProblem* problem = std::get_if<WordListProblem>(&parsed)) {
        if (problem->line == 0) {
            throw refuse(problem->what);
        }
        throw WordListFileError("word list " + path + ":" + std::to_string(problem->line) + ": " +
                                problem->what);
    }
    return std::get<WordList>(parsed);
}

std::optional<std::string> saveWordListFile(const std::string& path, const WordList& words) {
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
    if (settings.wordsFile) {
        options.words = readWordListFile(*settings.wordsFile);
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
        auto file = std::make_shared<ResultsFile>(*settings.resultsFile);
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
    return options;
}

void addHeadlessSpeech(const GameSettings& settings, HeadlessSettings& headless, std::ostream& errors) {
    if (!settings.speak) {
        return;
    }
    std::shared_ptr<EspeakVoice> voice = EspeakVoice::open(chooseVoice(settings.speakLanguage), errors);
    if (voice) {
        headless.speechSeconds = [voice](std::string_view text) { return voice->say(text).seconds(); };
    }
}

} // namespace quillabee::host
