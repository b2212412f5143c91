/*
 * Turns queued sounds into notes counted in samples, then renders them as one continuous square
 * wave. render() takes the next note when the current one has used up its length, and moves the
 * level, pitch and phase on sample by sample. Those three outlive a note, which lets silence()
 * drop the notes while the wave still fades.
 */
#include "host/sdl/tone_generator.h"

#include <algorithm>
#include <cmath>

namespace quillabee::host {

ToneGenerator::ToneGenerator(int sampleRate)
    : sampleRate_(sampleRate), rampStep_(kAmplitude / std::max(1.0, kRampSeconds * sampleRate)) {}

long ToneGenerator::samplesOf(double seconds) const {
    if (!std::isfinite(seconds) || seconds <= 0) {
        return 0;
    }
    // Half a second at 48,000 samples a second gives 24,000. The cap of an hour keeps the product
    // within a long.
    return std::lround(std::min(seconds, 3600.0) * sampleRate_);
}

void ToneGenerator::queue(const Sound& sound) {
    Note note;
    note.lengthSamples = samplesOf(sound.lengthSeconds);
    switch (sound.kind) {
    case Sound::Kind::Tone:
        note.soundingSamples = std::min(samplesOf(sound.soundingSeconds), note.lengthSamples);
        break;
    case Sound::Kind::Bell:
        note.soundingSamples = note.lengthSamples;
        break;
    case Sound::Kind::Pause:
        break;
    }
    // A frequency the wave cannot carry at this rate is heard as silence.
    bool audible = std::isfinite(sound.hz) && sound.hz > 0 && sound.hz < sampleRate_ / 2.0;
    note.hz = audible ? sound.hz : 0;
    // render() counts a sample after writing it, so a note of length 0 would still take up one.
    if (note.lengthSamples == 0) {
        return;
    }
    std::lock_guard lock(mutex_);
    queue_.push_back(note);
}

void ToneGenerator::silence() {
    std::lock_guard lock(mutex_);
    queue_.clear();
    playing_ = false;
}

bool ToneGenerator::quiet() const {
    std::lock_guard lock(mutex_);
    // The ramp is clamped to its target, so level_ reaches exactly 0 and this comparison holds.
    return !playing_ && queue_.empty() && level_ == 0;
}

void ToneGenerator::restart() {
    std::lock_guard lock(mutex_);
    hz_ = 0;
    phase_ = 0;
}

// Called with mutex_ held.
bool ToneGenerator::startNextNote() {
    if (queue_.empty()) {
        return false;
    }
    current_ = queue_.front();
    queue_.pop_front();
    position_ = 0;
    playing_ = true;
    return true;
}

void ToneGenerator::render(std::span<std::int16_t> out) {
    std::lock_guard lock(mutex_);
    for (std::int16_t& sample : out) {
        if (!playing_) {
            startNextNote();
        }
        bool sounding = playing_ && current_.hz > 0 && position_ < current_.soundingSamples;
        if (sounding) {
            // hz_ is set only while a tone sounds, so the fade after it keeps the old pitch.
            hz_ = current_.hz;
        }
        // The level ramps towards full while a tone sounds and towards zero otherwise, so
        // a tone never starts or stops with a click.
        double target = sounding ? kAmplitude : 0;
        // At 48,000 samples a second a full ramp takes 144 steps of about 56.9.
        level_ =
            level_ < target ? std::min(target, level_ + rampStep_) : std::max(target, level_ - rampStep_);
        sample = static_cast<std::int16_t>(std::lround(phase_ < 0.5 ? level_ : -level_));

        phase_ += hz_ / sampleRate_;
        // Only the fraction of a period is kept: 0.75 plus a step of 0.5 becomes 0.25, the
        // positive half again.
        phase_ -= std::floor(phase_);
        if (playing_ && ++position_ >= current_.lengthSamples) {
            playing_ = false;
        }
    }
}

} // namespace quillabee::host
