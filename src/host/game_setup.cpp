#include "host/game_setup.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "game/word_list.h"
#include "host/atomic_file.h"
#include "host/bounded_input.h"
#include "host/espeak_voice.h"
#include "host/quoted_input.h"

namespace quillabee::host {

namespace {

constexpr std::size_t kWordListLimitBytes = kMegabyte;

} // namespace

WordList readWordListFile(const std::string& path, Sentences* sentences) {
    const std::string name = quotedName(path);
    auto refuse = [&](const std::string& why) { return WordListFileError("word list " + name + ": " + why); };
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
    std::variant<WordList, WordListProblem> parsed = parseWordList(content, sentences);
    if (const WordListProblem* problem = std::get_if<WordListProblem>(&parsed)) {
        if (problem->line == 0) {
            throw refuse(problem->what);
        }
        throw WordListFileError("word list " + name + ":" + std::to_string(problem->line) + ": " +
                                problem->what);
    }
    return std::get<WordList>(parsed);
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

GameOptions gameOptionsFor(const GameSettings& settings, std::ostream& errors) {
    GameOptions options;
    if (settings.wordsFile) {
        options.words = readWordListFile(*settings.wordsFile, &options.sentences);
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
