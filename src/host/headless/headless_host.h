#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "host/headless/dump_writer.h"
#include "host/headless/sound_log.h"
#include "host/virtual/key_feed.h"
#include "host/virtual/key_script.h"
#include "host/virtual/virtual_host.h"

namespace quillabee::host {

// A host without window or speaker: a virtual clock that moves only when the program
// waits, keys typed ahead from a script, and optionally a dump at every hold point and a
// log of every sound.
class HeadlessHost : public VirtualHost {
public:
    struct Options {
        std::vector<ScriptedKey> keys;
        KeyFeed::Source keySource; // when set, the keys come from here, after `keys`
        double startOfDaySeconds = VirtualClock::kNoonSeconds;
        std::unique_ptr<DumpWriter> dumps;   // none: no dumps
        std::ostream* soundLog = nullptr;    // none: no sound log
        GrowingFile* soundLogFile = nullptr; // the sound log's file, which may fail to take a line
        std::ostream* errors = nullptr;      // where "out of keys" and failures are told
        // How long a text takes to say, none when it could not be synthesised; not set: no speech.
        std::function<std::optional<double>(std::string_view)> speechSeconds;
    };

    explicit HeadlessHost(Options options);

    void pumpEvents(KeyQueue& keys) override;
    // Moves the clock; waiting for a key when the script has none left ends the program (exit 3).
    void idleUntil(double seconds) override;
    void queueSound(const Sound& sound) override;
    double queueSpeech(std::string_view text, double startSeconds) override;
    bool speaking() override { return clock.now < speechEndSeconds_; }
    void hold(std::string_view what, const Frame& frame) override;
    // Puts the run's dumps on the disk, once, as the run ends; false, having told why, when
    // that failed.
    bool syncDumps();

private:
    void outOfKeys() override;
    void tell(std::string_view message);
    // A stop signal ends the program at its next wait, without dumps after it.
    void stopIfSignalled();
    // A sound log that failed ends the program (exit 1) at that line, with the reason.
    [[noreturn]] void soundLogFailed(const FileError& error);

    Options options_;
    SoundLog soundLog_;
    bool stopped_ = false;
    double speechEndSeconds_ = 0;
};

} // namespace quillabee::host
