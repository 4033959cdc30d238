// The level's history on its own: steps, undo and redo, the limit, the saved
// image and the window title.
#include <gtest/gtest.h>

#include <cstring>

#include "dialogs/unsaved_changes.h"
#include "level/level_history.h"
#include "level/level_image.h"

namespace {

// An image told apart by the number in its first bytes.
LevelImageRecord Image(int n) {
    LevelImageRecord image{};
    image.Bytes[0] = static_cast<uint8_t>(n);
    image.Bytes[1] = static_cast<uint8_t>(n >> 8);
    image.Bytes[2047] = 0x5A;
    return image;
}

int NumberOf(const LevelImageRecord &image) {
    return image.Bytes[0] | image.Bytes[1] << 8;
}

TEST(LevelHistory, UndoAndRedoWalkTheStepsAndStopAtTheEnds) {
    HistoryReset(Image(0));
    EXPECT_FALSE(HistoryRecordStep(Image(0))); // no change, no step
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(HistoryRecordStep(Image(n)));
    LevelImageRecord image = Image(3);
    for (int expected : {2, 1, 0}) {
        ASSERT_TRUE(HistoryUndo(image));
        EXPECT_EQ(NumberOf(image), expected);
    }
    image = Image(77);
    EXPECT_FALSE(HistoryUndo(image));
    EXPECT_EQ(NumberOf(image), 77); // untouched at the end of the stack
    for (int expected : {1, 2, 3}) {
        ASSERT_TRUE(HistoryRedo(image));
        EXPECT_EQ(NumberOf(image), expected);
    }
    EXPECT_FALSE(HistoryRedo(image));
    EXPECT_EQ(std::memcmp(image.Bytes, Image(3).Bytes, LevelImageBytes), 0);
}

TEST(LevelHistory, AChangeAfterUndoDropsTheRedoSteps) {
    HistoryReset(Image(0));
    HistoryRecordStep(Image(1));
    HistoryRecordStep(Image(2));
    LevelImageRecord image = Image(2);
    ASSERT_TRUE(HistoryUndo(image));
    ASSERT_TRUE(HistoryRecordStep(Image(9)));
    image = Image(9);
    EXPECT_FALSE(HistoryRedo(image));
    ASSERT_TRUE(HistoryUndo(image));
    EXPECT_EQ(NumberOf(image), 1);
}

TEST(LevelHistory, TheLast1000StepsAreKept) {
    HistoryReset(Image(0));
    for (int n = 1; n <= 1001; ++n)
        ASSERT_TRUE(HistoryRecordStep(Image(n)));
    LevelImageRecord image = Image(1001);
    int undone = 0;
    while (HistoryUndo(image))
        ++undone;
    EXPECT_EQ(undone, 1000);
    EXPECT_EQ(NumberOf(image), 1); // the image before step 1 is gone
    int redone = 0;
    while (HistoryRedo(image))
        ++redone;
    EXPECT_EQ(redone, 1000);
    EXPECT_EQ(NumberOf(image), 1001);
}

TEST(LevelHistory, UnsavedChangesFollowTheSavedImage) {
    LevelHistory = LevelHistoryRecord{};
    LevelImage = Image(5);
    EXPECT_FALSE(LevelHasUnsavedChanges()); // no history yet: nothing is guarded
    HistoryReset(Image(5));
    EXPECT_FALSE(LevelHasUnsavedChanges());
    LevelImage = Image(6);
    EXPECT_TRUE(LevelHasUnsavedChanges());
    MarkLevelSaved(LevelImage);
    EXPECT_FALSE(LevelHasUnsavedChanges());
    LevelImage = Image(5); // back to what was saved before is a change again
    EXPECT_TRUE(LevelHasUnsavedChanges());

    MarkLevelSaved(LevelImage); // nothing to lose: not asked
    EXPECT_TRUE(ConfirmLoseUnsavedChanges());
}

TEST(LevelHistory, WindowTitle) {
    struct Case {
        const char *Title; // 32 bytes
        bool Unsaved;
        const char *Expected;
    };
    const Case cases[] = {
        {"   TIGHTROPE CITY               ", true, "Dravoli - TIGHTROPE CITY *"},
        {"   TIGHTROPE CITY               ", false, "Dravoli - TIGHTROPE CITY"},
        {"                                ", true, "Dravoli *"},
        {"                                ", false, "Dravoli"},
        {"A\x01\xFF"
         "B                            ",
         false, "Dravoli - A??B"},
    };
    for (const Case &c : cases) {
        LevelImageRecord image{};
        std::memcpy(image.Bytes + OffsetTitle, c.Title, TitleLength);
        EXPECT_EQ(LevelWindowTitle(image, c.Unsaved), c.Expected) << c.Title;
    }
}

} // namespace
