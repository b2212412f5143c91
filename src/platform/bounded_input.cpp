/*
 * Opens input files and reads them under a byte limit, either whole or line by line. Both readers
 * pull chunks from a ByteSource until a read gives 0, so descriptors and texts in memory take the
 * same path. The limits are checked against the bytes that arrive, not against a size told in
 * advance. An input that fails or runs too long ends in an InputError, and a stop signal that
 * interrupts a read ends in a HostExit.
 */
#include "platform/bounded_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/host_exit.h"
#include "platform/stop_signals.h"
#include "text/text_lines.h"

namespace quillabee::host {

namespace {

constexpr std::size_t kChunkBytes = 65536;

} // namespace

FileDescriptor::~FileDescriptor() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

FileDescriptor openInputFile(const std::string& path, const std::string& name) {
    // O_NONBLOCK: opening a pipe to read would wait for a writer; the flag is dropped once it
    // is known to be a file or a device.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        return FileDescriptor(-1);
    }
    // Owns the descriptor from here on, so that each throw below closes it; release() at the end
    // hands it to the caller's object.
    FileDescriptor file(descriptor);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        const int error = errno;
        throw InputError("cannot read " + name + ": " + std::strerror(error));
    }
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
        throw InputError(name + " is a named pipe, not a file");
    }
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        throw InputError("cannot read " + name + ": " + std::strerror(error));
    }
    return FileDescriptor(file.release());
}

std::size_t DescriptorSource::read(char* buffer, std::size_t size) {
    for (;;) {
        ssize_t got = ::read(descriptor_, buffer, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            throw InputError("cannot read " + name_ + ": " + std::strerror(errno));
        }
        // An interrupted read is tried again unless a stop signal was the cause.
        if (int signal = stopSignal(); signal != 0) {
            throw HostExit(exitStatusOfSignal(signal), "stopped while reading " + name_);
        }
    }
}

std::optional<std::size_t> DescriptorSource::sizeHint() const {
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(status.st_size);
}

std::size_t TextSource::read(char* buffer, std::size_t size) {
    // Once the text is used up the count is 0, which readers take as the end.
    std::size_t count = std::min({size, pieceBytes_, text_.size()});
    std::copy_n(text_.data(), count, buffer);
    text_.remove_prefix(count);
    return count;
}

std::string sizeText(std::size_t bytes) {
    // The largest unit that divides evenly, so nothing is rounded: 1572864 gives "1536 KB", 1536
    // gives "1536 bytes".
    if (bytes % kMegabyte == 0) {
        return std::to_string(bytes / kMegabyte) + " MB";
    }
    if (bytes % 1024 == 0) {
        return std::to_string(bytes / 1024) + " KB";
    }
    return std::to_string(bytes) + " bytes";
}

std::string readAtMost(ByteSource& source, std::size_t limitBytes, const std::string& name) {
    std::string content;
    // A file's size is known: one allocation of the right size instead of doubling.
    if (std::optional<std::size_t> size = source.sizeHint()) {
        // The hint only saves allocations, and is capped so that a huge file reserves no more than
        // the limit; the loop still counts what really comes.
        content.reserve(std::min(*size, limitBytes) + 1);
    }
    char chunk[kChunkBytes];
    for (;;) {
        std::size_t got = source.read(chunk, sizeof chunk);
        if (got == 0) {
            return content;
        }
        // content never exceeds the limit, so the subtraction cannot wrap. With a limit of 100000,
        // a first chunk of 65536 leaves room for 34464 more.
        if (got > limitBytes - content.size()) {
            throw InputError(name + " is longer than " + sizeText(limitBytes) + ", the most it may be");
        }
        content.append(chunk, got);
    }
}

LineReader::LineReader(ByteSource& source, std::string name, std::size_t lineLimitBytes,
                       std::size_t totalLimitBytes)
    : source_(source), name_(std::move(name)), lineLimitBytes_(lineLimitBytes),
      totalLimitBytes_(totalLimitBytes) {}

// Reads another chunk behind what is left; false at the end of the input.
bool LineReader::fill() {
    if (ended_) {
        return false;
    }
    // Drops the lines already given, which moves the buffer and ends the validity of views into
    // it.
    buffer_.erase(0, start_);
    start_ = 0;
    const std::size_t old = buffer_.size();
    buffer_.resize(old + kChunkBytes);
    std::size_t got = source_.read(buffer_.data() + old, kChunkBytes);
    buffer_.resize(old + got);
    if (got == 0) {
        ended_ = true;
        return false;
    }
    totalBytes_ += got;
    // Counts bytes as they are read, so an input over its limit can be refused before the last
    // lines within it are given.
    if (totalBytes_ > totalLimitBytes_) {
        throw InputError(name_ + " is longer than " + sizeText(totalLimitBytes_) + ", the most it may be");
    }
    return true;
}

std::optional<std::string_view> LineReader::next() {
    // The line feed of a CR LF pair is skipped one call late: looking for it at once could need
    // fill(), which would spoil the view being returned.
    if (skipLineFeed_) {
        if (start_ == buffer_.size()) {
            fill();
        }
        if (start_ < buffer_.size() && buffer_[start_] == '\n') {
            ++start_;
        }
        skipLineFeed_ = false;
    }
    std::size_t searched = start_;
    for (;;) {
        std::size_t end = buffer_.find_first_of(kLineEndBytes, searched);
        if (end != std::string::npos) {
            if (end - start_ > lineLimitBytes_) {
                break;
            }
            std::string_view line(buffer_.data() + start_, end - start_);
            skipLineFeed_ = buffer_[end] == '\r';
            start_ = end + 1;
            ++lineNumber_;
            return line;
        }
        // Checked before reading on, so an endless line cannot grow the buffer by more than about
        // a chunk past the limit.
        if (buffer_.size() - start_ > lineLimitBytes_) {
            break;
        }
        // Bytes already searched are not searched again. With start_ 10 and 50 bytes held,
        // searched becomes 50, then 40 after the move: the first new byte.
        searched = buffer_.size();
        const std::size_t offset = start_;
        if (!fill()) {
            // Nothing left means no line, so an ending at the very end adds no empty one;
            // otherwise the rest is a last line without an ending.
            if (start_ == buffer_.size()) {
                return std::nullopt;
            }
            std::string_view line(buffer_.data() + start_, buffer_.size() - start_);
            start_ = buffer_.size();
            ++lineNumber_;
            return line;
        }
        searched -= offset; // fill() moved what was left to the front
    }
    // The refused line was not counted yet, hence the 1 added.
    throw InputError("a line longer than " + sizeText(lineLimitBytes_) + ", the most a line may be",
                     lineNumber_ + 1);
}

} // namespace quillabee::host
