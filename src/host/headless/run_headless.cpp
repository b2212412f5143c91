#include "host/headless/run_headless.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "host/headless/headless_host.h"

namespace quillabee::host {

namespace {

std::optional<std::string> readAll(std::istream& in) {
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return content.str();
}

} // namespace

int runHeadless(const HeadlessSettings& settings, const std::function<int(Host&)>& program,
                std::istream& keysIn, std::ostream& errors) {
    std::optional<std::string> script;
    std::string scriptName = settings.keysFile.value_or("standard input");
    if (settings.keysFile) {
        std::ifstream file(*settings.keysFile, std::ios::binary);
        std::error_code ignored;
        if (file && !std::filesystem::is_directory(*settings.keysFile, ignored)) {
            script = readAll(file);
        }
    } else {
        script = readAll(keysIn);
    }
    if (!script) {
        errors << "quillabee: cannot read the key script " << scriptName << '\n';
        return 2;
    }

    HeadlessHost::Options options;
    options.startOfDaySeconds = settings.startOfDaySeconds;
    options.errors = &errors;
    options.speechSeconds = settings.speechSeconds;
    try {
        options.keys = parseKeyScript(*script);
    } catch (const KeyScriptError& error) {
        errors << "quillabee: " << scriptName << ':' << error.line() << ": " << error.what() << '\n';
        return 2;
    }

    std::ofstream soundLog;
    try {
        if (settings.dumpDirectory) {
            options.dumps = std::make_unique<DumpWriter>(*settings.dumpDirectory);
        }
    } catch (const FileError& error) {
        errors << "quillabee: " << error.what() << '\n';
        return 1;
    }
    if (settings.soundLogFile) {
        soundLog.open(*settings.soundLogFile, std::ios::binary);
        if (!soundLog) {
            errors << "quillabee: cannot write the sound log " << *settings.soundLogFile << '\n';
            return 1;
        }
        options.soundLog = &soundLog;
    }

    int exitCode = 0;
    {
        HeadlessHost host(std::move(options));
        try {
            exitCode = program(host);
        } catch (const HostExit& exit) {
            // A dump that failed at the very end; the host has told why.
            exitCode = exit.exitCode();
        }
    }
    if (settings.soundLogFile) {
        soundLog.close();
        if (!soundLog) {
            errors << "quillabee: cannot write the sound log " << *settings.soundLogFile << '\n';
            return exitCode != 0 ? exitCode : 1;
        }
    }
    return exitCode;
}

} // namespace quillabee::host
