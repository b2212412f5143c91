/*
 * Turns a word list and settings into an option text, writes that into the game's page and wraps
 * the page as its kind requires. Options travel as parts joined by '&', with free text
 * percent-encoded so that it cannot contain a separator. The package function runs the later steps
 * in order: add the platform's options, fill in the page, then zip it, with a manifest for SCORM.
 */
#include "package/package.h"

#include <optional>
#include <stdexcept>

#include "package/hidden_words.h"
#include "package/manifest.h"
#include "package/scorm_report.h"
#include "package/zip_writer.h"

namespace quillabee::package {

namespace {

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// Searched for byte for byte, so the built page must hold this tag exactly, with the same
// attribute order and quotes.
constexpr std::string_view kOptionsOpen = "<script type=\"text/plain\" id=\"quillabee-options\">";
constexpr std::string_view kScriptClose = "</script>";
constexpr const char* kPageName = "index.html";

} // namespace

// Works on bytes, not characters: a letter of two UTF-8 bytes such as C3 A9 becomes "%C3%A9".
std::string percentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            std::string_view("-_.!~*'()").find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4U];
            out += kHex[byte & 0xFU];
        }
    }
    return out;
}

std::optional<std::string> percentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '%') {
            out += text[k];
            continue;
        }
        // The bounds are tested before each digit is read, so a text ending in "%" or "%4" gives
        // none. "%41" gives 4 * 16 + 1 = 65, the letter A.
        const std::optional<int> high = k + 1 < text.size() ? hexDigit(text[k + 1]) : std::nullopt;
        const std::optional<int> low = k + 2 < text.size() ? hexDigit(text[k + 2]) : std::nullopt;
        if (!high || !low) {
            return std::nullopt;
        }
        out += static_cast<char>(*high * 16 + *low);
        // Skips the two digits; the loop's own step passes the '%'. A '+' is left as a plus, not
        // turned into a space.
        k += 2;
    }
    return out;
}

// Each part before the words brings its own '&', so "words=" can follow directly. The rate is
// written only with speech: language "de" and rate 80 give "speak=de&rate=80&words=...".
std::string listOptions(std::string_view listText, bool speak, std::string_view language, int rate,
                        bool results) {
    std::string options;
    if (speak) {
        options += language.empty() ? "speak&" : "speak=" + percentEncoded(language) + "&";
        if (rate != 100) {
            options += "rate=" + std::to_string(rate) + "&";
        }
    }
    if (results) {
        options += "results&";
    }
    return options + "words=" + percentEncoded(listText);
}

std::string packageOptions(std::string_view options, PackageKind kind, std::string_view listName,
                           int passMark) {
    std::string out(options);
    if (kind == PackageKind::PupilPage) {
        return out;
    }
    // Puts '&' before a part unless it is the first, so empty options do not start with a
    // separator.
    const auto add = [&out](const std::string& part) { out += (out.empty() ? "" : "&") + part; };
    if (!listName.empty()) {
        add("list=" + percentEncoded(listName));
    }
    add(kind == PackageKind::Scorm1_2    ? "scorm=1.2"
        : kind == PackageKind::Scorm2004 ? "scorm=2004"
                                         : "kolibri");
    if (passMark != kDefaultPassMark) {
        add("pass=" + std::to_string(passMark));
    }
    return out;
}

std::string pupilPage(std::string_view page, std::string_view options) {
    const std::size_t open = page.find(kOptionsOpen);
    // A missing opening tag carries npos through to `close`, so the one test below covers both
    // tags. The search for the closing tag starts after the opening one, which passes over scripts
    // that end earlier in the page.
    const std::size_t from = open == std::string_view::npos ? open : open + kOptionsOpen.size();
    const std::size_t close = open == std::string_view::npos ? open : page.find(kScriptClose, from);
    if (close == std::string_view::npos) {
        throw std::invalid_argument("not Quillabee's page: it has no place for the options");
    }
    // Percent-encoding turns '<' into %3C, so a bare one means raw text, which could close the
    // script element early.
    if (options.find('<') != std::string_view::npos) {
        throw std::invalid_argument("the options are not percent-encoded");
    }
    std::string out;
    out.reserve(page.size() + options.size());
    out.append(page.substr(0, from));
    out.append(withWordsHidden(options));
    // Resumes at the closing tag, so whatever the element held before is replaced, not added to.
    out.append(page.substr(close));
    return out;
}

std::string packageFile(PackageKind kind, std::string_view page, std::string_view options,
                        std::string_view listName, int passMark) {
    std::string pupil = pupilPage(page, packageOptions(options, kind, listName, passMark));
    switch (kind) {
    case PackageKind::PupilPage:
        return pupil;
    case PackageKind::Kolibri:
        return zipArchive({{kPageName, std::move(pupil)}});
    case PackageKind::Scorm1_2:
    case PackageKind::Scorm2004:
        break;
    }
    const ScormVersion version = kind == PackageKind::Scorm1_2 ? ScormVersion::V1_2 : ScormVersion::V2004;
    // The manifest's launch file and the zip entry use the same constant, which keeps the address
    // and the stored name equal.
    return zipArchive({{"imsmanifest.xml", imsManifest(version, listName, {kPageName}, passMark)},
                       {kPageName, std::move(pupil)}});
}

} // namespace quillabee::package
