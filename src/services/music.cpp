/*
 * Turns a music string into a list of timed tones and pauses, without playing anything. parseMusic
 * takes one command at a time from a MusicReader, which hides blanks and letter case; setting
 * commands change a working copy of the settings, and notes and pauses are computed at once from
 * that copy, so a setting affects only what comes after it. A fault throws MusicError through the
 * reader's fail, and the caller's settings stay as they were.
 */
#include "services/music.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace quillabee {

namespace {

constexpr int kLowestOctave = 0;
constexpr int kHighestOctave = 6;

// Semitones of the notes A..G above C.
constexpr int kNoteSemitones[] = {9, 11, 0, 2, 4, 5, 7};

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Reads a music string with its blanks skipped, keeping each character's place for messages.
class MusicReader {
public:
    // Skipping blanks here and after each take keeps `at_` on a non-blank character or at the end,
    // which peek relies on.
    explicit MusicReader(std::string_view music) : music_(music) { skipBlanks(); }

    bool atEnd() const { return at_ >= music_.size(); }
    // The end reads as a NUL character, which matches no command, digit or dot, so callers can
    // look ahead without testing for the end.
    char peek() const { return atEnd() ? '\0' : upper(music_[at_]); }
    // Counts from 1 in the string as given, blanks included.
    std::size_t position() const { return at_ + 1; }
    char take() {
        char c = peek();
        ++at_;
        skipBlanks();
        return c;
    }

    // Digits, if any follow. Very long numbers saturate, so they are out of range, not wrapped.
    std::optional<int> number() {
        if (!isDigit(peek())) {
            return std::nullopt;
        }
        int value = 0;
        while (isDigit(peek())) {
            // Blanks inside a number vanish, so "T1 20" sets the tempo to 120. The cap is above
            // the ranges checked by the callers and keeps the multiplication within int.
            value = std::min(value * 10 + (take() - '0'), 100000);
        }
        return value;
    }

    [[noreturn]] void fail(const std::string& what, std::size_t position) const {
        throw MusicError("music string \"" + std::string(music_) + "\": " + what + " at position " +
                         std::to_string(position));
    }

    // A number that must follow the command taken at `commandPosition`, within low..high.
    int requiredNumber(char command, std::size_t commandPosition, int low, int high) {
        // Noted before the digits are taken: "T20" is reported at position 2, where the bad number
        // starts, while "T" alone is reported at position 1, the command.
        std::size_t numberPosition = position();
        std::optional<int> value = number();
        if (!value) {
            fail(std::string("missing number after '") + command + "'", commandPosition);
        }
        if (*value < low || *value > high) {
            fail(std::string("number after '") + command + "' out of range " + std::to_string(low) + "-" +
                     std::to_string(high),
                 numberPosition);
        }
        return *value;
    }

    double dots() {
        double factor = 1;
        while (peek() == '.') {
            take();
            // Dots multiply: one gives 1.5 times the length, two give 2.25.
            factor *= 1.5;
        }
        return factor;
    }

private:
    void skipBlanks() {
        while (at_ < music_.size() && isBlank(music_[at_])) {
            ++at_;
        }
    }

