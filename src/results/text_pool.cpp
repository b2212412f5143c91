/*
 * Gives equal texts one number through hashing with linear probing; numbers run from 0 in order of
 * arrival.
 */
#include "results/text_pool.h"

#include <functional>

namespace quillabee::results {

std::size_t TextPool::slotOf(std::string_view text) const {
    // The mask needs a size that is a power of two, and the probing ends only because some slot is
    // empty.
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = std::hash<std::string_view>{}(text)&mask;
    while (slots_[slot] != kEmpty && texts_[slots_[slot]] != text) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void TextPool::grow() {
    std::vector<TextId> old = std::move(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, kEmpty);
    // The mask has changed, so each number is placed anew; the numbers themselves stay.
    for (const TextId id : old) {
        if (id != kEmpty) {
            slots_[slotOf(texts_[id])] = id;
        }
    }
}

TextId TextPool::idOf(std::string_view text) {
    // Done before the search, as slotOf() needs a table: with 1024 slots, 512 texts held bring the
    // doubling.
    if ((texts_.size() + 1) * 2 > slots_.size()) {
        grow();
    }
    const std::size_t slot = slotOf(text);
    if (slots_[slot] == kEmpty) {
        slots_[slot] = static_cast<TextId>(texts_.size());
        texts_.emplace_back(text);
    }
    return slots_[slot];
}

void TextPool::clear() {
    texts_.clear();
    texts_.shrink_to_fit();
    slots_.clear();
    slots_.shrink_to_fit();
}

} // namespace quillabee::results
