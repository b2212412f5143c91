/*
 * Keeps speech and notes in order on one stream of samples. With no speech sounding or waiting,
 * notes go straight to the tone generator; otherwise they line up in waiting_ until render() has
 * played the speech ahead of them. The shared state is guarded by mutex_, which is held while the
 * tone generator takes its own lock.
 */
#include "host/sdl/sound_sequence.h"

#include <algorithm>
#include <cmath>

namespace quillabee::host {

SoundSequence::SoundSequence(int sampleRate)
    : tones_(sampleRate), fadeStep_(1.0 / std::max(1.0, kRampSeconds * sampleRate)) {}

void SoundSequence::queue(const Sound& sound) {
    std::lock_guard lock(mutex_);
    // When nothing is speaking, waiting_ is empty or begins with speech. A note handed to the
    // tones now would sound before that speech.
    if (speaking_ || !waiting_.empty()) {
        waiting_.push_back(Entry{sound, nullptr});
    } else {
        tones_.queue(sound);
    }
}

void SoundSequence::queueSpeech(std::shared_ptr<const PendingSpeech> speech) {
    std::lock_guard lock(mutex_);
    waiting_.push_back(Entry{Sound{}, std::move(speech)});
}

void SoundSequence::silence() {
    std::lock_guard lock(mutex_);
    // render() will not reach dropped speech, so it is marked finished here.
    for (const Entry& entry : waiting_) {
        if (entry.speech) {
            entry.speech->finished.store(true, std::memory_order_release);
        }
    }
    waiting_.clear();
    tones_.silence();
    // Ready speech stays in speaking_ until render() has faded it out, so notes queued meanwhile
    // still wait. Speech that is not ready has made no sound and can go at once.
    if (speaking_ && speaking_->ready.load(std::memory_order_acquire)) {
        fading_ = true;
    } else if (speaking_) {
        speaking_->finished.store(true, std::memory_order_release);
        speaking_.reset();
    }
}

bool SoundSequence::quiet() const {
    std::lock_guard lock(mutex_);
    return !speaking_ && waiting_.empty() && tones_.quiet();
}

void SoundSequence::restart() {
    std::lock_guard lock(mutex_);
    tones_.restart();
}

// The notes queued behind speech that has ended go to the tone generator, up to the next speech.
void SoundSequence::releaseNotes() {
    while (!waiting_.empty() && !waiting_.front().speech) {
        tones_.queue(waiting_.front().sound);
        waiting_.pop_front();
    }
}

// Needs speaking_ to be set. A result below out.size(), even 0 for empty samples, means the speech
// has ended and render() goes on with the rest of the buffer.
std::size_t SoundSequence::renderSpeech(std::span<std::int16_t> out) {
    if (!speaking_->ready.load(std::memory_order_acquire)) {
        std::fill(out.begin(), out.end(), std::int16_t{0});
        return out.size();
    }
    const std::vector<std::int16_t>& samples = speaking_->samples;
    std::size_t written = 0;
    while (written < out.size() && position_ < samples.size() && level_ > 0) {
        out[written++] = static_cast<std::int16_t>(std::lround(samples[position_++] * level_));
        if (fading_) {
            // At 48,000 samples a second the ramp lasts 144 samples, so each takes 1/144 off the
            // level.
            level_ = std::max(0.0, level_ - fadeStep_);
        }
    }
    if (position_ >= samples.size() || level_ <= 0) {
        speaking_->finished.store(true, std::memory_order_release);
        speaking_.reset();
        fading_ = false;
        level_ = 1;
        releaseNotes();
    }
    return written;
}

void SoundSequence::render(std::span<std::int16_t> out) {
    std::lock_guard lock(mutex_);
    while (!out.empty()) {
        if (!speaking_ && !waiting_.empty() && waiting_.front().speech && tones_.quiet()) {
            speaking_ = waiting_.front().speech;
            waiting_.pop_front();
            position_ = 0;
        }
        if (speaking_) {
            out = out.subspan(renderSpeech(out));
            continue;
        }
        // Notes, up to the end of this buffer; speech behind them starts in a later one, once
        // the tone generator has faded out.
        tones_.render(out);
        return;
    }
}

} // namespace quillabee::host
