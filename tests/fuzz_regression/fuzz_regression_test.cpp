/*
 * Replays saved inputs through the fuzz targets as ordinary tests, one test per file. The cases
 * are collected from each target's directory while the suite is being instantiated, before a test
 * body runs, and each carries a pointer to its target. The test body reads the file and hands its
 * bytes to that target. A separate test checks the directories, because collecting passes silently
 * over one that is missing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/targets.h"

namespace quillabee::fuzz {
namespace {

struct KeptCase {
    const Target* target = nullptr;
    std::filesystem::path file;
};

void PrintTo(const KeptCase& kept, std::ostream* out) {
    *out << kept.file.string();
}

std::filesystem::path casesOf(const Target& target) {
    return std::filesystem::path(QUILLABEE_FUZZ_CASES) / target.name;
}

std::vector<KeptCase> keptCases() {
    std::vector<KeptCase> cases;
    for (const Target& target : kTargets) {
        // With an error code, opening a missing directory gives an empty range instead of an
        // exception, so that target simply adds no cases.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(casesOf(target), ignored)) {
            if (entry.is_regular_file()) {
                cases.push_back({&target, entry.path()});
            }
        }
    }
    // Directory order is unspecified; sorting by path keeps the order of the tests the same from
    // run to run.
    std::sort(cases.begin(), cases.end(),
              [](const KeptCase& a, const KeptCase& b) { return a.file < b.file; });
    return cases;
}

// "line_input" and "circle-huge-radius" give "LineInputCircleHugeRadius".
std::string camelCase(const std::string& words) {
    std::string name;
    bool upper = true;
    for (const char c : words) {
        // GoogleTest allows no punctuation in these names, so it is dropped and only marks where
        // the next capital goes. Two files of one target must therefore differ in more than
        // punctuation.
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            upper = true;
            continue;
        }
        name.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
        upper = false;
    }
    return name;
}

class FuzzRegression : public ::testing::TestWithParam<KeptCase> {};

TEST_P(FuzzRegression, ReplaysCleanly) {
    // Binary mode keeps the platform from translating line ends, so the target gets the exact
    // bytes.
    std::ifstream in(GetParam().file, std::ios::binary);
    ASSERT_TRUE(in) << GetParam().file;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    try {
        GetParam().target->run(Bytes(bytes));
    } catch (const Violation& violation) {
        FAIL() << GetParam().file << ": " << violation.what();
    }
}

INSTANTIATE_TEST_SUITE_P(KeptCases, FuzzRegression, ::testing::ValuesIn(keptCases()),
                         [](const ::testing::TestParamInfo<KeptCase>& info) {
                             return camelCase(std::string(info.param.target->name) + "-" +
                                              info.param.file.filename().string());
                         });

// Every target keeps its cases where this test finds them.
TEST(FuzzRegressionCases, EveryTargetHasADirectory) {
    for (const Target& target : kTargets) {
        EXPECT_TRUE(std::filesystem::is_directory(casesOf(target))) << casesOf(target);
    }
}

} // namespace
} // namespace quillabee::fuzz
