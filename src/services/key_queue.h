#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace quillabee {

// One key press: a character, or character 0 and a PC scan code for keys without one.
struct Key {
    std::uint8_t character = 0;
    std::uint8_t scanCode = 0;

    bool operator==(const Key&) const = default;
};

namespace scan {
inline constexpr std::uint8_t kF5 = 63; // says the word again at an answer prompt
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
} // namespace scan

namespace ascii {
inline constexpr std::uint8_t kCtrlC = 3;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEscape = 27;
} // namespace ascii

// Keys typed and not yet read, in the order they were typed, plus the break key,
// which is not a key to read but a request to stop the program.
class KeyQueue {
public:
    void push(Key key) { keys_.push_back(key); }
    std::optional<Key> pop();
    bool empty() const { return keys_.empty(); }
    std::size_t size() const { return keys_.size(); }

    void requestBreak() { breakRequested_ = true; }
    // True once after each break request.
    bool takeBreakRequest();

private:
    std::deque<Key> keys_;
    bool breakRequested_ = false;
};

} // namespace quillabee
