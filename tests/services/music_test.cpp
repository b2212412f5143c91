/*
 * Feeds strings of music commands to parseMusic and checks the sounds and final settings that come
 * back. Tables of one-note strings pin down pitch and length, a table of malformed strings must
 * throw MusicError, and whole tunes are compared sound by sound through expectSounds. A default
 * MusicSettings is the usual start, so many expected values rest on its octave 4, tempo 120,
 * length 4 and normal articulation. Settings pass from one string to the next only when a test
 * hands them on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/music.h"

namespace quillabee {
namespace {

// Equal-tempered frequencies, octave 2's A being 440 Hz (octave 2's C is middle C).
constexpr double kC2 = 261.63, kD2 = 293.66, kE2 = 329.63, kF2 = 349.23, kG2 = 392.00, kA2 = 440.00,
                 kB2 = 493.88, kC3 = 523.25;
// Written out rather than computed from octave 2, because those values are already rounded: 4 *
// 261.63 is 1046.52, which misses the true 1046.50 by more than kHzTolerance.
constexpr double kC4 = 1046.50, kD4 = 1174.66, kE4 = 1318.51, kF4 = 1396.91, kG4 = 1567.98, kA4 = 1760.00,
                 kB4 = 1975.53, kC5 = 2093.00;
// The constants are rounded to two decimals and so may be off by 0.005 Hz; neighbouring semitones
// lie several hertz apart even in octave 0.
constexpr double kHzTolerance = 0.01;

// A length of 4 at tempo 255 lasts 240/(255*4) s, a length of 2 twice that.
constexpr double kQuarterAt255 = 240.0 / 1020.0;
constexpr double kHalfAt255 = 240.0 / 510.0;

// What the parser decides about a sound. The start time is left out, since SoundQueue sets it when
// the sound is queued.
struct Expected {
    Sound::Kind kind;
    double hz;
    // The part of the length during which the tone is heard: 7/8 in normal articulation, 3/4 in
    // staccato, all of it in legato.
    double soundingSeconds;
    double lengthSeconds;
};

Expected tone(double hz, double sounding, double length) {
    return {Sound::Kind::Tone, hz, sounding, length};
}
Expected rest(double length) {
    return {Sound::Kind::Pause, 0, 0, length};
}

void expectSounds(const std::vector<Sound>& sounds, const std::vector<Expected>& expected) {
    // Ends the helper on a mismatch, so the loop can't index past the shorter vector. It returns
    // only from here; the calling test runs on.
    ASSERT_EQ(sounds.size(), expected.size());
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        // The checks below share their lines across all iterations, so a failure needs the index
        // to show which note was wrong.
        SCOPED_TRACE("sound " + std::to_string(i));
        EXPECT_EQ(sounds[i].kind, expected[i].kind);
        EXPECT_NEAR(sounds[i].hz, expected[i].hz, kHzTolerance);
        EXPECT_NEAR(sounds[i].lengthSeconds, expected[i].lengthSeconds, 1e-9);
        // A pause's sounding time isn't compared here; the P and N0 cases of NoteLength expect it
        // to be 0.
        if (expected[i].kind == Sound::Kind::Tone) {
            EXPECT_NEAR(sounds[i].soundingSeconds, expected[i].soundingSeconds, 1e-9);
        }
    }
}

struct NoteCase {
    const char* music;
    double hz;
};

class OneNote : public ::testing::TestWithParam<NoteCase> {};

TEST_P(OneNote, SoundsAtItsFrequency) {
    ParsedTune tune = parseMusic(GetParam().music, MusicSettings{});
    // Must be an ASSERT: without a sound, reading sounds[0] below would be undefined.
    ASSERT_EQ(tune.sounds.size(), 1u);
    EXPECT_EQ(tune.sounds[0].kind, Sound::Kind::Tone);
    EXPECT_NEAR(tune.sounds[0].hz, GetParam().hz, kHzTolerance);
}

// Numbered notes count semitones from 1 at octave 0's C, so N84 is 83 semitones up, 6*12 + 11,
// which is octave 6's B. Accidentals may cross an octave boundary, while < and > stop at octaves 0
// and 6.
INSTANTIATE_TEST_SUITE_P(Frequencies, OneNote,
                         ::testing::Values(NoteCase{"O2A", kA2}, NoteCase{"C", kC4}, NoteCase{"o2 a", kA2},
                                           NoteCase{"O2A#", 466.16}, NoteCase{"O2A+", 466.16},
                                           NoteCase{"O2B-", 466.16},
                                           NoteCase{"O2B#", kC3},    // a sharp B is the next octave's C
                                           NoteCase{"O2C-", 246.94}, // a flat C is the octave below's B
                                           NoteCase{"O0C", 65.41}, NoteCase{"O6B", 7902.13},
                                           NoteCase{"O0<A", 110.00},  // no octave below 0
                                           NoteCase{"O6>A", 7040.00}, // nor above 6
                                           NoteCase{"O3<A", kA2}, NoteCase{"O1>A", kA2},
                                           NoteCase{"N1", 65.41}, // octave 0's C
                                           NoteCase{"N34", kA2},  // 12*2 + 9 + 1
                                           NoteCase{"N84", 7902.13}));

struct LengthCase {
    const char* music;
    double soundingSeconds;
    double lengthSeconds;
};

class NoteLength : public ::testing::TestWithParam<LengthCase> {};

// At the default T120 L4 a note lasts 240/(120*4) = 0.5 s and sounds for 7/8 of that, 0.4375 s.
TEST_P(NoteLength, LastsTwoHundredFortyOverTempoTimesLength) {
    ParsedTune tune = parseMusic(GetParam().music, MusicSettings{});
    ASSERT_EQ(tune.sounds.size(), 1u);
    EXPECT_NEAR(tune.sounds[0].lengthSeconds, GetParam().lengthSeconds, 1e-9);
    EXPECT_NEAR(tune.sounds[0].soundingSeconds, GetParam().soundingSeconds, 1e-9);
}

// Each dot multiplies by 3/2, so two dots give 9/4 rather than the 7/4 of written music: 0.5 * 9/4
// = 1.125 s, of which 0.984375 s sounds. In MSMN the later articulation wins.
INSTANTIATE_TEST_SUITE_P(Lengths, NoteLength,
                         ::testing::Values(LengthCase{"C", 0.4375, 0.5}, // T120 L4, sounding 7/8
                                           LengthCase{"C1", 1.75, 2.0}, LengthCase{"C16", 0.109375, 0.125},
                                           LengthCase{"T60 L8 C", 0.4375, 0.5},
                                           LengthCase{"T255C64", 240.0 / 16320 * 0.875, 240.0 / 16320},
                                           LengthCase{"C.", 0.65625, 0.75},     // a dot: 3/2
                                           LengthCase{"C4..", 0.984375, 1.125}, // two dots: 9/4
                                           LengthCase{"MLC", 0.5, 0.5}, LengthCase{"MSC", 0.375, 0.5},
                                           LengthCase{"MSMNC", 0.4375, 0.5}, LengthCase{"N34", 0.4375, 0.5},
                                           LengthCase{"P2", 0, 1.0}, LengthCase{"P4.", 0, 0.75},
                                           LengthCase{"N0", 0,
                                                      0.5})); // note 0 is a rest of the current length

TEST(ParseMusic, SettingsCarryIntoTheParsedCopyOnly) {
    MusicSettings start;
    ParsedTune tune = parseMusic("MB ML O2 T200 L8 <", start);
    EXPECT_TRUE(tune.sounds.empty());
    EXPECT_TRUE(tune.settings.background);
    EXPECT_EQ(tune.settings.articulation, Articulation::Legato);
    // O2 lowered once by <.
    EXPECT_EQ(tune.settings.octave, 1);
    EXPECT_EQ(tune.settings.tempo, 200);
    EXPECT_EQ(tune.settings.length, 8);
    EXPECT_FALSE(start.background);
    EXPECT_EQ(start.octave, 4);

    ParsedTune next = parseMusic("MF A", tune.settings);
    EXPECT_FALSE(next.settings.background);
    expectSounds(next.sounds, {tone(220.00, 240.0 / 1600, 240.0 / 1600)}); // octave 1, legato, T200 L8
}

class MalformedMusic : public ::testing::TestWithParam<const char*> {};

TEST_P(MalformedMusic, Throws) {
    EXPECT_THROW(parseMusic(GetParam(), MusicSettings{}), MusicError);
}

// Numbers just outside each range are refused: octave 7, tempo 31 and 256, length 0 and 65, note
// 85. T99999999999 doesn't fit a 32-bit int and must fail too, not wrap into range. The last
// string is a good tune up to its comma, so valid notes before a fault don't save it.
INSTANTIATE_TEST_SUITE_P(Faults, MalformedMusic,
                         ::testing::Values("X", "CDH", "O", "O7", "T", "T31", "T256", "L0", "L65", "C0",
                                           "C65", "N", "N85", "P", "P0", "P65", "M", "MX", "C#.#", ";",
                                           "T99999999999", "O-1", "ML O2 T255 CDEFGAB O3 C P2 C,"));

// Positions count from 1 and include blanks, so X in "CD X" is at 4. A number out of range is
// reported at its first digit, not at its command letter.
TEST(ParseMusic, FaultMessageNamesWhatAndWhere) {
    try {
        parseMusic("CD X", MusicSettings{});
        // Reached only if parseMusic returned; without it a missing exception would pass
        // unnoticed.
        FAIL() << "no error";
    } catch (const MusicError& error) {
        EXPECT_NE(std::string(error.what()).find("unknown command 'X' at position 4"), std::string::npos)
            << error.what();
    }
    try {
        parseMusic("T300", MusicSettings{});
        FAIL() << "no error";
    } catch (const MusicError& error) {
        EXPECT_NE(std::string(error.what()).find("out of range 32-255 at position 2"), std::string::npos)
            << error.what();
    }
}

// The game's own tunes, from the settings each meets when it is played.
TEST(GameTunes, BackgroundSwitch) {
    ParsedTune tune = parseMusic("MB", MusicSettings{});
    EXPECT_TRUE(tune.sounds.empty());
    EXPECT_TRUE(tune.settings.background);
}

TEST(GameTunes, LegatoScaleInOctaveTwo) {
    MusicSettings background;
    background.background = true;
    ParsedTune tune = parseMusic("MLO2 T255 CDEFGAB O3 C P2 C", background);
    const double q = kQuarterAt255;
    expectSounds(tune.sounds,
                 {tone(kC2, q, q), tone(kD2, q, q), tone(kE2, q, q), tone(kF2, q, q), tone(kG2, q, q),
                  tone(kA2, q, q), tone(kB2, q, q), tone(kC3, q, q), rest(kHalfAt255), tone(kC3, q, q)});
    // O3 outlasts the string, and the next test starts from this octave, legato and tempo.
    EXPECT_EQ(tune.settings.octave, 3);
    EXPECT_EQ(tune.settings.articulation, Articulation::Legato);
}

// T180 and O1 replace the tempo and octave left by the scale, but nothing resets the articulation,
// so each note sounds for its full length.
TEST(GameTunes, TwoWholeNotesInOctaveOneKeepTheLegato) {
    MusicSettings after;
    after.background = true;
    after.articulation = Articulation::Legato;
    after.octave = 3;
    after.tempo = 255;
    ParsedTune tune = parseMusic("T180O1 A1G1", after);
    // A whole note at T180 lasts 240/180 s; octave 1's A is 220 Hz, its G two semitones lower.
    const double whole = 240.0 / 180.0;
    expectSounds(tune.sounds, {tone(220.00, whole, whole), tone(196.00, whole, whole)});
}

TEST(GameTunes, RisingScaleInOctaveFour) {
    ParsedTune tune = parseMusic("T255 CDEFGAB O5 C P2 C O4", MusicSettings{});
    const double q = kQuarterAt255;
    const double s = q * 7 / 8;
    expectSounds(tune.sounds,
                 {tone(kC4, s, q), tone(kD4, s, q), tone(kE4, s, q), tone(kF4, s, q), tone(kG4, s, q),
                  tone(kA4, s, q), tone(kB4, s, q), tone(kC5, s, q), rest(kHalfAt255), tone(kC5, s, q)});
    // The closing O4 undoes O5. The string names no octave at its start, so a second playing with
    // the carried settings would otherwise begin in octave 5.
    EXPECT_EQ(tune.settings.octave, 4);
}

// The seven notes fall within octave 4; only O5 lifts the closing C, so it lies an octave above
// the C just before it.
TEST(GameTunes, FallingScaleInOctaveFour) {
    ParsedTune tune = parseMusic("T255 BAGFEDC O5 C P2 C O4", MusicSettings{});
    const double q = kQuarterAt255;
    const double s = q * 7 / 8;
    expectSounds(tune.sounds,
                 {tone(kB4, s, q), tone(kA4, s, q), tone(kG4, s, q), tone(kF4, s, q), tone(kE4, s, q),
                  tone(kD4, s, q), tone(kC4, s, q), tone(kC5, s, q), rest(kHalfAt255), tone(kC5, s, q)});
    EXPECT_EQ(tune.settings.octave, 4);
}

} // namespace
} // namespace quillabee
