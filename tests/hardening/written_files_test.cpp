// What the programs write to: never a device, a FIFO or a link replaced, nor a file the user may
// not write; standard output written through where offered; the sound log told at its first
// failed line; file names and voices quoted in every message; one set of line rules.
#include <gtest/gtest.h>

#include <string>

#include "hardening/drill.h"

namespace quillabee::testing {
namespace {

class WrittenFiles : public ::testing::TestWithParam<Drill> {};

TEST_P(WrittenFiles, EndAsTheyShould) {
    runDrill(GetParam());
}

const std::string kEscape = "\x1b";
const std::string kBell = "\x07";

// Each of the programs' outputs aimed at what is not a regular file: refused, and the thing left
// as it was. As root nothing stops a rename over a device, so these run as root, and as nobody.
// (Each program's exit status is checked where it ends: a drill exits 1N when the Nth is not as
// it should be; each drill ends with a check of its own that prints to standard error.)
const std::string kDeviceStillThere = "; [ -c /dev/full ] && [ -c /dev/null ] && echo devices-kept >&2";

INSTANTIATE_TEST_SUITE_P(
    Targets, WrittenFiles,
    ::testing::Values(
        Drill{"SavedWordsOntoADevice",
              "{q} --headless --keys w --save-words /dev/full; [ $? = 3 ] || exit 11; "
              "{nobody} {q} --headless --keys w --save-words /dev/null; [ $? = 3 ] || exit 12" +
                  kDeviceStillThere,
              0,
              {"not saved to /dev/full: it is a device, not a regular file",
               "not saved to /dev/null: it is a device", "devices-kept"},
              {"Permission denied"},
              {},
              {},
              true},
        Drill{
            "DrawOntoDevices",
            "{d} --icon /dev/full; [ $? = 1 ] || exit 11; {d} l.list --png /dev/null; [ $? = 1 ] || exit 12; "
            "{nobody} {d} l.list --png p.png --txt /dev/full; [ $? = 1 ] || exit 13" +
                kDeviceStillThere,
            0,
            {"cannot write /dev/full: it is a device", "cannot write /dev/null: it is a device",
             "devices-kept"},
            {},
            {},
            {"p.png"},
            true},
        Drill{"ASoundLogOntoADeviceIsRefusedAtTheStart",
              "{q} --headless --keys k --sound-log /dev/full",
              1,
              {"the sound log: cannot write /dev/full: it is a device"},
              {"out of keys"},
              {},
              {},
              true},
        Drill{"DumpsIntoADevice",
              "{q} --headless --keys k --dump /dev/null",
              1,
              {"cannot create the dump directory /dev/null"},
              {},
              {},
              {},
              true},
        Drill{"AFifoIsNeverOpened",
              "mkfifo f.txt f.png f.log; timeout 60 {q} --headless --keys w --save-words f.txt; "
              "[ $? = 3 ] || exit 11; timeout 60 {q} --headless --keys k --sound-log f.log; [ $? = 1 ] || "
              "exit 12; "
              "timeout 60 {d} l.list --png f.png; [ $? = 1 ] || exit 13; timeout 60 {d} --icon f.png; "
              "[ $? = 1 ] || exit 14",
              0,
              {"not saved to f.txt: it is a FIFO", "cannot write f.log: it is a FIFO",
               "cannot write f.png: it is a FIFO"},
              {},
              {"f.txt", "f.png", "f.log"},
              {}},
        // (A program that opened a FIFO would wait there for a reader: each has a minute.)
        // Standard output, offered by every writer but the dumps: written through, never replaced.
        Drill{
            "StandardOutputIsWrittenThrough",
            "{q} --headless --keys w --save-words /dev/stdout 2>/dev/null | grep -c '^10$' >&2; "
            "{nobody} {q} --headless --keys w --save-words - 2>/dev/null | grep -c '^# A Quillabee' >&2; "
            "{q} --headless --keys {keys3} --sound-log /dev/stdout | grep -q ' tone ' && echo tones >&2; "
            "{d} --icon - --size 16 > icon.png; {d} l.list --png p.png --txt /dev/stdout | grep -c '^' >&2; "
            "[ -L /dev/stdout ] && echo link-kept >&2",
            0,
            {"1\n1\n", "tones", "26\n", "link-kept"},
            {"Permission denied"},
            {"icon.png", "p.png"},
            {},
            true},
        Drill{"BothDrawOutputsOnStandardOutputAreRefused",
              "{d} l.list --png - --txt -",
              2,
              {"cannot both be standard output"},
              {},
              {},
              {}},
        // A link is followed to the file it names, which is replaced in its own folder.
        Drill{
            "LinksAreFollowed",
            "mkdir shared && echo old > shared/week.txt && ln -s shared/week.txt link.txt && "
            "ln -s shared/made.txt dangling.txt && ln -s shared/p.png p.png && ln -s shared/s.log s.log && "
            "{q} --headless --keys w --save-words link.txt; {q} --headless --keys w --save-words "
            "dangling.txt; "
            "{q} --headless --keys {keys3} --sound-log s.log; {d} l.list --png p.png; "
            "[ -L link.txt ] && [ -L dangling.txt ] && [ -L p.png ] && [ -L s.log ] && echo links-kept >&2; "
            "grep -c '^10$' shared/week.txt shared/made.txt >&2; grep -c tone shared/s.log >&2",
            0,
            {"links-kept", "shared/week.txt:1\nshared/made.txt:1\n"},
            {"cannot", "\n0\n"},
            {"shared/week.txt", "shared/made.txt", "shared/p.png", "shared/s.log"},
            {}},
        Drill{"ALinkToADeviceIsRefused",
              "ln -s /dev/full l.txt && {q} --headless --keys w --save-words l.txt; {d} --icon l.txt; "
              "[ -L l.txt ] && echo link-kept >&2" +
                  kDeviceStillThere,
              0,
              {"not saved to l.txt: it is a device", "cannot write l.txt: it is a device", "link-kept",
               "devices-kept"},
              {},
              {},
              {},
              true},
        // Someone else's file in a folder anyone may write: a rename asks only the folder.
        Drill{"AReadOnlyFileOfAnotherIsNotReplaced",
              "echo old > ro.txt && cp ro.txt ro.icon && chmod 444 ro.txt ro.icon && "
              "{nobody} {q} --headless --keys w --save-words ro.txt; [ $? = 3 ] || exit 11; "
              "{nobody} {d} --icon ro.icon; [ $? = 1 ] || exit 12; "
              "{nobody} {q} --headless --keys k --sound-log ro.txt; "
              "[ $? = 1 ] || exit 13; cat ro.txt ro.icon >&2; ! ls -a | grep tmp >&2",
              0,
              {"not saved to ro.txt: Permission denied", "cannot write ro.icon: Permission denied",
               "the sound log: cannot write ro.txt: Permission denied", "old\nold\n"},
              {".tmp"},
              {},
              {},
              true},
        Drill{"AReplacedFileKeepsItsModeAndOwner",
              "echo old > mine.txt && chmod 640 mine.txt && chown nobody:nogroup mine.txt && "
              "{q} --headless --keys w --save-words mine.txt; stat -c '%a %U %G' mine.txt >&2; "
              "grep -c '^10$' mine.txt >&2",
              0,
              {"640 nobody nogroup\n1\n"},
              {},
              {},
              {},
              true},
        Drill{"ANameOf254Characters",
              "n=$(head -c 250 /dev/zero | tr '\\0' a); {q} --headless --keys w --save-words $n.txt; "
              "{d} l.list --png $n.png --txt $n.log; [ -f $n.txt ] && [ -f $n.png ] && [ -f $n.log ] && "
              "echo written >&2; {d} --icon aa$n.png",
              1,
              {"written", "cannot write ...aaaa", "aaaa.png: File name too long"},
              {"not saved"},
              {},
              {}}),
    [](const ::testing::TestParamInfo<Drill>& info) { return std::string(info.param.name); });

// Hostile bytes in every option that names a file or a voice: each message shows them quoted,
// at most 40 characters of them.
const std::string kHostile = "\"$(printf 'x\\033[31mRED\\033]0;title\\007\\302\\233')\"";
const std::string kLong = "\"$(head -c 100000 /dev/zero | tr '\\0' v)\"";

Drill hostile(const char* name, const std::string& command, int exitCode) {
    return Drill{
        name, command, exitCode, {"\\x1b[31mRED\\x1b]0;title\\x07\\xc2\\x9b"}, {kEscape, kBell, "\xc2\x9b"},
        {},   {}};
}

INSTANTIATE_TEST_SUITE_P(
    Messages, WrittenFiles,
    ::testing::Values(hostile("HostileKeys", "{q} --headless --keys " + kHostile, 2),
                      hostile("HostileWords", "{q} --headless --keys k --words " + kHostile, 2),
                      hostile("HostileSavedWords", "{q} --headless --keys w --save-words no/" + kHostile, 3),
                      hostile("HostileSoundLog", "{q} --headless --keys k --sound-log no/" + kHostile, 1),
                      hostile("HostileDump", "touch f; {q} --headless --keys k --dump f/" + kHostile, 1),
                      hostile("HostileVoice", "{q} --headless --keys k --speak=" + kHostile, 2),
                      hostile("HostileList", "{d} " + kHostile + " --png p.png", 2),
                      hostile("HostilePicture", "{d} l.list --png no/" + kHostile, 1),
                      hostile("HostileText", "{d} l.list --png p.png --txt no/" + kHostile, 1),
                      hostile("HostileIcon", "{d} --icon no/" + kHostile, 1),
                      hostile("HostileIconSize", "{d} --icon i.png --size " + kHostile, 2),
                      Drill{"AVoiceOf100Kilobytes",
                            "{q} --headless --keys k --speak=" + kLong,
                            2,
                            {"there is no espeak-ng voice vvvv", "vvvv...;"},
                            {},
                            {},
                            {}},
                      Drill{"ControlCharactersInAWordList",
                            "printf 'a\\302\\233b\\n' > c1.txt && printf 'a\\177b\\n' > del.txt && "
                            "{q} --headless --keys k --words c1.txt; {q} --headless --keys k --words del.txt",
                            2,
                            {"c1.txt:1: a control character is not a character the game can show (U+009B)",
                             "del.txt:1: a control character is not a character the game can show (U+007F)"},
                            {"\xc2\x9b", "\x7f"},
                            {},
                            {}}),
    [](const ::testing::TestParamInfo<Drill>& info) { return std::string(info.param.name); });

// One set of line rules: a lone CR, CR LF and LF all end lines; blanks at a word's ends go.
INSTANTIATE_TEST_SUITE_P(
    LineRules, WrittenFiles,
    ::testing::Values(
        Drill{"AWordListWithLoneCarriageReturns",
              "printf '# old Mac\\rone\\rtwo\\r\\rthree\\r\\nfour\\nfive\\rsix\\rseven\\reight\\rnine\\rten' "
              "> mac.words "
              "&& {q} --headless --keys k --words mac.words",
              3,
              {"out of keys"},
              {"U+000D", "word list"},
              {},
              {}},
        Drill{"AWordListWithTabsAndNoBreakSpaces",
              "printf 'one\\t\\n\\302\\240two\\302\\240\\n\\tthree "
              "\\t\\nfour\\nfive\\nsix\\nseven\\neight\\nnine\\nten\\n' "
              "> blanks.txt && {q} --headless --keys k --words blanks.txt",
              3,
              {"out of keys"},
              {"word list"},
              {},
              {}}),
    [](const ::testing::TestParamInfo<Drill>& info) { return std::string(info.param.name); });

// A sound log on a disk that fills: the program ends at the first line that cannot be written,
// with the reason, and the log holds every whole line before it.
INSTANTIATE_TEST_SUITE_P(
    FullSoundLog, WrittenFiles,
    ::testing::Values(
        Drill{
            "ASoundLogOnAFullDisk",
            "mkdir small && mount -t tmpfs -o size=4k tmpfs small && head -c 4096 /dev/zero > small/fill; "
            "{q} --headless --keys {keys3} --sound-log small/s.log; echo rc=$? >&2; wc -c < small/s.log >&2",
            0,
            {"the sound log: cannot write small/s.log: No space left on device", "rc=1\n0\n"},
            {"out of keys"},
            {},
            {},
            true},
        Drill{"ASoundLogThatFillsTheDisk",
              "mkdir small && mount -t tmpfs -o size=4k tmpfs small; "
              "{q} --headless --keys {keys3} --sound-log small/s.log --dump d; echo rc=$? >&2; "
              "tail -c 1 small/s.log | od -c | grep -c '\\\\n' >&2; ls d | wc -l >&2",
              0,
              {"the sound log: cannot write small/s.log: No space left on device", "rc=1\n1\n"},
              {},
              {},
              {},
              true}),
    [](const ::testing::TestParamInfo<Drill>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillabee::testing