    std::string_view music_;
    std::size_t at_ = 0;
};

double lengthSeconds(const MusicSettings& settings, int length, double dotFactor) {
    // A whole note lasts four beats, or 240 / tempo seconds. At tempo 120 a length of 4 gives 240
    // / 480 = 0.5 s, and 0.75 s with one dot. Tempo and length must not be zero, which the range
    // checks on commands ensure.
    return 240.0 / (settings.tempo * length) * dotFactor;
}

double soundingFraction(Articulation articulation) {
    switch (articulation) {
    case Articulation::Legato:
        return 1.0;
    case Articulation::Staccato:
        return 0.75;
    case Articulation::Normal:
        break;
    }
    return 0.875;
}

Sound tone(const MusicSettings& settings, int octave, int semitone, double seconds) {
    // The note sounds for part of its time and the rest is a gap before the next: a Normal note of
    // 0.5 s sounds for 0.4375 s.
    return Sound{Sound::Kind::Tone, noteHz(octave, semitone),
                 seconds * soundingFraction(settings.articulation), seconds};
}

Sound pause(double seconds) {
    return Sound{Sound::Kind::Pause, 0, 0, seconds};
}

void readMode(MusicReader& reader, MusicSettings& settings, std::size_t commandPosition) {
    // At the end of the string take gives NUL, so a lone "M" fails too, at the position of the M.
    switch (reader.take()) {
    case 'F':
        settings.background = false;
        break;
    case 'B':
        settings.background = true;
        break;
    case 'N':
        settings.articulation = Articulation::Normal;
        break;
    case 'L':
        settings.articulation = Articulation::Legato;
        break;
    case 'S':
        settings.articulation = Articulation::Staccato;
        break;
    default:
        reader.fail("'M' not followed by F, B, N, L or S", commandPosition);
    }
}

Sound readNote(MusicReader& reader, const MusicSettings& settings, char letter) {
    // The letter must already be upper case A to G, as it indexes the table directly.
    int semitone = kNoteSemitones[letter - 'A'];
    if (reader.peek() == '#' || reader.peek() == '+') {
        reader.take();
        // B sharp gives 12 and C flat gives -1. noteHz carries both into the neighbouring octave,
        // so no wrapping is needed here.
        ++semitone;
    } else if (reader.peek() == '-') {
        reader.take();
        --semitone;
    }
    int length = settings.length;
    // Must be read before number() moves on, so that the message points at the length.
    std::size_t lengthPosition = reader.position();
    if (std::optional<int> given = reader.number()) {
        if (*given < 1 || *given > 64) {
            reader.fail(std::string("length of note ") + letter + " out of range 1-64", lengthPosition);
        }
        length = *given;
    }
    return tone(settings, settings.octave, semitone, lengthSeconds(settings, length, reader.dots()));
}

} // namespace

double noteHz(int octave, int semitone) {
    // The exponent is the distance from octave 2's A in octaves, a semitone being a twelfth.
    // Octave 0's C gives -2 - 9/12 = -2.75, about 65.4 Hz.
    return 440.0 * std::pow(2.0, (octave - 2) + (semitone - 9) / 12.0);
}

ParsedTune parseMusic(std::string_view music, const MusicSettings& settings) {
    ParsedTune tune;
    tune.settings = settings;
    MusicSettings& now = tune.settings;
    MusicReader reader(music);
    while (!reader.atEnd()) {
        std::size_t commandPosition = reader.position();
        char command = reader.take();
        switch (command) {
        case 'M':
            readMode(reader, now, commandPosition);
            break;
        case 'O':
            now.octave = reader.requiredNumber(command, commandPosition, kLowestOctave, kHighestOctave);
            break;
        case '<':
            // The step commands stop at the lowest and highest octave, whereas O with a number
            // outside them fails.
            now.octave = std::max(now.octave - 1, kLowestOctave);
            break;
        case '>':
            now.octave = std::min(now.octave + 1, kHighestOctave);
            break;
        case 'T':
            now.tempo = reader.requiredNumber(command, commandPosition, 32, 255);
            break;
        case 'L':
            now.length = reader.requiredNumber(command, commandPosition, 1, 64);
            break;
        case 'N': {
            // Numbers run through the octaves from 1, octave 0's C: 34 gives 33 / 12 = 2 and 33 %
            // 12 = 9, the 440 Hz A. 0 is a pause. Dots are not read here, so one after the number
            // fails as an unknown command.
            int number = reader.requiredNumber(command, commandPosition, 0, 84);
            double seconds = lengthSeconds(now, now.length, 1.0);
            tune.sounds.push_back(number == 0 ? pause(seconds)
                                              : tone(now, (number - 1) / 12, (number - 1) % 12, seconds));
            break;
        }
        case 'P': {
            int length = reader.requiredNumber(command, commandPosition, 1, 64);
            tune.sounds.push_back(pause(lengthSeconds(now, length, reader.dots())));
            break;
        }
        default:
            if (command >= 'A' && command <= 'G') {
                tune.sounds.push_back(readNote(reader, now, command));
            } else {
                reader.fail(std::string("unknown command '") + command + "'", commandPosition);
            }
        }
    }
    return tune;
}

} // namespace quillabee
