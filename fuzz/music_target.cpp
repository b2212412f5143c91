/*
 * Parses arbitrary text as music, starting from settings built out of the first bytes, and checks
 * what comes back. A MusicError is an accepted answer; any other exception escapes to the caller.
 * Otherwise the settings left behind and each sound must be within range.
 */
#include <cmath>

#include "fuzz/targets.h"
#include "services/music.h"

namespace quillabee::fuzz {

namespace {

bool validSettings(const MusicSettings& s) {
    return s.octave >= 0 && s.octave <= 6 && s.tempo >= 32 && s.tempo <= 255 && s.length >= 1 &&
           s.length <= 64;
}

void checkSound(const Sound& sound) {
    expect(std::isfinite(sound.lengthSeconds) && sound.lengthSeconds > 0, "a sound without a finite length");
    expect(sound.soundingSeconds >= 0 && sound.soundingSeconds <= sound.lengthSeconds,
           "a tone sounding longer than its length");
    // Only tones need a frequency; other kinds are checked for their times alone.
    if (sound.kind == Sound::Kind::Tone) {
        expect(std::isfinite(sound.hz) && sound.hz > 0, "a tone without a frequency");
    }
}

} // namespace

// The first four bytes pick the settings a previous tune left (each within its range), the
// rest is the music string.
void fuzzMusic(Bytes data) {
    ByteReader reader(data);
    MusicSettings settings;
    // One byte sets three fields: 29 gives background on, articulation 14 % 3 = 2 and octave 3.
    const std::uint8_t mode = reader.byte();
    settings.background = (mode & 1) != 0;
    settings.articulation = static_cast<Articulation>((mode >> 1) % 3);
    settings.octave = (mode >> 3) % 7;
    settings.tempo = 32 + reader.byte() % 224;
    settings.length = 1 + reader.byte() % 64;
    // Read and dropped, so the music starts at the fifth byte.
    reader.byte();
    const std::string_view music = reader.bytes(4096);

    ParsedTune tune;
    try {
        tune = parseMusic(music, settings);
    } catch (const MusicError&) {
        return;
    }
    expect(validSettings(tune.settings), "a tune left settings out of range");
    for (const Sound& sound : tune.sounds) {
        checkSound(sound);
    }
}

} // namespace quillabee::fuzz
