#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace quillabee::host {

inline constexpr std::size_t kMegabyte = 1024 * 1024;

// Input that could not be read whole: a read error, or more than its limit. The message
// names the input and, for a read error, the system's reason.
class InputError : public std::runtime_error {
public:
    explicit InputError(const std::string& what, int line = 0) : std::runtime_error(what), line_(line) {}
    int line() const { return line_; } // the line it concerns, 0 for the whole input

private:
    int line_;
};

// Where bytes come from: a file descriptor, or a text in memory for tests and fuzzing.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Fills up to `size` bytes; 0 at the end. Throws InputError on a read error.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
    // The size of the whole input when it is known in advance (a regular file).
    virtual std::optional<std::size_t> sizeHint() const { return std::nullopt; }
};

// An open file descriptor, closed when this goes; -1 when the file could not be opened.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return descriptor_; }
    // Hands the descriptor over: this no longer closes it.
    int release() { return std::exchange(descriptor_, -1); }

private:
    int descriptor_;
};

// Opens `path` to read as an input. A named pipe (FIFO) or a socket is refused, without waiting
// for a writer as opening one would: nothing tells when its input would end, and a typed path
// to one is a mistake. Standard input stays for what is piped in. Returns a descriptor of -1,
// errno set, when the file cannot be opened; throws InputError ("`name` is a named pipe, not a
// file") for a pipe.
FileDescriptor openInputFile(const std::string& path, const std::string& name);

// Reads an open descriptor, which it does not close. `name` is what messages call it, such
// as "the key script keys.txt". A read interrupted by a stop signal ends the program (HostExit).
class DescriptorSource : public ByteSource {
public:
    DescriptorSource(int descriptor, std::string name) : descriptor_(descriptor), name_(std::move(name)) {}
    std::size_t read(char* buffer, std::size_t size) override;
    std::optional<std::size_t> sizeHint() const override;

private:
    int descriptor_;
    std::string name_;
};

// Hands out a text in pieces of at most `pieceBytes`, as a pipe might.
class TextSource : public ByteSource {
public:
    explicit TextSource(std::string_view text, std::size_t pieceBytes = 65536)
        : text_(text), pieceBytes_(pieceBytes) {}
    std::size_t read(char* buffer, std::size_t size) override;

private:
    std::string_view text_;
    std::size_t pieceBytes_;
};

// The whole input, refused with InputError once it passes `limitBytes`: an endless input is
// never followed further than that. `name` goes into the message.
std::string readAtMost(ByteSource& source, std::size_t limitBytes, const std::string& name);

// An input line by line, read in pieces, its lines ending as takeLine() (text_lines.h) ends
// them. A line longer than `lineLimitBytes`, or an input longer than `totalLimitBytes`, is
// refused with InputError.
class LineReader {
public:
    LineReader(ByteSource& source, std::string name, std::size_t lineLimitBytes, std::size_t totalLimitBytes);

    // The next line without its ending, valid until the next call; none at the end.
    std::optional<std::string_view> next();
    int lineNumber() const { return lineNumber_; } // of the line last given

private:
    bool fill();

    ByteSource& source_;
    std::string name_;
    std::size_t lineLimitBytes_;
    std::size_t totalLimitBytes_;
    std::string buffer_;
    std::size_t start_ = 0;
    std::size_t totalBytes_ = 0;
    bool ended_ = false;
    bool skipLineFeed_ = false; // the last line ended with a carriage return
    int lineNumber_ = 0;
};

// "16 MB", "64 KB": a limit as messages state it.
std::string sizeText(std::size_t bytes);

} // namespace quillabee::host
