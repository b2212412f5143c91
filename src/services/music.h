#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "services/host.h"

namespace quillabee {

// A music string that cannot be played. Nothing of it sounds.
class MusicError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Articulation { Normal, Legato, Staccato };

// Settings that carry over from one music string to the next.
struct MusicSettings {
    bool background = false;
    Articulation articulation = Articulation::Normal;
    int octave = 4;
    int tempo = 120;
    int length = 4;
};

// The tones and pauses of one music string, and the settings it leaves.
struct ParsedTune {
    std::vector<Sound> sounds;
    MusicSettings settings;
};

// Frequency of a note: octave 0..6, semitone 0 (C) .. 11 (B); octave 2's A is 440 Hz.
double noteHz(int octave, int semitone);

// Parses a music string starting from `settings`. Throws MusicError, naming the fault, on a
// malformed string.
ParsedTune parseMusic(std::string_view music, const MusicSettings& settings);

} // namespace quillabee
