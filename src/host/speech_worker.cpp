/*
 * Turns texts into device samples on one thread, in the order they were asked for. say() queues a
 * text and returns its result object at once; run() has it synthesised, deviceSamples() levels and
 * resamples it, and the ready flag publishes it. The mutex guards the queue and the stop flag, not
 * the samples.
 */
#include "host/speech_worker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quillabee::host {

std::vector<std::int16_t> deviceSamples(const SpeechClip& clip, int sampleRate, double level, double limit) {
    std::vector<std::int16_t> out;
    if (clip.samples.empty() || clip.sampleRate <= 0 || sampleRate <= 0) {
        return out;
    }
    int loudest = 1;
    for (std::int16_t s : clip.samples) {
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    }
    // The loudness of the words themselves, without the silence before and after them.
    auto audible = [&](std::int16_t s) { return std::abs(static_cast<int>(s)) * 20 > loudest; };
    // If the loudest sample is 10000, those above 500 count as audible. In a silent clip first is
    // the end and last the beginning, so the loop below adds nothing.
    auto first = std::find_if(clip.samples.begin(), clip.samples.end(), audible);
    auto last = std::find_if(clip.samples.rbegin(), clip.samples.rend(), audible).base();
    double sumOfSquares = 0;
    for (auto it = first; it < last; ++it) {
        sumOfSquares += static_cast<double>(*it) * *it;
    }
    const double rms =
        std::sqrt(sumOfSquares / static_cast<double>(std::max<std::ptrdiff_t>(1, last - first)));
    const double gain = level / std::max(1.0, rms);
    // Linear interpolation between the synthesiser's samples.
    const double step = static_cast<double>(clip.sampleRate) / sampleRate;
    // From 22050 to 44100 Hz the step is 0.5, so 100 samples become 200; the last falls at 99.5,
    // where b repeats a for want of a neighbour.
    const auto count = static_cast<std::size_t>(std::floor(static_cast<double>(clip.samples.size()) / step));
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        double at = static_cast<double>(i) * step;
        auto index = static_cast<std::size_t>(at);
        double fraction = at - static_cast<double>(index);
        double a = clip.samples[index];
        double b = index + 1 < clip.samples.size() ? clip.samples[index + 1] : a;
        // With a gain of 4 and a limit of 30000, a sample of 10000 gives about 26100 instead of
        // 40000.
        double value = limit * std::tanh((a + (b - a) * fraction) * gain / limit);
        out.push_back(static_cast<std::int16_t>(std::lround(value)));
    }
    return out;
}

SpeechWorker::SpeechWorker(VoiceChoice voice, int sampleRate, std::ostream& errors)
    : sampleRate_(sampleRate), thread_([this, voice = std::move(voice), &errors] { run(voice, errors); }) {}

SpeechWorker::~SpeechWorker() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, or the thread could miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::shared_ptr<PendingSpeech> SpeechWorker::say(std::string_view cp437Text) {
    auto speech = std::make_shared<PendingSpeech>();
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(Request{std::string(cp437Text), speech});
    }
    wake_.notify_one();
    return speech;
}

void SpeechWorker::run(VoiceChoice voice, std::ostream& errors) {
    std::unique_ptr<EspeakVoice> espeak = EspeakVoice::open(voice, errors);
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
            // Tested before the queue: requests still waiting at shutdown are dropped and never
            // become ready.
            if (stopping_) {
                return;
            }
            request = std::move(requests_.front());
            requests_.pop_front();
        }
        // Without a voice the speech is ready at once and empty: nothing waits for it.
        if (espeak) {
            // Runs outside the lock, so say() need not wait for the synthesiser.
            request.speech->samples = deviceSamples(espeak->say(request.text), sampleRate_, kLevel, kLimit);
        }
        // Must come after the samples are written: a reader that loads the flag with acquire then
        // sees them whole.
        request.speech->ready.store(true, std::memory_order_release);
    }
}

} // namespace quillabee::host
