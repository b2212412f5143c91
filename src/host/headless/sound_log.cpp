/*
 * Formats sounds and spoken texts as lines of text and writes them to an optional stream. The two
 * formatting functions expect a time since midnight; SoundLog keeps the start of the day and adds
 * it to the host time before calling them.
 */
#include "host/headless/sound_log.h"

#include <cstdio>
#include <ostream>

#include "host/headless/dump_writer.h"

namespace quillabee::host {

std::string soundLogLine(double startSecondsSinceMidnight, const Sound& sound) {
    std::string line = formatClock(startSecondsSinceMidnight);
    char buffer[96];
    switch (sound.kind) {
    case Sound::Kind::Tone:
        std::snprintf(buffer, sizeof buffer, " tone %.2f %.4f %.4f", sound.hz, sound.soundingSeconds,
                      sound.lengthSeconds);
        line += buffer;
        break;
    case Sound::Kind::Pause:
        std::snprintf(buffer, sizeof buffer, " pause %.4f", sound.lengthSeconds);
        line += buffer;
        break;
    case Sound::Kind::Bell:
        line += " bell";
        break;
    }
    return line;
}

std::string soundLogSpeechLine(double startSecondsSinceMidnight, std::optional<double> lengthSeconds,
                               std::string_view utf8) {
    // The wording for a failure stands unless there is a length to replace it. Both forms end with
    // the opening quote that the return statement closes.
    char length[32] = " speak-failed \"";
    if (lengthSeconds) {
        std::snprintf(length, sizeof length, " speak %.4f \"", *lengthSeconds);
    }
    std::string line = formatClock(startSecondsSinceMidnight) + length;
    for (char c : utf8) {
        // Working byte by byte cannot split a character, as no byte of a longer UTF-8 sequence
        // equals a quote or backslash.
        if (c == '"' || c == '\\') {
            line += '\\';
        }
        line += c;
    }
    return line + '"';
}

void SoundLog::write(const Sound& sound) {
    // With a day starting at 43200, a sound at 0.5 is logged at 43200.50.
    writeLine(soundLogLine(startOfDaySeconds_ + sound.startSeconds, sound));
}

void SoundLog::writeSpeech(std::string_view utf8, double startSeconds, std::optional<double> lengthSeconds) {
    writeLine(soundLogSpeechLine(startOfDaySeconds_ + startSeconds, lengthSeconds, utf8));
}

void SoundLog::writeLine(const std::string& line) {
    if (out_ != nullptr) {
        // Line by line, so that a log cut short by a signal or a full disk keeps every whole
        // entry written before.
        *out_ << line << '\n' << std::flush;
    }
}

} // namespace quillabee::host
