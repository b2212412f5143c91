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
        // A named pipe as an input is refused, never waited on (each program has a minute);
        // standard input stays for what is piped in.
        Drill{"AFifoIsNeverReadAsAnInput",
              "mkfifo f; timeout 60 {q} --headless --words f; [ $? = 2 ] || exit 11; "
              "timeout 60 {q} --headless --keys f; [ $? = 2 ] || exit 12; "
              "timeout 60 {r} f --out r.html; [ $? = 2 ] || exit 13; "
              "timeout 60 {d} f --png p.png; [ $? = 2 ] || exit 14",
              0,
              {"word list f: it is a named pipe, not a file", "the key script f is a named pipe, not a file",
               "results file f: it is a named pipe, not a file",
               "the display list f is a named pipe, not a file"},
              {},
              {},
              {"r.html", "p.png"}},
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

// Results files the game and the report refuse before anything is played or written; the game's
// key script would end it with 3 (out of keys) had it opened. The devices and the read-only
// disk are made in a private mount namespace.
INSTANTIATE_TEST_SUITE_P(
    ResultsFiles, Drills,
    ::testing::Values(
        // A game stopped in the middle of adding a row leaves it cut short: the report and the
        // game leave it out, and the next test kept cuts it away before its own rows.
        Drill{"ACutLastRow",
              "printf \"$H$R\" > r.csv && printf '2026-12-24T10:50:58+00:00,Ann,fin' >> r.csv && "
              "{r} r.csv >/dev/null && {q} --headless --keys {t}/results/escapes.keys --results r.csv "
              ">/dev/null; "
              "s=$?; grep -q 'fin2' r.csv && exit 9; {r} r.csv 2>&1 >/dev/null | grep -q 'cut short' && exit "
              "8; "
              "exit $s",
              0,
              {"quillabee-report: results file r.csv:3: its last row is cut short (a game was stopped while "
               "adding it); it is left out",
               "quillabee: results file r.csv:3: its last row is cut short (a game was stopped while adding "
               "it); it is left out, and the next test kept cuts it away"},
              {"was not kept"},
              {"r.csv", "quillabee-report.html"},
              {}},
        Drill{"AnotherProgramsCsv",
              "printf 'Name,Score\\r\\nAnn,3\\r\\n' > r.csv && {q} --headless --keys k --results r.csv",
              2,
              {"results file r.csv:1: not a results file"},
              {},
              {},
              {}},
        Drill{"AHugeFile",
              "{ printf \"$H\"; yes '2026-12-24T10:50:58+00:00,Ann,final,1,1,cat,kat,wrong,' | head -c "
              "17000000; } "
              "> r.csv && {r} r.csv; test $? = 2 && {q} --headless --keys k --results r.csv",
              2,
              {"quillabee-report: results file r.csv: it is longer than 16 MB",
               "quillabee: results file r.csv: it is longer than 16 MB"},
              {},
              {},
              {"quillabee-report.html"}},
        Drill{"InvalidUtf8",
              "printf \"$H\" > r.csv && printf "
              "'2026-12-24T10:50:58+00:00,J\\366rg,final,1,1,cat,kat,wrong,\\r\\n' "
              ">> r.csv && {q} --headless --keys k --results r.csv",
              2,
              {"results file r.csv:2: not UTF-8 text"},
              {},
              {},
              {}},
        Drill{"AFolder",
              "mkdir r.csv && {r} r.csv; test $? = 2 && {q} --headless --keys k --results r.csv",
              2,
              {"quillabee-report: results file r.csv: it is a folder",
               "quillabee: results file r.csv: it is a folder"},
              {},
              {},
              {"quillabee-report.html"}},
        Drill{"AnEndlessDevice",
              "mkdir dev && unshare -m sh -c \"mount -t tmpfs none dev && mknod dev/zero c 1 5 && "
              "{r} dev/zero; test \\$? = 2 && {q} --headless --keys k --results dev/zero; s=\\$?; "
              "test -c dev/zero && exit \\$s\"",
              2,
              {"quillabee-report: results file dev/zero: it is longer than 16 MB",
               "quillabee: results file dev/zero: it is not a regular file"},
              {},
              {},
              {"quillabee-report.html"}},
        Drill{"AReadOnlyDisk",
              "mkdir ro && unshare -m sh -c \"mount -t tmpfs none ro && printf '$H' > ro/r.csv && "
              "mount -o remount,ro ro && {q} --headless --keys k --results ro/r.csv\"",
              2,
              {"results file ro/r.csv: cannot write it: Read-only file system"},
              {},
              {},
              {}},
        Drill{"AMissingFolder",
              "{q} --headless --keys k --results missing/r.csv",
              2,
              {"results file missing/r.csv: cannot write it"},
              {},
              {},
              {"missing"}},
        // Another user's file that anyone may write, in a folder anyone may write (sticky, as
        // /tmp), named or through a link: taken, added to in place, its mode and owner kept.
        Drill{"AnotherUsersFileInAStickyFolder",
              "mkdir s && chmod 1777 s && printf \"$H\" > s/r.csv && chmod 666 s/r.csv && ln -s s/r.csv "
              "l.csv && "
              "{nobody} {q} --headless --keys {t}/results/escapes.keys --results s/r.csv >/dev/null && "
              "{nobody} {q} --headless --keys {t}/results/escapes.keys --results l.csv >/dev/null && "
              "test \"$(wc -l < s/r.csv)\" = 61 && test \"$(stat -c %U:%a s/r.csv)\" = root:666",
              0,
              {},
              {"not kept", "Operation not permitted"},
              {"s/r.csv"},
              {},
              true},
        // A game on the last day a results file can hold could end after its midnight.
        Drill{"TheLastDayThatCanBeReadBack",
              "{q} --headless --keys k --date 9999-12-31 --clock 86399 --results r.csv",
              2,
              {"--date needs a date up to 9999-12-30, not 9999-12-31"},
              {},
              {},
              {"r.csv"}},
        Drill{"TheReportOverItsOwnResults",
              "printf \"$H$R\" > r.csv && cp r.csv r.orig && {r} r.csv --out r.csv; s=$?; cmp -s r.csv "
              "r.orig && "
              "exit $s",
              2,
              {"--out r.csv is one of the results files; no report written"},
              {},
              {},
              {}},
        // The break key: a test left before its tenth answer adds nothing; one left after it
        // (at its feedback screen) is kept whole.
        Drill{"ABreakBeforeTheTenthAnswerAddsNothing",
              "{ head -n 33 {t}/results/escapes.keys; printf '{CtrlBreak}x'; } > b.keys && "
              "{q} --headless --keys b.keys --results r.csv >/dev/null && printf \"$H\" | cmp -s - r.csv",
              0,
              {},
              {"was not kept"},
              {},
              {}},
        Drill{"ABreakAfterTheTenthAnswerKeepsTheTest",
              "{ head -n 34 {t}/results/escapes.keys; printf '{CtrlBreak}x'; } > b.keys && "
              "{q} --headless --keys b.keys --results r.csv >/dev/null && test \"$(wc -l < r.csv)\" = 11 && "
              "tail -n 1 r.csv | grep -q ',practice,1,10,cat,cat,right,'",
              0,
              {},
              {"was not kept"},
              {},
              {}},
        // Every test of the game is refused by the file size limit: each is told, the game goes
        // on, the rows that stood are kept byte for byte, and the lost tests make it a failure.
        Drill{"AFullDiskKeepsTheResultsThatStood",
              "printf \"$H\" > r.csv && i=0; while [ $i -lt 2000 ]; do printf \"$R\"; i=$((i+1)); done >> "
              "r.csv && "
              "cp r.csv r.orig && (trap '' XFSZ; ulimit -f 100; exec {q} --headless --keys "
              "{t}/results/escapes.keys "
              "--results r.csv >/dev/null); s=$?; cmp -s r.csv r.orig && exit $s",
              1,
              {"quillabee: test 1 was not kept in r.csv: File too large",
               "quillabee: test 3 was not kept in r.csv: File too large"},
              {},
              {},
              {}}),
    [](const ::testing::TestParamInfo<Drill>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillabee::testing
