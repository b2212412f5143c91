/*
 * Stores attributes row by row, one byte each, so that whole rows can be copied through the row
 * pointers. Coordinates start at 0 and are not checked; callers must stay within width and height.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace quillabee {

// A rectangle of attributes taken from the screen by grabBlock, put back by putBlock.
class Block {
public:
    Block() = default;
    Block(int width, int height) : width_(width), height_(height), attributes_(size(width, height), 0) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return attributes_.empty(); }

    std::uint8_t at(int x, int y) const { return attributes_[index(x, y)]; }
    void set(int x, int y, std::uint8_t attribute) { attributes_[index(x, y)] = attribute; }
    const std::uint8_t* row(int y) const { return attributes_.data() + index(0, y); }
    std::uint8_t* row(int y) { return attributes_.data() + index(0, y); }

private:
    static std::size_t size(int width, int height) {
        // A zero or negative side gives no storage, rather than a huge size after the unsigned
        // cast.
        return width > 0 && height > 0 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) : 0;
    }
    std::size_t index(int x, int y) const {
        // In a block 6 wide, (2, 3) is at 3 * 6 + 2 = 20.
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> attributes_;
};

} // namespace quillabee
