/*
 * Folds a name, byte by byte over its UTF-8 text, into a key under which spellings that differ
 * only in capitals or outer blanks are equal.
 */
#include "results/pupil_name.h"

#include "text/text_lines.h"

namespace quillabee::results {

std::string_view withoutBlanks(std::string_view name) {
    return quillabee::withoutBlanks(name);
}

std::string pupilKey(std::string_view name) {
    std::string folded(withoutBlanks(name));
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto byte = static_cast<unsigned char>(folded[i]);
        if (byte >= 'A' && byte <= 'Z') {
            folded[i] = static_cast<char>(byte + ('a' - 'A'));
        } else if (byte == 0xC3 && i + 1 < folded.size()) {
            // U+00C0 to U+00DE, but the multiplication sign, are two bytes: C3 80 to C3 9E.
            const auto next = static_cast<unsigned char>(folded[i + 1]);
            // É, C3 89, becomes C3 A9, é. The upper limit leaves out C3 9F, ß, which is already a
            // small letter.
            if (next >= 0x80 && next <= 0x9E && next != 0x97) {
                folded[i + 1] = static_cast<char>(next + 0x20);
            }
            ++i;
        }
    }
    return folded;
}

} // namespace quillabee::results
