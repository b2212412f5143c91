/*
 * Scripts a program's keyboard and logs what it shows, plays and says, so that a test can check
 * the logs afterwards. Typed keys and breaks go into one key feed, which keeps their order. Output
 * calls append to the logs or bump counters, and holds and speech are stamped from the shared
 * virtual clock.
 */
#include "support/test_host.h"

#include <algorithm>

namespace quillabee::testing {

void TestHost::typeText(std::string_view text) {
    for (char c : text) {
        auto byte = static_cast<std::uint8_t>(c);
        typeKey(Key{byte == '\n' ? std::uint8_t{13} : byte, 0});
    }
}

void TestHost::typeKey(Key key) {
    keyFeed().add(host::ScriptedKey{key, false});
}

void TestHost::typeBreak() {
    keyFeed().add(host::ScriptedKey{Key{}, true});
}

void TestHost::present(const Frame& frame) {
    ++presentCount;
    lastFrame.assign(frame);
}

void TestHost::queueSound(const Sound& sound) {
    sounds.push_back(sound);
}

double TestHost::queueSpeech(std::string_view text, double startSeconds) {
    // The two sizes place this speech among the sounds and holds already logged.
    spoken.push_back(SpeechRecord{std::string(text), clock.now, startSeconds, sounds.size(), holds.size()});
    return speechSecondsPerByte * static_cast<double>(text.size());
}

void TestHost::setRepeatKeyWanted(bool wanted) {
    // Compare before assigning: from false, the calls true, true, false count 2 changes.
    repeatKeyChanges += wanted != repeatKeyWanted ? 1 : 0;
    repeatKeyWanted = wanted;
}

void TestHost::silence() {
    ++silenceCount;
}

void TestHost::hold(std::string_view what, const Frame& frame) {
    HoldRecord record;
    record.what = std::string(what);
    record.seconds = clock.now;
    // A record keeps the pixels only when asked to, so that long games stay small in memory.
    Frame kept = frame;
    if (!keepPictures) {
        kept.pixels = {};
    }
    record.frame.assign(kept);
    for (int r = 0; r < frame.rows; ++r) {
        std::string row;
        for (int c = 0; c < frame.columns; ++c) {
            // Cells lie row by row: with 40 columns, r = 2 and c = 5 give index 85.
            std::uint8_t byte = frame.text[static_cast<std::size_t>(r * frame.columns + c)];
            row.push_back(byte == 0 ? ' ' : static_cast<char>(byte));
        }
        record.rows.push_back(std::move(row));
    }
    holds.push_back(std::move(record));
    // Takes `frame`, not `kept`, so the pixels dropped from the record are still passed here.
    lastFrame.assign(frame);
}

} // namespace quillabee::testing
