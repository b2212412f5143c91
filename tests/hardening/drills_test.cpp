// Hostile and broken input, full disks, closed descriptors and signals, against the built
// programs (see drill.h).
#include <gtest/gtest.h>

#include <string>

#include "hardening/drill.h"

namespace quillabee::testing {
namespace {

namespace fs = std::filesystem;

class Drills : public ::testing::TestWithParam<Drill> {};

TEST_P(Drills, EndAsTheyShould) {
    runDrill(GetParam());
}

// The escape character, as a message must not pass it on.
const std::string kEscape = "\x1b";

INSTANTIATE_TEST_SUITE_P(
    Hardening, Drills,
    ::testing::Values(
        // Input without end, refused at a stated limit.
        Drill{"KeysFromAnEndlessDevice",
              "{q} --headless --keys /dev/zero",
              2,
              {"/dev/zero", "16 MB"},
              {},
              {},
              {}},
        Drill{"KeysFromAnEndlessPipe", "yes | {q} --headless", 2, {"standard input", "16 MB"}, {}, {}, {}},
        Drill{"AWordListFromAnEndlessDevice",
              "{q} --headless --words /dev/zero",
              2,
              {"word list /dev/zero", "1 MB"},
              {},
              {},
              {}},
        Drill{"ADisplayListWithoutLineEnds",
              "{d} /dev/zero --png x.png",
              2,
              {"/dev/zero:1:", "64 KB"},
              {},
              {},
              {"x.png"}},
        // Read errors are not the end of the file.
        Drill{
            "KeysFromADirectory", "{q} --headless < .", 2, {"standard input", "Is a directory"}, {}, {}, {}},
        Drill{"KeysThatGiveAReadError",
              "{q} --headless --keys /proc/self/mem",
              2,
              {"/proc/self/mem", "Input/output error"},
              {"out of keys"},
              {},
              {}},
        Drill{"ADisplayListThatGivesAReadError",
              "{d} /proc/self/mem --png x.png",
              2,
              {"/proc/self/mem", "Input/output error"},
              {},
              {},
              {"x.png"}},
        // Files whole or absent.
        Drill{"ATextLayerThatCannotBeWrittenKeepsNoPicture",
              "{d} l.list --png p.png --txt missing/t.txt",
              1,
              {"missing/t.txt"},
              {},
              {},
              {"p.png"}},
        Drill{"AFullDiskKeepsTheIconThatStood",
              "{d} --icon icon.png --size 16 && (trap '' XFSZ; ulimit -f 4; exec {d} --icon icon.png --size "
              "1024)",
              1,
              {"cannot write icon.png"},
              {"libpng"},
              {"icon.png"},
              {}},
        Drill{"AFullDiskEndsTheDumpsWithNoneCutShort",
              "(trap '' XFSZ; ulimit -f 2; exec {q} --headless --keys k --dump d --sound-log s.log)",
              1,
              {"cannot write d/0001.txt"},
              {},
              {"s.log"},
              {"d/0001.txt"}},
        Drill{"AFolderWithTheDumpsOfAnEarlierRun",
              "mkdir d && touch d/0035.txt && {q} --headless --keys k --dump d",
              1,
              {"d", "already holds dumps"},
              {},
              {"d/0035.txt"},
              {"d/0001.txt"}},
        // Closed descriptors and standard output that cannot be written.
        Drill{"StandardErrorClosed",
              "{q} --headless --keys k --sound-log s.log 2>&-; grep -c quillabee s.log >&2",
              1,
              {"0"},
              {},
              {"s.log"},
              {}},
        Drill{"HelpOntoAFullDevice", "{q} --help >/dev/full", 1, {"standard output"}, {}, {}, {}},
        Drill{"VersionOntoAFullDevice", "{q} --version >/dev/full", 1, {"standard output"}, {}, {}, {}},
        Drill{"DrawHelpOntoAFullDevice", "{d} --help >/dev/full", 1, {"standard output"}, {}, {}, {}},
        // The bell that piled up: 45 keys refused at the name prompt.
        Drill{"ABurstOfRefusedKeys",
              "(head -c 300 /dev/zero | tr '\\0' a; echo) > k300 && {q} --headless --keys k300 --sound-log "
              "s.log; "
              "echo \"bells: $(grep -c bell s.log)\" >&2",
              0,
              {"out of keys", "bells: 1\n"},
              {},
              {},
              {}},
        // Messages that repeat input.
        Drill{"AnEscapeSequenceInAKeyName",
              "printf '{\\033[31mX}' > k && {q} --headless --keys k",
              2,
              {"unknown key {\\x1b[31mX}"},
              {kEscape},
              {},
              {}},
        Drill{"ABraceLeftOpenBeforeTenMegabytes",
              "(printf '{'; head -c 10000000 /dev/zero | tr '\\0' a) > k && {q} --headless --keys k",
              2,
              {"unclosed brace: {aaaa", "..."},
              {},
              {},
              {}},
        Drill{"ANulInAKeyName",
              "printf '{En\\0ter}' > k && {q} --headless --keys k",
              2,
              {"unknown key {En\\0ter}"},
              {},
              {},
              {}},
        Drill{"AnEscapeSequenceInADisplayList",
              "printf 'clearScreen\\n\\033[2J\\n' > bad.list && {d} bad.list --png x.png",
              2,
              {"bad.list:2: unknown call \\x1b[2J"},
              {kEscape},
              {},
              {"x.png"}},
        Drill{"AnEscapeSequenceOnTheCommandLine",
              "{q} \"$(printf '\\055-\\033[31m')\"",
              2,
              {"unknown option --\\x1b[31m"},
              {kEscape},
              {},
              {}},
        Drill{"AnOptionWhereThePictureNameShouldBe",
              "{d} l.list --png --txt t.txt",
              2,
              {"--png needs FILE, not the option --txt"},
              {},
              {},
              {"--txt", "t.txt"}}),
    [](const ::testing::TestParamInfo<Drill>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillabee::testing
