#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/atomic_file.h"
#include "services/host.h"

namespace quillabee::host {

// One line of the sound log: the time of day at which the sound starts, and the sound.
// "43200.00 tone 440.00 0.4375 0.5000", "43200.50 pause 0.2500", "43201.00 bell".
std::string soundLogLine(double startSecondsSinceMidnight, const Sound& sound);

// A spoken text's line: "43203.10 speak 0.6213 \"caf\u00e9\"" with the text in UTF-8, '"' and '\\'
// escaped by '\\'.
// A text the synthesiser failed on has "speak-failed" and no length.
std::string soundLogSpeechLine(double startSecondsSinceMidnight, std::optional<double> lengthSeconds,
                               std::string_view utf8);

// Writes each sound as it is queued, at the time of day at which it starts.
class SoundLog {
public:
    // `out` and `file` may be null: nothing is written there. `startOfDaySeconds` turns host
    // time into the time of day.
    SoundLog(std::ostream* out, double startOfDaySeconds, GrowingFile* file = nullptr)
        : out_(out), file_(file), startOfDaySeconds_(startOfDaySeconds) {}

    // Both throw FileError at the first line the file does not take, and write nothing after.
    void write(const Sound& sound);
    void writeSpeech(std::string_view utf8, double startSeconds, std::optional<double> lengthSeconds);

private:
    void writeLine(const std::string& line);

    std::ostream* out_;
    GrowingFile* file_;
    double startOfDaySeconds_;
};

} // namespace quillabee::host
