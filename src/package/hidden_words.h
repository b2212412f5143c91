#pragma once

#include <string>
#include <string_view>

namespace quillabee::package {

// An option text with its words out of plain sight, as a pupil's copy is written: the part
// "words=..." becomes "hidden-words=" and the words' UTF-8 mixed with a fixed key, in base64,
// which the page reads back (page.js). This keeps honest pupils honest; it is not a lock.
std::string withWordsHidden(std::string_view options);

} // namespace quillabee::package
