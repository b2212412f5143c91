#pragma once

#include <cstdint>
#include <string>

namespace quillabee {

// Texts are byte strings in code page 437, compared byte by byte.
using Text = std::string;

enum class ScreenMode { Mode320, Mode640, Mode640Mono };

enum class PrintEnding { Newline, Stay, NextZone };

enum class PutAction { Xor, Copy };

// A colour argument of -1 means the current foreground attribute.
inline constexpr int kForeground = -1;

const char* screenModeName(ScreenMode mode);

} // namespace quillabee
