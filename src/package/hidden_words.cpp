/*
 * Rewrites an option text part by part, split at '&'. A "words=" part is percent-decoded, mixed
 * with the key by exclusive or and written in base64; the other parts are copied unchanged and in
 * order. Base64 has no '&' or '<', so the result still splits at the same places and can stand
 * inside the page's element.
 */
#include "package/hidden_words.h"

#include <cstdint>
#include <optional>

#include "package/package.h"

namespace quillabee::package {

namespace {

// The page's key (page.js, hiddenWordsKey).
constexpr std::string_view kKey = "Quillabee keeps the words out of plain sight.";

// Each three bytes give four digits, and a short last group is filled with '=': "Hi" is 0x486900
// as a group and becomes "SGk=".
std::string base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t k = 0; k < bytes.size(); k += 3) {
        const std::size_t left = bytes.size() - k;
        std::uint32_t group = static_cast<unsigned char>(bytes[k]) << 16U;
        if (left > 1) {
            group |= static_cast<unsigned char>(bytes[k + 1]) << 8U;
        }
        if (left > 2) {
            group |= static_cast<unsigned char>(bytes[k + 2]);
        }
        out += kDigits[(group >> 18U) & 63U];
        out += kDigits[(group >> 12U) & 63U];
        out += left > 1 ? kDigits[(group >> 6U) & 63U] : '=';
        out += left > 2 ? kDigits[group & 63U] : '=';
    }
    return out;
}

} // namespace

std::string withWordsHidden(std::string_view options) {
    std::string out;
    std::size_t from = 0;
    while (from <= options.size()) {
        std::size_t end = options.find('&', from);
        if (end == std::string_view::npos) {
            end = options.size();
        }
        const std::string_view part = options.substr(from, end - from);
        // Stays empty for other parts and for words with a broken '%' sequence, which are then
        // copied as they stand.
        std::optional<std::string> words;
        if (part.starts_with("words=")) {
            words = percentDecoded(part.substr(6));
        }
        if (words) {
            for (std::size_t k = 0; k < words->size(); ++k) {
                (*words)[k] = static_cast<char>((*words)[k] ^ kKey[k % kKey.size()]);
            }
            out += "hidden-words=" + base64(*words);
        } else {
            out += part;
        }
        // The loop ends here, after the last part; an empty text gives an empty result.
        if (end == options.size()) {
            break;
        }
        out += '&';
        from = end + 1;
    }
    return out;
}

} // namespace quillabee::package
