#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>

namespace quillabee::host {

// The steps of the file writers where a test may make the system fail, as a database's crash
// tests do: a full disk at a write, a failing disk at the flush, a rename refused, a file
// system that offers no locks.
enum class WriteStep { Write, Sync, Rename, Lock };

// What a step meets: the errno value it fails with (0: it goes to the system as usual) and,
// for a write, how many of its bytes reach the file before it fails.
struct WriteFault {
    int error = 0;
    std::size_t bytesWritten = 0;
};

// For tests only: asked before each step of every file writer of this process. Only a test
// sets it (nothing reads it from outside the program); empty, every step goes to the system.
struct AtomicFileFaults {
    std::function<WriteFault(WriteStep step, const std::filesystem::path& file)> before;
};

// Sets the faults every writer meets from now on ({}: none); gives back those it replaced.
AtomicFileFaults setAtomicFileFaults(AtomicFileFaults faults);
// The fault `step` on `file` meets: none unless a test set one.
WriteFault faultAt(WriteStep step, const std::filesystem::path& file);

} // namespace quillabee::host
