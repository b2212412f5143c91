// The dumps of a run are one batch: no file is flushed to the disk on its own, the folder is
// synced once at the end, and a sync that fails is told rather than taken for done.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "host/headless/dump_writer.h"
#include "platform/write_faults.h"

namespace quillabee::host {
namespace {

namespace fs = std::filesystem;

struct Step {
    WriteStep step;
    fs::path file;
};

// While it lives, every writer's step is recorded, and a sync of `failingFolder` fails.
class RecordedSteps {
public:
    explicit RecordedSteps(fs::path failingFolder = {})
        : before_(setAtomicFileFaults(
              AtomicFileFaults{[this, failingFolder](WriteStep step, const fs::path& file) {
                  steps.push_back(Step{step, file});
                  return WriteFault{.error = step == WriteStep::Sync && file == failingFolder ? EIO : 0};
              }})) {}
    ~RecordedSteps() { setAtomicFileFaults(before_); }
    RecordedSteps(const RecordedSteps&) = delete;
    RecordedSteps& operator=(const RecordedSteps&) = delete;

    std::vector<Step> steps;

private:
    AtomicFileFaults before_;
};

Frame blankFrame(std::vector<std::uint8_t>& pixels, std::vector<std::uint8_t>& text) {
    pixels.assign(320 * 200, 0);
    text.assign(25 * 40, 0);
    Frame frame;
    frame.width = 320;
    frame.height = 200;
    frame.pixels = pixels;
    frame.text = text;
    frame.columns = 40;
    return frame;
}

class DumpFolder : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder = fs::temp_directory_path() / ("quillabee-dump-sync-" + std::to_string(::getpid()));
};

TEST_F(DumpFolder, IsSyncedOnceAtTheEndAndNoFileOnItsOwn) {
    std::vector<std::uint8_t> pixels, text;
    const Frame frame = blankFrame(pixels, text);
    RecordedSteps recorded;
    {
        DumpWriter writer(folder / "d");
        writer.write(frame, "waitAnyKey", 43200);
        writer.write(frame, "exit", 43201);
        for (const Step& step : recorded.steps) {
            EXPECT_FALSE(step.step == WriteStep::Sync) << "a file flushed on its own: " << step.file;
        }
        writer.sync();
        writer.sync();
    }
    std::vector<fs::path> synced;
    for (const Step& step : recorded.steps) {
        if (step.step == WriteStep::Sync) {
            synced.push_back(step.file);
        }
    }
    ASSERT_EQ(synced.size(), 1u);
    EXPECT_EQ(synced[0], folder / "d");
    EXPECT_TRUE(fs::exists(folder / "d" / "0002.png"));
}

TEST_F(DumpFolder, ASyncThatFailsIsAFileError) {
    std::vector<std::uint8_t> pixels, text;
    const Frame frame = blankFrame(pixels, text);
    RecordedSteps recorded(folder / "d");
    DumpWriter writer(folder / "d");
    writer.write(frame, "exit", 43200);
    EXPECT_THROW(writer.sync(), FileError);
}

} // namespace
} // namespace quillabee::host
