/*
 * Builds the manifest for both SCORM versions, has xmllint parse it from a scratch file, then
 * searches the text for the parts that matter.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "package/manifest.h"
#include "package/run_tool.h"
#include "support/temporary_folder.h"

namespace quillabee::package {
namespace {

// Each manifest is well formed by xmllint, names its schema and version, and keeps a title
// that holds markup characters as text.
TEST(Manifest, WellFormedWithSchemaVersionAndEscapedTitle) {
    testing::ScratchDirectory scratch("manifest");
    struct Case {
        ScormVersion version;
        const char* schemaVersion;
        // The two versions spell this attribute differently, scormtype and scormType, and XML
        // names are case-sensitive.
        const char* scoType;
    };
    for (const Case& c :
         {Case{ScormVersion::V1_2, "<schemaversion>1.2</schemaversion>", "adlcp:scormtype=\"sco\""},
          Case{ScormVersion::V2004, "<schemaversion>2004 4th Edition</schemaversion>",
               "adlcp:scormType=\"sco\""}}) {
        const std::string xml =
            imsManifest(c.version, "Week 12: <b>& \"ou\"\x01", {"index.html", "a&b.js"}, 80);
        {
            // The inner block closes the stream, so the file is fully written before xmllint reads
            // it.
            std::ofstream out(scratch / "imsmanifest.xml");
            out << xml;
        }
        const testing::ProgramRun run =
            testing::runTool("xmllint", "--noout '" + (scratch / "imsmanifest.xml").string() + "'");
        EXPECT_EQ(run.exitCode, 0) << run.errors << xml;
        EXPECT_NE(xml.find("<schema>ADL SCORM</schema>"), std::string::npos);
        EXPECT_NE(xml.find(c.schemaVersion), std::string::npos);
        EXPECT_NE(xml.find(c.scoType), std::string::npos);
        // The \x01 at the end of the title must be gone: XML 1.0 does not allow that character
        // even when escaped, so it can only be left out.
        EXPECT_NE(xml.find("<title>Week 12: &lt;b&gt;&amp; &quot;ou&quot;</title>"), std::string::npos);
        EXPECT_NE(xml.find("href=\"index.html\">"), std::string::npos); // launched at the first file
        EXPECT_NE(xml.find("<file href=\"a&amp;b.js\"/>"), std::string::npos);
    }
}

} // namespace
} // namespace quillabee::package
