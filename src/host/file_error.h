#pragma once

#include <stdexcept>

namespace quillabee::host {

// A file that could not be written; the message names it.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace quillabee::host
