// The game on a desktop as someone who starts it from the menu meets it: no terminal to read
// messages in, so what goes wrong shows in a message box too; and a bare X session without a
// window manager, where full screen must still show the whole picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "host/sdl/sdl_host.h"
#include "host/sdl_smoke/desktop_test.h"
#include "host/sdl_smoke/virtual_display.h"
#include "text/quoted_input.h"

namespace quillabee::testing {
namespace {

namespace fs = std::filesystem;

class BareDesktop : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        folder_ = fs::temp_directory_path() / ("quillabee-bare-desktop-" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        if (!pid_.empty()) {
            // The game is the one child of the shell that waits for its status.
            run("kill $(pgrep -P " + pid_ + ") 2>/dev/null");
        }
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Starts the game in the background; its standard error goes to a file, and its exit
    // status to another once it ends.
    void start(const std::string& arguments) {
        pid_ = run("sh -c \"'" QUILLABEE_BINARY_DIR "/quillabee' " + arguments + " 2>'" + path("errors") +
                   "'; echo \\$? >'" + path("status") + "'\" >/dev/null 2>&1 & echo $!");
        while (!pid_.empty() && pid_.back() == '\n') {
            pid_.pop_back();
        }
    }
    // The id of the message box, once one shows (empty when none has within kRunLimit). SDL
    // names it in UTF-8 only, which xdotool's search does not read, so it is looked for in
    // xwininfo's tree.
    static std::string messageBox() {
        std::string id = lookUntil(
            [] { return run("xwininfo -root -tree | awk '/\"Quillabee: message\"/ { print $1; exit }'"); });
        return id.substr(0, id.find('\n'));
    }
    static void pressOk(const std::string& box) { run("xdotool windowfocus --sync " + box + " key Return"); }
    // The exit status, once the game has ended (empty when it has not within kRunLimit).
    std::string status() const {
        return lookUntil([&] {
            std::ifstream in(path("status"));
            std::string code;
            in >> code;
            return code;
        });
    }
    std::string errors() const {
        std::ifstream in(path("errors"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
    std::string pid_;
};

TEST_F(BareDesktop, ARefusedWordListShowsInABoxAndOnStandardError) {
    std::ofstream(path("latin1.txt")) << "cat\ncaf\xE9\n";
    start("--window --words '" + path("latin1.txt") + "'");
    const std::string box = messageBox();
    ASSERT_FALSE(box.empty()) << "no message box within " << kRunLimit.count() << " s";
    EXPECT_EQ(run("xdotool search --name '^Quillabee$'"), "") << "the game does not open";
    pressOk(box);
    EXPECT_EQ(status(), "2");
    EXPECT_EQ(errors(), "quillabee: word list " + quotedName(path("latin1.txt")) +
                            ":2: not UTF-8 text: open the file in a text editor and save it as UTF-8\n");
}

// A message of the running game goes to standard error at once and into a box only once the
// game has ended: a box would take the pupil's typing, and here, with no window manager, it would
// stand hidden behind the full-screen window.
TEST_F(BareDesktop, AFailedSaveIsToldAtOnceAndInABoxOnceTheGameHasEnded) {
    start("--window --save-words '" + path("missing/week.quillabee") + "'");
    run("xdotool search --sync --name '^Quillabee$' windowfocus --sync %1");
    // The name, a final test, the instructions' key, then the ten words each confirmed.
    std::string keys =
        "xdotool type --delay 20 Ann; xdotool key Return; xdotool type 1; xdotool key Return space";
    for (const char* word : {"cat", "dog", "sun", "tree", "fish", "milk", "bird", "rain", "sky", "cup"}) {
        keys += std::string("; xdotool type --delay 20 ") + word +
                "; xdotool key Return; xdotool type y; "
                "xdotool key Return";
    }
    run(keys);
    const std::string told = "quillabee: the words were not saved to " +
                             quotedName(path("missing/week.quillabee")) + ": No such file or directory\n";
    EXPECT_NE(lookUntil([&] { return errors().find(told) != std::string::npos ? "told" : ""; }), "")
        << errors();
    EXPECT_EQ(run("xwininfo -root -tree | grep -c '\"Quillabee: message\"' || true"), "0\n")
        << "no box while the game runs";
    EXPECT_NE(run("pgrep -P " + pid_), "") << "the game goes on";
    // The keys that start the test of those words, the test, the results' key, then 0 at the
    // menu: the game ends, and the box shows. Each prompt is let come first, as a pupil would:
    // the game drops keys typed before a prompt of the test.
    run("xdotool key Return; sleep 1; xdotool key space; sleep 2");
    for (const char* word : {"cat", "dog", "sun", "tree", "fish", "milk", "bird", "rain", "sky", "cup"}) {
        run(std::string("xdotool type --delay 20 ") + word + "; xdotool key Return; sleep 2");
    }
    run("xdotool key space; sleep 1; xdotool type 0; xdotool key Return");
    const std::string box = messageBox();
    ASSERT_FALSE(box.empty()) << "no message box within " << kRunLimit.count() << " s; told: " << errors()
                              << "; windows: " << run("xwininfo -root -tree | grep -i quillabee || true");
    EXPECT_EQ(run("xdotool search --name '^Quillabee$' || true"), "") << "the game's window has closed";
    pressOk(box);
    EXPECT_EQ(status(), "0");
    EXPECT_FALSE(fs::exists(path("missing")));
}

TEST_F(BareDesktop, AVoiceThatCannotBeFoundShowsInABoxAndTheGameDoesNotStart) {
    start("--window --speak=zz-nonesuch");
    const std::string box = messageBox();
    ASSERT_FALSE(box.empty()) << "no message box within " << kRunLimit.count() << " s";
    EXPECT_EQ(run("xdotool search --name '^Quillabee$'"), "") << "the game does not open";
    pressOk(box);
    EXPECT_EQ(status(), "2");
    EXPECT_NE(errors().find("zz-nonesuch"), std::string::npos) << errors();
    EXPECT_NE(errors().find("the nearest are"), std::string::npos) << errors();
}

// Without a window manager nothing makes a window full screen: the window is made as large as
// the screen itself, so that the picture is whole, and it still toggles to a window and back.
TEST_F(BareDesktop, FullScreenWithoutAWindowManagerShowsTheWholePicture) {
    struct Quarters {
        std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(std::size_t{320} * 200);
        std::vector<std::uint8_t> text = std::vector<std::uint8_t>(std::size_t{40} * 25);
    } quarters;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            quarters.pixels[static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x)] =
                y < 100 ? (x < 160 ? 4 : 2) : (x < 160 ? 1 : 14);
        }
    }
    Frame frame;
    frame.width = 320;
    frame.height = 200;
    frame.columns = 40;
    frame.pixels = quarters.pixels;
    frame.text = quarters.text;
    frame.palette[1] = 0x0000AA;
    frame.palette[2] = 0x00AA00;
    frame.palette[4] = 0xAA0000;
    frame.palette[14] = 0xFFFF55;
    auto host = host::makeSdlHost({.fullScreen = true});
    KeyQueue keys;
    host->present(frame);
    // The corners of the 4:3 picture on the 1024x768 screen: the whole screen.
    auto whole = [] {
        Screenshot shot = Screenshot::take();
        return shot.at(8, 8) == 0xAA0000 && shot.at(1015, 8) == 0x00AA00 && shot.at(8, 759) == 0x0000AA &&
               shot.at(1015, 759) == 0xFFFF55;
    };
    EXPECT_TRUE(pumpUntil(*host, keys, whole)) << "the picture does not fill the screen";
    WindowGeometry window = quillabeeWindow();
    EXPECT_EQ(window.width, 1024);
    EXPECT_EQ(window.height, 768);

    run("xdotool search --name '^Quillabee$' windowfocus --sync %1 key F11");
    EXPECT_TRUE(pumpUntil(*host, keys, [] { return quillabeeWindow().width < 1024; })) << "no window";
    run("xdotool search --name '^Quillabee$' windowfocus --sync %1 key F11");
    EXPECT_TRUE(pumpUntil(*host, keys, [&] { return quillabeeWindow().width == 1024 && whole(); }))
        << "not full screen again";
}

} // namespace
} // namespace quillabee::testing
