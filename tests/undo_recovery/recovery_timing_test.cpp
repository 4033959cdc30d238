// When the recovery file is written: the first change at once, then at most
// once a second while changes keep coming, the last step within a second of
// it, nothing while a part is in the user's hand. Virtual ticks make the
// bounds exact.
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "app/recovery.h"
#include "level/level_history.h"
#include "level/level_image.h"
#include "platform/poll.h"
#include "platform/timer.h"
#include "support/e2e.h"

namespace {

class RecoveryTiming : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(chdir(Dir.Path().c_str()), 0);
        CurrentBackend = nullptr;
        InstallTimer();
        LevelImage = LevelImageRecord{};
        LevelImage.Bytes[1] = 50;
        HistoryReset(LevelImage);
        RecoveryStart();
        OfferRecoveryFiles();
    }
    void TearDown() override {
        RecoveryCleanQuit();
        RemoveTimer();
        (void)!chdir("/");
    }
    // The editor's end of a pass after a change of byte 100.
    void Step(uint8_t value, bool partInHand = false) {
        LevelImage.Bytes[100] = value;
        if (!partInHand) HistoryRecordStep(LevelImage);
        RecoveryUpdate(partInHand);
    }
    static void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            PollPlatform();
    }
    std::vector<uint8_t> OnDisk() const {
        RecoveryWaitForWrites();
        return ReadFileBytes(Dir.File("dravoli.rec"));
    }
    static std::vector<uint8_t> Level() { return {LevelImage.Bytes, LevelImage.Bytes + 2048}; }

    TempDir Dir;
};

TEST_F(RecoveryTiming, ABurstIsWrittenOnceASecondAndItsLastStepWithinASecond) {
    Ticks(500);
    const uint32_t first = TickCount;
    Step(1);
    const std::vector<uint8_t> one = Level();
    EXPECT_EQ(OnDisk(), one) << "a first change after a quiet time is written at once";

    for (uint8_t k = 2; k <= 20; ++k) {
        Ticks(2);
        Step(k);
    }
    const std::vector<uint8_t> last = Level();
    Ticks(static_cast<int>(first + RecoveryWriteInterval - 1 - TickCount));
    EXPECT_EQ(OnDisk(), one) << "at most one write a second";
    Ticks(1);
    EXPECT_EQ(OnDisk(), last) << "the last step a second after the write before";

    // A part in the user's hand: nothing is written however long it takes.
    Ticks(300);
    Step(21, true);
    Ticks(300);
    EXPECT_EQ(OnDisk(), last);
    Step(21);
    EXPECT_EQ(OnDisk(), Level()) << "let go after more than a second: written at once";

    // Saved: the file goes.
    MarkLevelSaved(LevelImage);
    Step(21);
    RecoveryWaitForWrites();
    EXPECT_FALSE(FileExists(Dir.File("dravoli.rec")));
}

TEST_F(RecoveryTiming, AStepWaitingForItsTimeIsWrittenWhileADialogPolls) {
    Step(1);
    Ticks(10);
    Step(2);
    // No more passes of the editor: the polls of any loop hand it over.
    Ticks(RecoveryWriteInterval);
    EXPECT_EQ(OnDisk(), Level());
}

// The windowed back end's sleep through a quiet loop's ticks, on virtual time.
void SleepQuietTicks(uint32_t ticks) {
    for (uint32_t n = TicksToSleep(ticks); n > 0; --n)
        RunTimerTick();
}
const PlatformBackend Sleeper = {
    "sleeper", nullptr, nullptr, nullptr, nullptr, RunTimerTick,
    nullptr,   nullptr, nullptr, nullptr, nullptr, SleepQuietTicks,
};

TEST_F(RecoveryTiming, AnIdleEditorsSleepEndsWhenTheWaitingStepIsDue) {
    CurrentBackend = &Sleeper;
    Ticks(500);
    const uint32_t first = TickCount;
    Step(1);
    Ticks(2);
    Step(2);
    PollPlatformQuiet(1000);
    EXPECT_EQ(TickCount, first + RecoveryWriteInterval);
    EXPECT_EQ(OnDisk(), Level());

    // A part in hand waits for its release, which is input: no wake for it.
    Ticks(2);
    Step(3);
    RecoveryUpdate(true);
    const uint32_t held = TickCount;
    PollPlatformQuiet(1000);
    EXPECT_EQ(TickCount, held + 1000);
    CurrentBackend = nullptr;
}

} // namespace
