#pragma once

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/game_options.h"
#include "results/result_row.h"
#include "setup/command_line.h"
#include "speech/speech_worker.h"

namespace quillabee::host {

// A word list file that cannot be played: the message names the file and the line.
class WordListFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a list file of ten words or more (ten are played as they stand; more are a list for the
// game to choose from), and their sentences into `sentences` when given. Throws WordListFileError.
std::vector<Text> readWordBankFile(const std::string& path, Sentences* sentences = nullptr);
// The ten words due for the pupil of each typed name on `today` (YYYY-MM-DD), from a list of
// more than ten and the results' rows.
std::function<WordList(const Text&)> dueWordsFor(std::vector<Text> bank, std::vector<results::ResultRow> rows,
                                                 std::string today);
// Writes the list whole or not at all. Returns why it failed, or nothing.
std::optional<std::string> saveWordListFile(const std::string& path, const WordList& words);

// When a test ended, as the results file keeps it (ISO 8601 with the UTC offset).
using EndedAtClock = std::function<std::string()>;

// What became of the tests the game finished: whether one was not kept in the results file.
struct TestsKept {
    bool anyLost = false;
};

// The game's options for the command line's settings: the words of --words, read now; for
// --save-words a save that tells a failure on `errors` and lets the game go on; for --results
// the results file, checked now (what it says about the file goes to `errors`), to which each
// finished test is added with the time `endedAt` gives (a failure is told on `errors`, noted in
// `kept`, and the game goes on).
// Throws WordListFileError, or results::ResultsFileError for a results file refused.
GameOptions gameOptionsFor(const GameSettings& settings, std::ostream& errors, EndedAtClock endedAt = {},
                           TestsKept* kept = nullptr);

// The exit status of a game that ended with `status`: a lost test makes a clean end a failure (1).
int exitStatusAfter(int status, const TestsKept& kept);

// With --speak, the voice and the speed. Throws VoiceRefused for a voice asked for that
// espeak-ng does not have; none without --speak, or when espeak-ng has no voice at all
// (told on `errors`).
std::optional<SpeechSetup> speechSetupFor(const GameSettings& settings, std::ostream& errors);

// With speech, starts the synthesiser for the headless host, which synthesises every text to
// know how long it takes to say. A text it fails on is logged as such; the game goes on.
void addHeadlessSpeech(const std::optional<SpeechSetup>& speech, HeadlessSettings& headless,
                       std::ostream& errors);

} // namespace quillabee::host
