#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "host/frames/frame_copy.h"
#include "host/virtual/virtual_host.h"

namespace quillabee::testing {

// A host for tests: a virtual clock that moves only when the program sleeps, keys typed
// ahead by the test, and a record of every hold point and sound.
class TestHost : public host::VirtualHost {
public:
    struct HoldRecord {
        std::string what;
        double seconds = 0;            // nowSeconds() at the hold
        host::FrameCopy frame;         // its pixels kept only when keepPictures is set
        std::vector<std::string> rows; // 25 rows of the text layer, blank cells as spaces

        // Row 1..25 of the text layer.
        const std::string& row(int r) const { return rows.at(static_cast<std::size_t>(r - 1)); }
    };

    // Types every byte of `text` as a character key; a line feed is Enter.
    void typeText(std::string_view text);
    void typeKey(Key key);
    // The break key, taking effect once every key typed before it has been read.
    void typeBreak();

    // A text said aloud: when it was asked for, when it starts, and how many sounds and holds
    // came before it.
    struct SpeechRecord {
        std::string text;
        double seconds = 0;
        double startSeconds = 0;
        std::size_t soundsBefore = 0;
        std::size_t holdsBefore = 0;
    };

    std::vector<HoldRecord> holds;
    std::vector<SpeechRecord> spoken;
    bool repeatKeyWanted = false;
    int repeatKeyChanges = 0;
    std::vector<Sound> sounds;
    int presentCount = 0;
    int silenceCount = 0;
    bool keepPictures = false;
    double speechSecondsPerByte = 0; // how long the host says a text takes; 0: it cannot tell
    host::FrameCopy lastFrame;       // the frame last presented or held

    void present(const Frame& frame) override;
    void queueSound(const Sound& sound) override;
    void silence() override;
    double queueSpeech(std::string_view text, double startSeconds) override;
    void setRepeatKeyWanted(bool wanted) override;
    void hold(std::string_view what, const Frame& frame) override;
};

} // namespace quillabee::testing
