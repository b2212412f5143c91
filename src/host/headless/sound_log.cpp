#include "host/headless/sound_log.h"

#include <algorithm>
#include <cstdio>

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
        *out_ << soundLogLine(startOfDaySeconds + start, sound) << '\n';
    }
    queueEndSeconds_ = start + sound.lengthSeconds;
}

} // namespace quillabee::host
