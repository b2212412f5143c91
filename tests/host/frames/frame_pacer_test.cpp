/*
 * Drives a FramePacer with made-up times in seconds, so no real clock is involved; each call
 * builds on the state the earlier ones left.
 */
#include "host/frames/frame_pacer.h"

#include <gtest/gtest.h>

namespace quillabee::host {
namespace {

TEST(FramePacer, ShowsAtMostSixtyPicturesASecondAndTheWaitingOneInItsTurn) {
    FramePacer pacer;
    EXPECT_FALSE(pacer.due(0)) << "nothing presented";
    pacer.presented();
    EXPECT_TRUE(pacer.due(1.0)) << "the first picture at once";
    EXPECT_FALSE(pacer.due(1.0)) << "and only once";

    pacer.presented();
    EXPECT_FALSE(pacer.due(1.01));
    EXPECT_DOUBLE_EQ(pacer.wakeBy(5), 1.0 + FramePacer::kFrameSeconds) << "a sleep ends for its turn";
    EXPECT_TRUE(pacer.due(1.0 + FramePacer::kFrameSeconds));
    EXPECT_DOUBLE_EQ(pacer.wakeBy(5), 5) << "nothing waits";

    pacer.presented();
    pacer.shown(1.02); // shown out of turn
    // More than a frame has passed, yet shown() already used up the waiting picture.
    EXPECT_FALSE(pacer.due(2));
}

} // namespace
} // namespace quillabee::host
