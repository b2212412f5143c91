/*
 * Runs the built programs in scratch directories and holds their output to files in the test data
 * folder. GoogleTest asks for the key scripts as it registers the suite, so each script becomes a
 * test of its own and a new one needs no code here. A test plays its script, lists the dumped
 * holds, then compares text first and picture second. The tests also write to the data folder: an
 * absent reference is filled in from the run, which still fails, and a hold that differs leaves
 * its new dump beside the reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/png_reader.h"
#include "support/run_program.h"

// Whole games played by the headless program, each hold compared exactly with a reference dump
// that a person has looked at: tests/data/reference/NAME.keys is played, and its holds must match
// tests/data/reference/NAME/0001.txt, 0001.png ... byte for byte in the text and attribute for
// attribute in the picture. A game played with options has them in NAME.args, on one line.
// scripts/update-references writes the references anew. The README's example display list is held to its
// picture the same way.
namespace quillabee::testing {
namespace {

namespace fs = std::filesystem;

// Defined ahead of the helpers below, which all build their paths on it.
const fs::path kReferences = fs::path(QUILLABEE_TEST_DATA) / "reference";

std::vector<std::string> keyScriptNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kReferences)) {
        if (entry.path().extension() == ".keys") {
            names.push_back(entry.path().stem().string());
        }
    }
    // A directory iterator gives its entries in no fixed order, so sorting keeps the order of the
    // tests the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// The hold numbers of a dump folder: 0001.txt ... (not the -ACTUAL files).
std::vector<std::string> holdNames(const fs::path& folder) {
    // Stays empty when the folder does not exist, as for a script that has no references yet.
    std::vector<std::string> names;
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::string stem = entry.path().stem().string();
            // The stem of 0001-ACTUAL.txt holds a dash and letters, so it is passed over. What is
            // left is digits only, which the std::stoi calls further down depend on.
            if (entry.path().extension() == ".txt" &&
                stem.find_first_not_of("0123456789") == std::string::npos) {
                names.push_back(stem);
            }
        }
    }
    // Text order is number order as long as the numbers are padded to one width. The joining of
    // neighbouring holds into runs needs that order.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // std::getline drops the \n but leaves a \r in the line, and it gives the same lines whether
    // or not the text ends in a newline.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Where two text dumps first differ: the header line or a text row.
std::optional<std::string> textDifference(const std::string& expected, const std::string& actual) {
    if (expected == actual) {
        return std::nullopt;
    }
    std::vector<std::string> want = linesOf(expected);
    std::vector<std::string> got = linesOf(actual);
    // Goes on to the end of the longer text, so a row added or lost at the end is found too. With
    // three lines in the reference and two now, i = 2 reports text row 2 as now "(nothing)".
    for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        std::string wanted = i < want.size() ? want[i] : "(nothing)";
        std::string seen = i < got.size() ? got[i] : "(nothing)";
        if (wanted != seen) {
            std::string where = i == 0 ? "the header line" : "text row " + std::to_string(i);
            return where + ": reference \"" + wanted + "\", now \"" + seen + "\"";
        }
    }
    // Reached when the texts are unequal but every line agrees, which means that one of them lacks
    // the final newline.
    return std::string("the line endings");
}

// Where two pictures first differ: size, palette, or the first pixel in reading order.
std::optional<std::string> pictureDifference(const fs::path& expectedPath, const fs::path& actualPath) {
    StoredPng expected = readStoredPng(expectedPath);
    StoredPng actual = readStoredPng(actualPath);
    // A width of 0 is taken as the sign of an unreadable file. This comes first because two such
    // pictures could otherwise pass as equal. If neither can be read, the reference is the one
    // named.
    if (expected.width == 0 || actual.width == 0) {
        return "a picture that cannot be read (" +
               (expected.width == 0 ? expectedPath : actualPath).string() + ")";
    }
    // Must come before the pixel loops, which use the reference's width and height for both
    // pictures.
    if (expected.width != actual.width || expected.height != actual.height) {
        return "the size: reference " + std::to_string(expected.width) + "x" +
               std::to_string(expected.height) + ", now " + std::to_string(actual.width) + "x" +
               std::to_string(actual.height);
    }
    if (expected.palette != actual.palette) {
        // If one palette is the beginning of the other, i stops at the shorter length: 16 entries
        // against 17 that start alike give attribute 16.
        std::size_t i = 0;
        while (i < expected.palette.size() && i < actual.palette.size() &&
               expected.palette[i] == actual.palette[i]) {
            ++i;
        }
        return "the colour of attribute " + std::to_string(i);
    }
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            // Compares attribute numbers, not colours, so two attributes of the same colour still
            // count as different.
            if (expected.at(x, y) != actual.at(x, y)) {
                return "pixel (" + std::to_string(x) + "," + std::to_string(y) + "): attribute " +
                       std::to_string(expected.at(x, y)) + " in the reference, " +
                       std::to_string(actual.at(x, y)) + " now";
            }
        }
    }
    // Checked last, so it speaks only of pictures whose size, palette and pixels all agree.
    if (expected.bitDepth != actual.bitDepth || expected.colorType != actual.colorType) {
        return std::string("the PNG format");
    }
    return std::nullopt;
}

// The options of NAME.args, or none.
std::string optionsOf(const std::string& name) {
    const fs::path args = kReferences / (name + ".args");
    if (!fs::exists(args)) {
        return "";
    }
    std::string options = readWholeFile(args);
    // The options go into the middle of the argument string, ahead of --keys, so the line end of
    // the file must not come with them.
    while (!options.empty() && (options.back() == '\n' || options.back() == '\r')) {
        options.pop_back();
    }
    return " " + options;
}

class ReferenceGame : public ::testing::TestWithParam<std::string> {};

TEST_P(ReferenceGame, EveryHoldMatchesItsReference) {
    const std::string& name = GetParam();
    const fs::path references = kReferences / name;
    ScratchDirectory scratch("reference-" + name);
    const fs::path dumps = scratch / "dumps";
    ProgramRun run = runBuiltProgram("quillabee", "--headless" + optionsOf(name) + " --keys '" +
                                                      (kReferences / (name + ".keys")).string() +
                                                      "' --dump '" + dumps.string() + "'");
    // Stops before anything in the reference folder is touched, so a failed run neither adds
    // references nor changes the -ACTUAL files.
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const std::vector<std::string> played = holdNames(dumps);
    // Listed before the loop adds any, so the count below is of the references that stood before
    // this run.
    const std::vector<std::string> stored = holdNames(references);
    // Without this, a game that dumped nothing would pass for a script without references.
    ASSERT_FALSE(played.empty());
    fs::create_directories(references);

    std::vector<std::string> written;
    std::vector<std::string> differing;
    std::string firstDifference;
    for (const std::string& hold : played) {
        const fs::path text = references / (hold + ".txt");
        const fs::path picture = references / (hold + ".png");
        const fs::path actualText = references / (hold + "-ACTUAL.txt");
        const fs::path actualPicture = references / (hold + "-ACTUAL.png");
        // If either half is absent both are copied, so that the text and the picture of a
        // reference come from the same run.
        if (!fs::exists(text) || !fs::exists(picture)) {
            fs::copy_file(dumps / (hold + ".txt"), text, fs::copy_options::overwrite_existing);
            fs::copy_file(dumps / (hold + ".png"), picture, fs::copy_options::overwrite_existing);
            written.push_back(hold);
            continue;
        }
        std::optional<std::string> difference =
            textDifference(readWholeFile(text), readWholeFile(dumps / (hold + ".txt")));
        // The picture is read only when the texts agree, so a hold that differs in both is
        // reported by its text.
        if (!difference) {
            difference = pictureDifference(picture, dumps / (hold + ".png"));
        }
        if (difference) {
            fs::copy_file(dumps / (hold + ".txt"), actualText, fs::copy_options::overwrite_existing);
            fs::copy_file(dumps / (hold + ".png"), actualPicture, fs::copy_options::overwrite_existing);
            // Only the first differing hold is described in full; the others appear by number.
            if (differing.empty()) {
                firstDifference = *difference;
            }
            differing.push_back(hold);
        } else {
            // Left over from an earlier failing run.
            fs::remove(actualText);
            fs::remove(actualPicture);
        }
    }

    // Hold numbers as runs: "0003 0010-0012".
    auto list = [](const std::vector<std::string>& holds) {
        std::string joined;
        for (std::size_t i = 0; i < holds.size();) {
            std::size_t end = i;
            // For 0003 0010 0011 0012, the first pass stops at once, since 10 is not 3 + 1. The
            // next starts at i = 1 and moves end to 3, which gives 0010-0012.
            while (end + 1 < holds.size() && std::stoi(holds[end + 1]) == std::stoi(holds[end]) + 1) {
                ++end;
            }
            joined += (joined.empty() ? "" : " ") + holds[i] + (end > i ? "-" + holds[end] : "");
            i = end + 1;
        }
        return joined;
    };
    // ADD_FAILURE does not end the test, so one run can report differing, new and surplus holds
    // together.
    if (!differing.empty()) {
        ADD_FAILURE() << name << ": hold " << differing.front() << " differs in " << firstDifference
                      << ".\nDiffering holds: " << list(differing) << "\nWhat the game shows now is in "
                      << references.string() << "/NNNN-ACTUAL.txt and .png";
    }
    if (!written.empty()) {
        ADD_FAILURE() << name << ": no reference for holds " << list(written) << "; written to "
                      << references.string() << ". Look at each picture before committing it.";
    }
    // The loop goes through the played holds only, so references the game no longer reaches show
    // up here. Comparing counts is enough: if a reference went unplayed and the counts were still
    // equal, some played hold had no reference and is reported above.
    if (stored.size() > played.size()) {
        ADD_FAILURE() << name << ": the game held " << played.size() << " times, the reference has "
                      << stored.size() << " holds (scripts/update-references writes them anew)";
    }
}

// "long-words" as "LongWords".
std::string testNameOf(const ::testing::TestParamInfo<std::string>& info) {
    // GoogleTest wants unique names without dashes. Scripts called long-words and long_words would
    // both become LongWords, so file names must differ in more than their separators.
    std::string name;
    bool wordStart = true;
    for (char c : info.param) {
        // std::isalnum and std::toupper are undefined for negative values, which a plain char can
        // hold.
        auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) == 0) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(byte)) : c;
        wordStart = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(KeyScripts, ReferenceGame, ::testing::ValuesIn(keyScriptNames()), testNameOf);

// The display list that the README shows, and the picture beside it there (at 4:3).
TEST(ReadmeExample, TheDisplayListDrawsItsPicture) {
    const fs::path data = fs::path(QUILLABEE_TEST_DATA) / "host";
    const fs::path reference = data / "example.png";
    ScratchDirectory scratch("readme-example");
    ProgramRun run = runBuiltProgram("quillabee-draw", "'" + (data / "example.list").string() + "' --png '" +
                                                           (scratch / "example.png").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // FAIL returns from the test, so a picture just written is not compared with itself.
    if (!fs::exists(reference)) {
        fs::copy_file(scratch / "example.png", reference);
        FAIL() << "no reference picture; written to " << reference.string()
               << ". Look at it before committing it.";
    }
    std::optional<std::string> difference = pictureDifference(reference, scratch / "example.png");
    if (difference) {
        fs::copy_file(scratch / "example.png", data / "example-ACTUAL.png",
                      fs::copy_options::overwrite_existing);
        ADD_FAILURE() << "example.list draws another picture: it differs in " << *difference
                      << ". What it draws now is " << (data / "example-ACTUAL.png").string();
    } else {
        // Clears the copy left by an earlier failing run; removing a file that is not there is no
        // error.
        fs::remove(data / "example-ACTUAL.png");
    }
}

} // namespace
} // namespace quillabee::testing
