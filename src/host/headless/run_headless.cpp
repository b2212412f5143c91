#include "host/headless/run_headless.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>

#include "host/headless/headless_host.h"
#include "platform/bounded_input.h"
#include "platform/stop_signals.h"
#include "text/quoted_input.h"

namespace quillabee::host {

namespace {

// A key script is typed by a person or a test: far below this. An endless input (a device,
// `yes |`) is refused here instead of being followed until memory runs out.
constexpr std::size_t kKeyScriptLimitBytes = 16 * kMegabyte;

// A stream other than the standard input (as tests give), read through its buffer.
class StreamSource : public ByteSource {
public:
    StreamSource(std::istream& in, std::string name) : in_(in), name_(std::move(name)) {}
    std::size_t read(char* buffer, std::size_t size) override {
        in_.read(buffer, static_cast<std::streamsize>(size));
        if (in_.bad()) {
            throw InputError("cannot read " + name_);
        }
        return static_cast<std::size_t>(in_.gcount());
    }

private:
    std::istream& in_;
    std::string name_;
};

// The whole key script. Throws InputError.
std::string readKeyScript(const HeadlessSettings& settings, std::istream& keysIn, const std::string& name) {
    const std::string what = "the key script " + name;
    if (settings.keysFile) {
        const FileDescriptor file = openInputFile(*settings.keysFile, what);
        if (file.get() < 0) {
            throw InputError("cannot read " + what + ": " + std::strerror(errno));
        }
        DescriptorSource source(file.get(), what);
        return readAtMost(source, kKeyScriptLimitBytes, what);
    }
    if (&keysIn == &std::cin) {
        // Nothing has read std::cin yet; its descriptor tells a read error from the end.
        DescriptorSource source(STDIN_FILENO, what);
        return readAtMost(source, kKeyScriptLimitBytes, what);
    }
    StreamSource source(keysIn, what);
    return readAtMost(source, kKeyScriptLimitBytes, what);
}

} // namespace

int runHeadless(const HeadlessSettings& settings, const std::function<int(Host&)>& program,
                std::istream& keysIn, std::ostream& errors) {
    std::string scriptName = settings.keysFile ? quotedName(*settings.keysFile) : "standard input";
    // Held by the key source; it stays in memory as read, and is typed as the game needs it.
    auto script = std::make_shared<std::string>();
    try {
        *script = readKeyScript(settings, keysIn, scriptName);
    } catch (const InputError& error) {
        errors << "quillabee: " << error.what() << '\n';
        return 2;
    } catch (const HostExit& exit) {
        errors << "quillabee: stopped by " << signalName(stopSignal()) << '\n';
        return exit.exitCode();
    }

    HeadlessHost::Options options;
    options.startOfDaySeconds = settings.startOfDaySeconds;
    options.errors = &errors;
    options.speechSeconds = settings.speechSeconds;
    try {
        // Read through once first, so that a bad line is refused before the game starts.
        KeyScriptReader check(*script);
        while (check.next()) {
        }
        options.keySource = [script, reader = std::make_shared<KeyScriptReader>(*script)] {
            return reader->next();
        };
    } catch (const KeyScriptError& error) {
        errors << "quillabee: " << scriptName << ':' << error.line() << ": " << error.what() << '\n';
        return 2;
    }

    std::unique_ptr<GrowingFile> soundLog;
    try {
        if (settings.dumpDirectory) {
            options.dumps = std::make_unique<DumpWriter>(*settings.dumpDirectory);
        }
    } catch (const FileError& error) {
        errors << "quillabee: " << error.what() << '\n';
        return 1;
    }
    try {
        if (settings.soundLogFile) {
            soundLog = std::make_unique<GrowingFile>(*settings.soundLogFile, StandardOutput::Offered);
            options.soundLogFile = soundLog.get();
        }
    } catch (const FileError& error) {
        errors << "quillabee: the sound log: " << error.what() << '\n';
        return 1;
    }

    int exitCode = 0;
    {
        HeadlessHost host(std::move(options));
        try {
            exitCode = program(host);
        } catch (const HostExit& exit) {
            // A dump or a line of the sound log that failed; the host has told why.
            exitCode = exit.exitCode();
        }
        if (!host.syncDumps() && exitCode == 0) {
            exitCode = 1;
        }
    }
    return exitCode;
}

} // namespace quillabee::host
