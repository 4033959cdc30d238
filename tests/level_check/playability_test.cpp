// What keeps a level from being played: found after the check's questions,
// told in a box of its own, and nothing said beyond the Parts' box when the
// level can be played.
#include <cstring>
#include <string>
#include <vector>

#include "check_fixture.h"
#include "dialogs/level_check_dialog.h"
#include "dialogs/playability_box.h"
#include "level/level_check.h"
#include "level/playability.h"
#include "ui/message_box.h"

namespace {

constexpr uint8_t ExitObject = 0;    // 32 x 20 in the test set, made an exit below
constexpr uint8_t TrapObject = 3;    // 24 x 12, no effect
constexpr uint8_t InvalidObject = 2; // width 4

void PutObject(int slot, int x, uint8_t number) {
    WriteObjectEntry(LevelImage, slot, ObjectEntry{static_cast<int16_t>(x), 40, number, 0});
}

void SetWord(int offset, uint16_t value) {
    SetLevelWord(LevelImage, offset, value);
}

class Playability : public CheckDialogs {
  protected:
    void SetUp() override {
        CheckDialogs::SetUp();
        GroundData[ObjectDescriptorOffset(ExitObject) + 20] = TriggerEffectExit;
        // A level that can be played: one entrance, one exit, 40 out, 20 to save, 5 minutes.
        PutObject(0, 100, EntranceObjectNumber);
        PutObject(1, 400, ExitObject);
    }
};

struct Case {
    const char *Name;
    void (*Change)();
    uint8_t Expected;
};

const Case Cases[] = {
    {"playable", [] {}, 0},
    {"no entrance", [] { ClearObjectSlot(LevelImage, 0); }, PlayNoEntrance},
    {"no exit", [] { ClearObjectSlot(LevelImage, 1); }, PlayNoExit},
    // Only the descriptor's effect makes an exit, not the object's number.
    {"exit effect elsewhere",
     [] {
         GroundData[ObjectDescriptorOffset(ExitObject) + 20] = 0;
         GroundData[ObjectDescriptorOffset(TrapObject) + 20] = TriggerEffectExit;
     },
     PlayNoExit},
    {"exit effect on another object",
     [] {
         GroundData[ObjectDescriptorOffset(TrapObject) + 20] = TriggerEffectExit;
         PutObject(1, 400, TrapObject);
     },
     0},
    // An object the set cannot draw is no exit, whatever its byte 20 says.
    {"invalid exit",
     [] {
         GroundData[ObjectDescriptorOffset(InvalidObject) + 20] = TriggerEffectExit;
         PutObject(1, 400, InvalidObject);
     },
     PlayNoExit},
    {"save more than out", [] { SetWord(OffsetRescueCount, 41); }, PlaySaveMoreThanOut},
    {"save all", [] { SetWord(OffsetRescueCount, 40); }, 0},
    {"no lemmings", [] { SetWord(OffsetLemmingCount, 0); }, PlayNoLemmings | PlaySaveMoreThanOut},
    {"none out none saved",
     [] {
         SetWord(OffsetLemmingCount, 0);
         SetWord(OffsetRescueCount, 0);
     },
     PlayNoLemmings},
    {"no time", [] { SetWord(OffsetTimeLimit, 0); }, PlayNoTime},
    // The game reads whole words: a high byte alone is not 0.
    {"time in the high byte", [] { SetWord(OffsetTimeLimit, 0x0100); }, 0},
    {"four entrances",
     [] {
         for (int slot = 2; slot < 5; ++slot)
             PutObject(slot, 100 + 40 * slot, EntranceObjectNumber);
     },
     0},
    {"five entrances",
     [] {
         for (int slot = 2; slot < 6; ++slot)
             PutObject(slot, 100 + 40 * slot, EntranceObjectNumber);
     },
     PlayTooManyEntrances},
    {"everything",
     [] {
         std::memset(LevelImage.Bytes + OffsetObjects, 0, ObjectSlots * 8);
         SetWord(OffsetLemmingCount, 0);
         SetWord(OffsetRescueCount, 1);
         SetWord(OffsetTimeLimit, 0);
     },
     PlayNoEntrance | PlayNoExit | PlaySaveMoreThanOut | PlayNoLemmings | PlayNoTime},
};

TEST_F(Playability, EachFindingAloneAndTogether) {
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        c.Change();
        EXPECT_EQ(FindPlayProblems(LevelImage).Problems, c.Expected);
    }
}

