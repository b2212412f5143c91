/*
 * Builds the manifest as one string from fixed XML, with the title, the file names and, for SCORM
 * 1.2, the pass mark set in. The entry point at the end escapes the title once and picks the
 * builder for the version; the builders escape the file names themselves. The two texts differ in
 * namespaces, schema version and mastery score, so a change to the shared structure has to be made
 * in both.
 */
#include "package/manifest.h"

namespace quillabee::package {

// Goes through the text once, character by character, so the '&' of an entity it has written is
// not escaped again: "a<b" becomes "a&lt;b". A text that is already escaped would be escaped a
// second time.
std::string xmlEscaped(std::string_view text) {
    std::string out;
    // Room for the plain case only; the string grows when entities are added.
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            // XML 1.0 has no control characters but the tab and the line ends.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') {
                // Bytes from 0x80 up come through here, which keeps UTF-8 letters whole. The test
                // casts to unsigned because a signed char would make those bytes negative and drop
                // them. Other control characters vanish without an error.
                out += c;
            }
        }
    }
    return out;
}

namespace {

// Writes one element per file, indented to sit inside the resource element. The names are escaped
// here, so callers pass them raw.
std::string resourceFiles(const std::vector<std::string>& files) {
    std::string out;
    for (const std::string& file : files) {
        out += "      <file href=\"" + xmlEscaped(file) + "\"/>\n";
    }
    return out;
}

// `title` must be escaped already, while `files` is raw and must not be empty, since its first
// entry becomes the launch address. That entry also appears in the file list.
std::string manifest12(const std::string& title, const std::vector<std::string>& files, int passMark) {
    // The XML declaration has to be the very first thing in the document, so nothing may be put
    // before it. Further down, the item's identifierref must equal the resource's identifier, and
    // the default organization must equal the organization's identifier; change such a pair
    // together.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<manifest identifier=\"quillabee\" version=\"1.0\"\n"
           "          xmlns=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2\"\n"
           "          xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\"\n"
           "          xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
           "          xsi:schemaLocation=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2 "
           "imscp_rootv1p1p2.xsd "
           "http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd "
           "http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd\">\n"
           "  <metadata>\n"
           "    <schema>ADL SCORM</schema>\n"
           "    <schemaversion>1.2</schemaversion>\n"
           "  </metadata>\n"
           "  <organizations default=\"quillabee_organization\">\n"
           "    <organization identifier=\"quillabee_organization\">\n"
           "      <title>" +
           title +
           "</title>\n"
           "      <item identifier=\"quillabee_item\" identifierref=\"quillabee_sco\" isvisible=\"true\">\n"
           "        <title>" +
           title +
           "</title>\n"
           "        <adlcp:masteryscore>" +
           std::to_string(passMark) +
           "</adlcp:masteryscore>\n"
           "      </item>\n"
           "    </organization>\n"
           "  </organizations>\n"
           "  <resources>\n"
           "    <resource identifier=\"quillabee_sco\" type=\"webcontent\" adlcp:scormtype=\"sco\" href=\"" +
           xmlEscaped(files.front()) + "\">\n" + resourceFiles(files) +
           "    </resource>\n"
           "  </resources>\n"
           "</manifest>\n";
}

// Has the same preconditions as the 1.2 builder but takes no pass mark, as this manifest has no
// mastery score element. The resource's attribute is spelled scormType here and scormtype in 1.2;
// XML tells the two apart by case.
std::string manifest2004(const std::string& title, const std::vector<std::string>& files) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<manifest identifier=\"quillabee\" version=\"1\"\n"
           "          xmlns=\"http://www.imsglobal.org/xsd/imscp_v1p1\"\n"
           "          xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_v1p3\"\n"
           "          xmlns:adlseq=\"http://www.adlnet.org/xsd/adlseq_v1p3\"\n"
           "          xmlns:adlnav=\"http://www.adlnet.org/xsd/adlnav_v1p3\"\n"
           "          xmlns:imsss=\"http://www.imsglobal.org/xsd/imsss\"\n"
           "          xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
           "          xsi:schemaLocation=\"http://www.imsglobal.org/xsd/imscp_v1p1 imscp_v1p1.xsd "
           "http://www.adlnet.org/xsd/adlcp_v1p3 adlcp_v1p3.xsd "
           "http://www.adlnet.org/xsd/adlseq_v1p3 adlseq_v1p3.xsd "
           "http://www.adlnet.org/xsd/adlnav_v1p3 adlnav_v1p3.xsd "
           "http://www.imsglobal.org/xsd/imsss imsss_v1p0.xsd\">\n"
           "  <metadata>\n"
           "    <schema>ADL SCORM</schema>\n"
           "    <schemaversion>2004 4th Edition</schemaversion>\n"
           "  </metadata>\n"
           "  <organizations default=\"quillabee_organization\">\n"
           "    <organization identifier=\"quillabee_organization\">\n"
           "      <title>" +
           title +
           "</title>\n"
           "      <item identifier=\"quillabee_item\" identifierref=\"quillabee_sco\" isvisible=\"true\">\n"
           "        <title>" +
           title +
           "</title>\n"
           "      </item>\n"
           "    </organization>\n"
           "  </organizations>\n"
           "  <resources>\n"
           "    <resource identifier=\"quillabee_sco\" type=\"webcontent\" adlcp:scormType=\"sco\" href=\"" +
           xmlEscaped(files.front()) + "\">\n" + resourceFiles(files) +
           "    </resource>\n"
           "  </resources>\n"
           "</manifest>\n";
}

} // namespace

std::string imsManifest(ScormVersion version, std::string_view title, const std::vector<std::string>& files,
                        int passMark) {
    // An empty title falls back to the game's name, so the title elements are not left blank.
    // "Year 3 & 4" is passed on as "Year 3 &amp; 4".
    const std::string shown = xmlEscaped(title.empty() ? std::string_view("Quillabee") : title);
    // For 2004 `passMark` has no effect on the result.
    return version == ScormVersion::V1_2 ? manifest12(shown, files, passMark) : manifest2004(shown, files);
}

} // namespace quillabee::package
