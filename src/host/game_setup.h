#pragma once

#include <ostream>
#include <stdexcept>
#include <string>

#include "game/game_options.h"
#include "host/command_line.h"
#include "host/speech_worker.h"

namespace quillabee::host {

// A word list file that cannot be played: the message names the file and the line.
class WordListFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the ten words of a list file, and their sentences into `sentences` when given.
// Throws WordListFileError.
WordList readWordListFile(const std::string& path, Sentences* sentences = nullptr);
// Writes the list whole or not at all. Returns why it failed, or nothing.
std::optional<std::string> saveWordListFile(const std::string& path, const WordList& words);

// The game's options for the command line's settings: the words of --words, read now, and for
// --save-words a save that tells a failure on `errors` and lets the game go on.
// Throws WordListFileError.
GameOptions gameOptionsFor(const GameSettings& settings, std::ostream& errors);

// With --speak, the voice and the speed. Throws VoiceRefused for a voice asked for that
// espeak-ng does not have; none without --speak, or when espeak-ng has no voice at all
// (told on `errors`).
std::optional<SpeechSetup> speechSetupFor(const GameSettings& settings, std::ostream& errors);

// With speech, starts the synthesiser for the headless host, which synthesises every text to
// know how long it takes to say. A text it fails on is logged as such; the game goes on.
void addHeadlessSpeech(const std::optional<SpeechSetup>& speech, HeadlessSettings& headless,
                       std::ostream& errors);

} // namespace quillabee::host
