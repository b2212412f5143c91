#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/game_options.h"
#include "results/result_row.h"
#include "setup/command_line.h"
#include "speech/speech_worker.h"
#include "storage/results_file.h"

namespace quillabee::host {

// A word list file that cannot be played: the message names the file and the line.
class WordListFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a list file of ten words or more (ten are played as they stand; more are a list for the
// game to choose from), and their sentences into `sentences` when given. Throws WordListFileError.
std::vector<Text> readWordBankFile(const std::string& path, Sentences* sentences = nullptr);
// Writes the list whole or not at all. Returns why it failed, or nothing.
std::optional<std::string> saveWordListFile(const std::string& path, const WordList& words);

// When a test ended, as the results file keeps it (ISO 8601 with the UTC offset).
using EndedAtClock = std::function<std::string()>;

// A run's game, checked before it opens: the words of --words, read now; for --save-words a
// save that tells a failure on `errors` and lets the game go on; for --results the results file,
// checked (and made when missing) now, what it says about the file told on `errors`.
// Throws WordListFileError, or results::ResultsFileError for a results file refused.
struct PreparedGame {
    GameOptions options; // all but the results kept
    std::shared_ptr<storage::ResultsFile> results;
    std::string listName; // the word list's file name, as the rows keep it

    // The options, each finished test added to the results file with the time `endedAt` gives
    // (a failure is told on `errors`, and the game goes on). Called once the host that keeps
    // the time stands.
    GameOptions keepingResults(EndedAtClock endedAt, std::ostream& errors) const;
    // The exit status of the game that ended with `status`: a finished test that was not kept
    // makes a clean end a failure (1).
    int exitStatusAfter(int status) const { return status == 0 && *testLost ? 1 : status; }

    std::shared_ptr<bool> testLost = std::make_shared<bool>(false);
};
PreparedGame prepareGame(const GameSettings& settings, std::ostream& errors);

// With --speak, the voice and the speed. Throws VoiceRefused for a voice asked for that
// espeak-ng does not have; none without --speak, or when espeak-ng has no voice at all
// (told on `errors`).
std::optional<SpeechSetup> speechSetupFor(const GameSettings& settings, std::ostream& errors);

// With speech, starts the synthesiser for the headless host, which synthesises every text to
// know how long it takes to say. A text it fails on is logged as such; the game goes on.
void addHeadlessSpeech(const std::optional<SpeechSetup>& speech, HeadlessSettings& headless,
                       std::ostream& errors);

} // namespace quillabee::host
