#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quillabee::results {

// A text's number in a TextPool.
using TextId = std::uint32_t;

// Texts kept once each, by number: a word asked a thousand times is held once, and rows
// compare their texts by number.
class TextPool {
public:
    // The number of `text`, which is kept when it is new.
    TextId idOf(std::string_view text) {
        if (const auto found = ids_.find(text); found != ids_.end()) {
            return found->second;
        }
        const auto id = static_cast<TextId>(texts_.size());
        ids_.emplace(texts_.emplace_back(text), id);
        return id;
    }
    std::string_view text(TextId id) const { return texts_[id]; }
    // One more than the highest number given so far.
    std::size_t size() const { return texts_.size(); }
    void clear() {
        ids_.clear();
        texts_.clear();
    }

private:
    std::deque<std::string> texts_; // a deque, whose strings stay where they are for the views
    std::unordered_map<std::string_view, TextId> ids_;
};

} // namespace quillabee::results
