#include "host/headless/sound_log.h"

#include <algorithm>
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

void SoundLog::queue(const Sound& sound, double nowSeconds, double startOfDaySeconds) {
    double start = std::max(nowSeconds, queueEndSeconds_);
    if (out_ != nullptr) {
        // Line by line, so that a log cut short by a signal or a full disk keeps every whole
        // entry written before.
        *out_ << soundLogLine(startOfDaySeconds + start, sound) << '\n' << std::flush;
    }
    queueEndSeconds_ = start + sound.lengthSeconds;
}

} // namespace quillabee::host
