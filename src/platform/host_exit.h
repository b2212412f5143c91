#pragma once

#include <stdexcept>
#include <string>

namespace quillabee {

// Thrown by a host to end the program at once (its window was closed, its key script ran out).
class HostExit : public std::runtime_error {
public:
    explicit HostExit(int exitCode, const std::string& why = "host exit")
        : std::runtime_error(why), exitCode_(exitCode) {}
    int exitCode() const { return exitCode_; }

private:
    int exitCode_;
};

} // namespace quillabee
