/*
 * Runs one shell command line as a drill in a scratch folder of its own and checks what it leaves
 * behind. The command's marks are expanded into quoted paths, the set-up line is put in front, and
 * the whole goes to the shell, inside a private mount namespace if the drill asks for one. The
 * exit code, the words on standard error and the files in the folder are then compared with the
 * drill's expectations. The harness removes its own files before the folder is examined, so that
 * order matters.
 */
#include "hardening/drill.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/png_reader.h"

namespace quillabee::testing {

namespace fs = std::filesystem;

std::string programDirectory() {
    // Read at each call; a variable that is set but empty still wins over the build directory.
    const char* other = std::getenv("QUILLABEE_DRILL_PROGRAMS");
    return other != nullptr ? other : QUILLABEE_BINARY_DIR;
}

// Gives one line for each broken file, so an empty string means the folder is in order.
std::string brokenFiles(const fs::path& folder) {
    std::string broken;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        // Follows a symbolic link to its target; directories, devices, pipes and dangling links
        // are passed over.
        if (!entry.is_regular_file()) {
            continue;
        }
        const fs::path& path = entry.path();
        const std::string name = path.filename().string();
        // Tested before the extension: ".a.png" is reported as left behind and not read as a PNG.
        if (name.starts_with(".") || name.ends_with(".tmp")) {
            broken += name + " is a temporary file left behind\n";
        } else if (path.extension() == ".png") {
            if (readStoredPng(path).width == 0) {
                broken += name + " is not a whole PNG\n";
            }
        } else if (path.extension() == ".txt" || path.extension() == ".log") {
            const std::string text = readWholeFile(path);
            // An empty file passes, and the test for it must come first, since back() needs at
            // least one character.
            if (!text.empty() && text.back() != '\n') {
                broken += name + " does not end with a line feed\n";
            }
        }
    }
    return broken;
}

namespace {

// A good display list and two key scripts; the header of a results file in $H and one of its
// rows in $R, for printf. (The shell's ulimit -f counts blocks of 512 bytes.)
const std::string kSetUp =
    "printf 'setScreenMode Mode320\\nclearScreen\\ndrawLine 0 0 319 199 14\\n' > l.list; "
    "printf 'Ann\\n' > k; H='ended,name,mode,test,place,word,typed,result,list\\r\\n'; "
    "R='2026-12-24T10:50:58+00:00,Ann,final,1,1,cat,kat,wrong,\\r\\n'; "
    "printf 'Ann\\n1\\n ' > w; for x in 1 2 3 4 5 6 7 8 9 10; do printf '%s\\ny\\n' $x >> w; done; ";

// The devices of a private /dev, made as the system's are.
const std::string kPrivateDevices =
    "mount -t tmpfs -o mode=755 tmpfs /dev && mknod -m 666 /dev/null c 1 3 && mknod -m 666 /dev/zero c 1 5 "
    "&& "
    "mknod -m 666 /dev/full c 1 7 && ln -s /proc/self/fd /dev/fd && ln -s /proc/self/fd/0 /dev/stdin && "
    "ln -s /proc/self/fd/1 /dev/stdout && ln -s /proc/self/fd/2 /dev/stderr && chmod 777 . || exit 99\n";

std::string expand(std::string command) {
    const std::string programs = programDirectory();
    const std::pair<const char*, std::string> marks[] = {
        {"{q}", "'" + programs + "/quillabee'"},
        {"{d}", "'" + programs + "/quillabee-draw'"},
        {"{r}", "'" + programs + "/quillabee-report'"},
        {"{t}", std::string("'") + QUILLABEE_TEST_DATA + "'"},
        {"{nobody}", "setpriv --reuid=nobody --regid=nogroup --clear-groups"},
        {"{keys3}", std::string("'") + QUILLABEE_TEST_DATA + "/reference/three-tests.keys'"}};
    for (const auto& [mark, text] : marks) {
        const std::size_t length = std::string_view(mark).size();
        // The search goes on behind the inserted text, so a path that itself holds the mark cannot
        // loop for ever. With programs in /b, "{q} x" becomes "'/b/quillabee' x" and the search
        // resumes at 14.
        for (std::size_t at = command.find(mark); at != std::string::npos; at = command.find(mark, at)) {
            command.replace(at, length, text);
            at += text.size();
        }
    }
    return command;
}

// Whether this process may make a mount namespace with devices of its own.
bool canMakePrivateDevices() {
    // Tried once per process and remembered. Both steps are needed, as a mount may be allowed
    // where making a device node is not; the trial mount goes away with its namespace.
    static const bool can =
        std::system("unshare -m sh -c 'mount -t tmpfs tmpfs /dev && mknod /dev/x c 1 3' >/dev/null 2>&1") ==
        0;
    return can;
}

} // namespace

// GTEST_SKIP and ASSERT_TRUE return from here, which is why the function gives back nothing.
void runDrill(const Drill& drill) {
    if (drill.privateDevices && !canMakePrivateDevices()) {
        GTEST_SKIP() << "needs root, to make a mount namespace with devices of its own";
    }
    ScratchDirectory folder(drill.name);
    const std::string said = (folder / "said").string();
    // The parentheses keep set-up and command in one subshell, so $H and $R are still set for the
    // command and the redirections added below cover both.
    std::string command = "cd '" + folder.path().string() + "' && (" + kSetUp + expand(drill.command) + ")";
    if (drill.privateDevices) {
        // The unnamed stream closes at the end of this statement, so the script is complete before
        // the shell reads it. If the devices cannot be made, the script exits with 99 before the
        // drill's command starts.
        std::ofstream(folder / "drill.sh") << kPrivateDevices << command << '\n';
        command = "unshare -m sh '" + (folder / "drill.sh").string() + "'";
    }
    // Standard output goes to a file of its own: were it /dev/null, a program would rightly
    // write "/dev/null" through as its standard output.
    const std::string out = (folder / "out").string();
    const int status = std::system((command + " >'" + out + "' 2>'" + said + "' </dev/null").c_str());
    // Without private devices there is no such file, and remove then just returns false.
    fs::remove(folder / "drill.sh");
    fs::remove(out);
    // WEXITSTATUS has a meaning only for a shell that exited by itself.
    ASSERT_TRUE(WIFEXITED(status)) << command;
    const std::string errors = readWholeFile(said);
    fs::remove(said);
    EXPECT_EQ(WEXITSTATUS(status), drill.exitCode) << errors;
    for (const std::string& words : drill.said) {
        EXPECT_NE(errors.find(words), std::string::npos) << "no \"" << words << "\" in: " << errors;
    }
    for (const std::string& words : drill.unsaid) {
        EXPECT_EQ(errors.find(words), std::string::npos) << "\"" << words << "\" in: " << errors;
    }
    // A message repeats at most a little of any input.
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 200u) << line.substr(0, 200);
    }
    for (const std::string& name : drill.present) {
        // symlink_status looks at the link itself, so a dangling link counts as present here and
        // as a failure among the absent names below.
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder / name))) << name;
    }
    for (const std::string& name : drill.absent) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder / name))) << name;
    }
    EXPECT_EQ(brokenFiles(folder.path()), "");
}

} // namespace quillabee::testing
