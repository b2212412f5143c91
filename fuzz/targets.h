#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillabee::fuzz {

using Bytes = std::span<const std::uint8_t>;

// A broken promise found while replaying an input: the message says which.
class Violation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

inline void expect(bool holds, const std::string& what) {
    if (!holds) {
        throw Violation(what);
    }
}

// Each target takes any bytes, drives one part of the program with them, and throws
// Violation (or lets any other unexpected exception out) when something is wrong. The
// libFuzzer programs and the regression test that replays kept cases call the same functions.
void fuzzLineInput(Bytes data);   // any keys into readLine and readInteger
void fuzzMusic(Bytes data);       // any music string from any settings a tune can leave
void fuzzKeyScript(Bytes data);   // any bytes as a key script of the headless host
void fuzzDisplay(Bytes data);     // any sequence of display calls with any arguments
void fuzzGame(Bytes data);        // any keys into the whole game
void fuzzLineReader(Bytes data);  // any input, in any pieces, read line by line to a limit
void fuzzDisplayList(Bytes data); // any bytes as a display list, read and played line by line
void fuzzResults(Bytes data);     // any bytes as a results file, read, written again and reported
void fuzzDueWords(Bytes data);    // any results rows and list: the ten words due and each word's box

struct Target {
    std::string_view name; // also the directory of its kept cases
    void (*run)(Bytes);
};

inline constexpr Target kTargets[] = {
    {"line_input", fuzzLineInput},     {"music", fuzzMusic},     {"key_script", fuzzKeyScript},
    {"display", fuzzDisplay},          {"game", fuzzGame},       {"line_reader", fuzzLineReader},
    {"display_list", fuzzDisplayList}, {"results", fuzzResults}, {"due_words", fuzzDueWords},
};

// Reads values off the front of the input; past its end every value is zero.
class ByteReader {
public:
    explicit ByteReader(Bytes data) : data_(data) {}

    bool empty() const { return at_ >= data_.size(); }
    std::uint8_t byte() { return empty() ? 0 : data_[at_++]; }
    std::uint16_t word() { return static_cast<std::uint16_t>(byte() | byte() << 8); }
    std::uint32_t dword() {
        return static_cast<std::uint32_t>(word()) | static_cast<std::uint32_t>(word()) << 16;
    }
    // The rest of the input, or at most `limit` bytes of it.
    std::string_view bytes(std::size_t limit) {
        const std::size_t count = std::min(limit, data_.size() - std::min(at_, data_.size()));
        std::string_view taken(reinterpret_cast<const char*>(data_.data()) + at_, count);
        at_ += count;
        return taken;
    }

private:
    Bytes data_;
    std::size_t at_ = 0;
};

} // namespace quillabee::fuzz
