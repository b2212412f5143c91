#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace quillabee::host {

// A file that could not be written; the message names it, and the reason, when the system
// gave one, says why ("No such file or directory").
class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& message, std::string reason = {})
        : std::runtime_error(message), reason_(std::move(reason)) {}
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

} // namespace quillabee::host
