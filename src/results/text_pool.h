#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace quillabee::results {

// A text's number in a TextPool.
using TextId = std::uint32_t;

// Texts kept once each, by number: a word asked a thousand times is held once, and rows
// compare their texts by number. The numbers are found through an open hash table of
// numbers alone, a few bytes a text.
class TextPool {
public:
    // The number of `text`, which is kept when it is new.
    TextId idOf(std::string_view text);
    std::string_view text(TextId id) const { return texts_[id]; }
    // One more than the highest number given so far.
    std::size_t size() const { return texts_.size(); }
    void clear();

private:
    static constexpr TextId kEmpty = ~TextId{0};

    // Where `text` stands in slots_, or the empty slot where it would go.
    std::size_t slotOf(std::string_view text) const;
    void grow();

    std::deque<std::string> texts_; // a deque, whose strings stay where they are for the views
    std::vector<TextId> slots_;     // kEmpty or a number; never more than half full
};

} // namespace quillabee::results
