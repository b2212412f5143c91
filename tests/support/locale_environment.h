/*
 * Overrides the process's locale variables for the length of a scope, saving the old values in the
 * constructor and restoring them in the destructor. The environment is shared by the whole
 * process, so nested objects must end in reverse order.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace quillabee::testing {

// Sets the locale variables for one test and puts them back after it.
class LocaleEnvironment {
public:
    LocaleEnvironment(const char* all, const char* messages, const char* lang) {
        for (const char* name : kNames) {
            const char* old = std::getenv(name);
            // Copied, since setenv may invalidate getenv's pointer; nullopt keeps "unset" apart
            // from "set but empty".
            saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
        }
        set("LC_ALL", all), set("LC_MESSAGES", messages), set("LANG", lang);
    }
    ~LocaleEnvironment() {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        }
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    static void set(const char* name, const char* value) {
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    }
    // Entry i belongs to kNames[i].
    std::vector<std::optional<std::string>> saved_;
};

} // namespace quillabee::testing
