#pragma once

#include <string>

namespace quillabee {

// Why a character cannot stand in a word, in words a parent reads: the character and its name
// for those people often type without knowing ("€, the euro sign, is not a character the game
// can show (U+20AC)"), the character alone for others, and a few words for what cannot be
// shown alone (a control character, a loose accent); the code point in brackets at the end.
std::string cannotShow(char32_t c);

} // namespace quillabee
