// No output over an input: every option that writes refuses a file that is an input of the run
// or another of its outputs, with exit status 2 before anything is read or written, on one line
// naming both options; the input is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_program.h"

namespace quillabee::testing {
namespace {

namespace fs = std::filesystem;

struct Clash {
    const char* name;
    const char* program;
    // The arguments, with {d} for the scratch folder, which holds the words w.txt, the results
    // r.csv, the key script k.txt, a display list l.txt, a folder of dumps dumps/ with the
    // script dumps/0001.txt, and a link to the results, link.csv.
    std::string arguments;
    const char* message; // in the first line
    const char* kept;    // the input left as it was
    const char* notMade; // an output that no run may have made, or nullptr
};

void put(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::string withFolder(std::string text, const std::string& folder) {
    for (std::size_t at; (at = text.find("{d}")) != std::string::npos;) {
        text.replace(at, 3, folder);
    }
    return text;
}

class OutputOverInput : public ::testing::TestWithParam<Clash> {};

TEST_P(OutputOverInput, IsRefusedAndTheInputKept) {
    ScratchDirectory folder("output-over-input");
    const std::string results = "ended,name,mode,test,place,word,typed,result,list\n";
    put(folder / "w.txt", "one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine\nten\n");
    put(folder / "r.csv", results);
    put(folder / "k.txt", "Ann\n");
    put(folder / "l.txt", "cls\n");
    fs::create_directory(folder / "dumps");
    put(folder / "dumps" / "0001.txt", "Ann\n");
    fs::create_symlink("r.csv", folder / "link.csv");
    const std::string kept = readWholeFile(folder / GetParam().kept);

    auto run = runBuiltProgram(GetParam().program, withFolder(GetParam().arguments, folder.path().string()));
    EXPECT_EQ(run.exitCode, 2) << run.errors;
    const std::string firstLine = run.errors.substr(0, run.errors.find('\n'));
    EXPECT_NE(firstLine.find(GetParam().message), std::string::npos) << firstLine;
    EXPECT_EQ(readWholeFile(folder / GetParam().kept), kept);
    if (GetParam().notMade) {
        EXPECT_FALSE(fs::exists(folder / GetParam().notMade));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, OutputOverInput,
    ::testing::Values(
        Clash{"SavedWordsOverResults", "quillabee",
              "--headless --keys {d}/k.txt --results {d}/r.csv --save-words {d}/r.csv",
              "r.csv would write over --results", "r.csv", nullptr},
        Clash{"SoundLogOverResults", "quillabee",
              "--headless --keys {d}/k.txt --sound-log {d}/r.csv --results {d}/r.csv",
              "would write over --results", "r.csv", nullptr},
        Clash{"SoundLogOverKeys", "quillabee", "--headless --keys {d}/k.txt --sound-log {d}/k.txt",
              "--sound-log", "k.txt", nullptr},
        Clash{"SoundLogOverWords", "quillabee",
              "--headless --keys {d}/k.txt --words {d}/w.txt --sound-log {d}/w.txt", "--sound-log", "w.txt",
              nullptr},
        Clash{"ResultsOverWords", "quillabee",
              "--headless --keys {d}/k.txt --words {d}/w.txt --results {d}/w.txt", "--results", "w.txt",
              nullptr},
        Clash{"SavedWordsThroughALink", "quillabee",
              "--headless --keys {d}/k.txt --results {d}/r.csv --save-words {d}/link.csv", "--save-words",
              "r.csv", nullptr},
        Clash{"TwoOutputsNotYetMade", "quillabee",
              "--headless --keys {d}/k.txt --save-words {d}/new.txt --sound-log {d}/dumps/../new.txt",
              "--sound-log", "k.txt", "new.txt"},
        Clash{"DumpsOverKeys", "quillabee", "--headless --keys {d}/dumps/0001.txt --dump {d}/dumps", "--dump",
              "dumps/0001.txt", nullptr},
        Clash{"DumpsAtTheResults", "quillabee",
              "--headless --keys {d}/k.txt --results {d}/r.csv --dump {d}/r.csv", "--dump", "r.csv", nullptr},
        Clash{"ThePictureOverTheList", "quillabee-draw", "{d}/l.txt --png {d}/l.txt", "--png", "l.txt",
              nullptr},
        Clash{"TheTextOverThePicture", "quillabee-draw", "{d}/l.txt --png {d}/p.png --txt {d}/./p.png",
              "--txt", "l.txt", "p.png"},
        Clash{"TheReportOverTheResults", "quillabee-report", "{d}/r.csv --out {d}/link.csv",
              "is one of the results files", "r.csv", nullptr}),
    [](const ::testing::TestParamInfo<Clash>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillabee::testing