TEST_F(Playability, SixEntrancesAreCounted) {
    for (int slot = 2; slot < 7; ++slot)
        PutObject(slot, 100 + 40 * slot, EntranceObjectNumber);
    const PlayFindings f = FindPlayProblems(LevelImage);
    EXPECT_EQ(f.Entrances, 6);
    EXPECT_NE(PlayProblemsText(f).find("MORE THAN 4 ENTRANCES (6)"), std::string::npos);
}

// The box's lines: the heading, then one line per finding, in order.
TEST_F(Playability, TheCheckTellsEveryFindingInItsOwnBoxAndRemovesNothing) {
    std::memset(LevelImage.Bytes + OffsetObjects, 0, ObjectSlots * 8);
    for (int slot = 0; slot < 5; ++slot)
        PutObject(slot, 100 + 40 * slot, EntranceObjectNumber);
    SetWord(OffsetLemmingCount, 0);
    SetWord(OffsetRescueCount, 1);
    SetWord(OffsetTimeLimit, 0);
    const std::vector<uint8_t> before = LevelBytes();
    Run([] { CheckLevel(CheckAllKinds); }, DumpCommand("p") + "key Enter\n");

    const ScreenDump box = Dump("p");
    ASSERT_TRUE(box.Ok);
    // Eight lines: 6 x 8 + 21 = 69 rows, centred on the view's middle row.
    const int x = 50, y = 80 - 69 / 2, w = 220;
    const char *lines[] = {
        "THE LEVEL IS NOT READY TO PLAY :", "NO EXIT",           "MORE TO BE SAVED THAN LET OUT",
        "NO LEMMINGS TO LET OUT",           "PLAYING TIME IS 0", "MORE THAN 4 ENTRANCES (5)"};
    EXPECT_TRUE(ShowsLine(box, x, y, w, 1, lines[0]));
    for (int k = 1; k < 6; ++k)
        EXPECT_TRUE(ShowsLine(box, x, y, w, k + 2, lines[k])) << lines[k];
    EXPECT_FALSE(ShowsLine(box, 60, 50, 200, 1, "DRAVOLI DID NOT DETECT"));
    EXPECT_EQ(LevelBytes(), before);
    EXPECT_EQ(DialogState.ScreenRefreshRequest, 1);
}

// Questions first, on the level as found; the box about play after them, on
// the level as the answers left it.
TEST_F(Playability, TheBoxFollowsTheQuestionsOnTheLevelTheyLeft) {
    PutObject(1, 1600, ExitObject); // the only exit lies outside
    Run([] { CheckLevel(CheckAllKinds); },
        DumpCommand("q") + "key y\n" + DumpCommand("p") + "key Enter\n");
    EXPECT_TRUE(ShowsLine(Dump("q"), 40, 50, 240, 1, "THERE IS ONE INTERACTIVE OBJECT"));
    const ScreenDump box = Dump("p");
    EXPECT_TRUE(ShowsLine(box, 50, 80 - 45 / 2, 220, 3, "NO EXIT"));
    EXPECT_FALSE(ObjectSlotUsed(LevelImage, 1));
}

// On a level that can be played the check shows the Parts' box, pixel for
// pixel, and no other.
TEST_F(Playability, APlayableLevelGetsOnlyThePartsBox) {
    std::vector<uint8_t> background(ScreenBytes);
    for (int i = 0; i < ScreenBytes; ++i)
        background[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 13);
    std::memcpy(Screen, background.data(), ScreenBytes);
    Run([] { CheckLevel(CheckAllKinds); }, DumpCommand("check") + "key Enter\n");
    std::memcpy(Screen, background.data(), ScreenBytes);
    Run(
        [] {
            ShowMessageBox(60, 50, 200, 50,
                           "\rDRAVOLI DID NOT DETECT\r\rNONE OF SELECTED PROBLEMS.");
        },
        DumpCommand("parts") + "key Enter\n");
    const ScreenDump check = Dump("check"), parts = Dump("parts");
    ASSERT_TRUE(check.Ok && parts.Ok);
    EXPECT_EQ(check.Pixels, parts.Pixels);
    EXPECT_EQ(std::memcmp(Screen, background.data(), ScreenBytes), 0);
}

} // namespace
