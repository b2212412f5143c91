// Speech: how long espeak-ng takes to synthesise a word, and the samples made ready for the
// sound device, against the 100 ms from prompt to speech.
#include <benchmark/benchmark.h>

#include <sstream>

#include "speech/espeak_voice.h"
#include "speech/speech_worker.h"

namespace quillabee::bench {
namespace {

host::EspeakVoice* englishVoice() {
    static std::ostringstream errors;
    static std::unique_ptr<host::EspeakVoice> voice =
        host::EspeakVoice::open(host::chooseVoice("en").value_or(""), 100, errors);
    return voice.get();
}

// A word of twelve letters, synthesised into memory.
void SynthesiseTwelveLetterWord(benchmark::State& state) {
    host::EspeakVoice* voice = englishVoice();
    if (voice == nullptr) {
        state.SkipWithError("no espeak-ng voice");
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        host::SpeechClip clip = voice->say("encyclopedia");
        seconds = clip.seconds();
        benchmark::DoNotOptimize(clip.samples.data());
    }
    state.counters["spoken_s"] = seconds;
}
BENCHMARK(SynthesiseTwelveLetterWord)->Unit(benchmark::kMillisecond);

// The same word taken to the device's rate and level, as the desktop host plays it.
void SynthesiseAndPrepareForTheDevice(benchmark::State& state) {
    host::EspeakVoice* voice = englishVoice();
    if (voice == nullptr) {
        state.SkipWithError("no espeak-ng voice");
        return;
    }
    for (auto _ : state) {
        std::vector<std::int16_t> samples = host::deviceSamples(
            voice->say("encyclopedia"), 44100, host::SpeechWorker::kLevel, host::SpeechWorker::kLimit);
        benchmark::DoNotOptimize(samples.data());
    }
}
BENCHMARK(SynthesiseAndPrepareForTheDevice)->Unit(benchmark::kMillisecond);

// Starting espeak-ng and loading a voice: what the desktop host does off the main thread.
void LoadVoice(benchmark::State& state) {
    std::ostringstream errors;
    for (auto _ : state) {
        std::unique_ptr<host::EspeakVoice> voice =
            host::EspeakVoice::open(host::chooseVoice("de").value_or(""), 100, errors);
        benchmark::DoNotOptimize(voice.get());
    }
}
BENCHMARK(LoadVoice)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quillabee::bench
