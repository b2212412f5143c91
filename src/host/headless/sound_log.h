#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "services/host.h"

namespace quillabee::host {

// One line of the sound log: the time of day at which the sound starts, and the sound.
// "43200.00 tone 440.00 0.4375 0.5000", "43200.50 pause 0.2500", "43201.00 bell".
std::string soundLogLine(double startSecondsSinceMidnight, const Sound& sound);

// A spoken text's line: "43203.10 speak 0.6213 \"caf\u00e9\"" with the text in UTF-8, '"' and '\\'
// escaped by '\\'.
std::string soundLogSpeechLine(double startSecondsSinceMidnight, double lengthSeconds, std::string_view utf8);

// Follows the tone generator's queue on the virtual clock and writes each sound as it is queued.
class SoundLog {
public:
    // `out` may be null: the queue is still followed, nothing is written.
    explicit SoundLog(std::ostream* out) : out_(out) {}

    // `nowSeconds` is host time; `startOfDaySeconds` turns it into the time of day.
    void queue(const Sound& sound, double nowSeconds, double startOfDaySeconds);
    void queueSpeech(std::string_view utf8, double lengthSeconds, double nowSeconds,
                     double startOfDaySeconds);
    void silence(double nowSeconds) { queueEndSeconds_ = nowSeconds; }
    double queueEndSeconds() const { return queueEndSeconds_; }

private:
    std::ostream* out_;
    double queueEndSeconds_ = 0;
};

} // namespace quillabee::host
