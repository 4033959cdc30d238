// Switching the level to another graphic set, in-process on the sample sets
// 0 (1056-byte ground file) and 1 (1040 bytes).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialogs/change_graphic_set.h"
#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "level/renderer.h"
#include "level_ops/scripted.h"
#include "platform/font.h"
#include "platform/video.h"
#include "support/dialog_harness.h"
#include "support/e2e.h"
#include "ui/color_scheme.h"
#include "ui/dialog_state.h"

namespace {

// The digit in the number box, by the top four rows of its cell (the
// blinking edit cursor may cover the two below).
bool ShowsDigit(const ScreenDump &dump, const std::string &digit) {
    static uint8_t scratch[ScreenBytes];
    std::memset(scratch, 0, sizeof scratch);
    uint8_t *saved = DrawSurface;
    DrawSurface = scratch;
    DrawText(134, 97, ColEditedText, digit);
    DrawSurface = saved;
    for (int y = 97; y < 101; ++y)
        for (int x = 134; x < 140; ++x)
            if ((scratch[y * ScreenWidth + x] == ColEditedText) != (dump.At(x, y) == ColEditedText))
                return false;
    return true;
}

class ChangeSet : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(getcwd(savedCwd_, sizeof savedCwd_), nullptr);
        WriteSampleData(dir_.Path());
        ASSERT_EQ(chdir(dir_.Path().c_str()), 0);
        Reset();
    }

    // Set 0 loaded, a new level with a piece and an object, a clean screen.
    void Reset() {
        AttachTestBuffers();
        ResetEditorRecords();
        SetDefaultSettings();
        ASSERT_TRUE(LoadGraphicSet(0, TerrainImages, ObjectImages, DataFileBuffer));
        ApplySetPalette();
        NewLevel();
        EditorState.ViewX = 0;
        // A piece and an object that both sets have, in view.
        piece_ = FirstValidPiece();
        object_ = FirstValidObject();
        ASSERT_GE(piece_, 0);
        ASSERT_GE(object_, 0);
        WriteTerrainEntry(LevelImage, 0, TerrainEntry{40, 60, static_cast<uint8_t>(piece_), 0});
        WriteObjectEntry(LevelImage, 0, ObjectEntry{120, 50, static_cast<uint8_t>(object_), 0});
        ClearSelection();
        DrawSurface = Screen;
        ClipWindow = ClipWindowRecord{0, 319, 0, 199};
        std::memset(Screen, ColBackground, ScreenBytes);
        std::memcpy(groundBefore_, GroundData, GroundDataBytes);
        terrainBefore_.assign(TerrainImages, TerrainImages + ImageStoreBytes);
    }
    void TearDown() override { ASSERT_EQ(chdir(savedCwd_), 0); }

    // Valid in set 0 and in set 1 (by their ground files).
    int FirstValidPiece() {
        const std::vector<uint8_t> g1 = ReadFileBytes(dir_.File("ground1o.dat"));
        for (int n = 0; n < 64; ++n)
            if (TerrainDescriptorValid(n) && g1[432 + n * 8] >= 8 && g1[432 + n * 8 + 1] > 0)
                return n;
        return -1;
    }
    int FirstValidObject() {
        const std::vector<uint8_t> g1 = ReadFileBytes(dir_.File("ground1o.dat"));
        for (int n = 0; n < 16; ++n)
            if (ObjectDescriptorValid(n) && g1[n * 27 + 4] >= 8 && g1[n * 27 + 5] > 0) return n;
        return -1;
    }

    void Run(const std::string &script) { RunScripted(ChangeGraphicSet, script); }

    // The message box that refuses a set.
    void ExpectRefusal(const std::string &dumpName, char digit) {
        const ScreenDump m = LoadDump(dir_.File(dumpName));
        ASSERT_TRUE(m.Ok);
        EXPECT_TRUE(ShowsLine(m, 70, 70, 180, 1, "CAN NOT LOAD LEVEL GRAPHIC"));
        EXPECT_TRUE(ShowsLine(m, 70, 70, 180, 3, std::string("SET #") + digit + " ."));
    }

    bool SetUnchanged() const {
        return std::memcmp(groundBefore_, GroundData, GroundDataBytes) == 0 &&
               std::memcmp(terrainBefore_.data(), TerrainImages, ImageStoreBytes) == 0;
    }

    TempDir dir_;
    char savedCwd_[4096];
    int piece_ = -1;
    int object_ = -1;
    uint8_t groundBefore_[GroundDataBytes];
    std::vector<uint8_t> terrainBefore_;
};

TEST_F(ChangeSet, EscapeChangesNothing) {
    std::vector<uint8_t> screen(Screen, Screen + ScreenBytes);
    Run("dump d\ntype 1\nkey Escape\n");
    const ScreenDump d = LoadDump(dir_.File("d"));
    ASSERT_TRUE(d.Ok);
    EXPECT_TRUE(ShowsText(d, 85, 67, "PLEASE ENTER THE GRAPHIC", ColLabelText));
    EXPECT_TRUE(ShowsText(d, 85, 77, "SET # YOU WANT TO LOAD :", ColLabelText));
    EXPECT_TRUE(ShowsText(d, 100, 97, "SET #", ColLabelText));
    EXPECT_TRUE(ShowsText(d, 85, 117, "ENTER=ACCEPT , ESC=CANCEL", ColLabelText));
    EXPECT_TRUE(ShowsDigit(d, "0")); // the set in use
    EXPECT_EQ(DialogState.DialogCancelled, 1);
    EXPECT_EQ(DialogState.ScreenRefreshRequest, 1);
    EXPECT_EQ(GraphicSetState.CurrentGraphicSet, 0);
    EXPECT_EQ(LevelImage.Bytes[27], 0);
    EXPECT_TRUE(SetUnchanged());
    EXPECT_EQ(std::vector<uint8_t>(Screen, Screen + ScreenBytes), screen);
}

TEST_F(ChangeSet, ConfirmedSetIsLoadedWrittenIntoTheLevelAndDrawn) {
    std::vector<uint8_t> set0View(RenderBytes);
    RenderLevel(0, TerrainImages, ObjectImages, set0View.data(),
                EditorState.EditorSettings.DisplayFlags);
    EditorState.Selection =
        SelectionRecord{120, 50, 1, 1, PartObject, static_cast<uint8_t>(object_ + 16), 0, 0};
    LevelImage.Bytes[26] = 0x12;
    Run("type 1\nkey Enter\n");

    EXPECT_EQ(DialogState.DialogCancelled, 0);
    EXPECT_EQ(DialogState.ScreenRefreshRequest, 1);
    EXPECT_EQ(GraphicSetState.CurrentGraphicSet, 1);
    EXPECT_EQ(GroundVariant, 0);
    EXPECT_EQ(LevelImage.Bytes[26], 0x12);
    EXPECT_EQ(LevelImage.Bytes[27], 1);
    // The palette of set 1 is in use.
    uint8_t palette[16][3];
    std::memcpy(palette, Palette, sizeof palette);
    ApplySetPalette();
    EXPECT_EQ(std::memcmp(palette, Palette, sizeof palette), 0);

    // The selection takes its size from set 1 (object number modulo 16).
    const SelectionRecord &s = EditorState.Selection;
    EXPECT_EQ(s.Width, ObjectWidth(object_));
    EXPECT_EQ(s.Height, ObjectHeight(object_));

    // Rows 0..159 show the level drawn with set 1, plus the selection frame.
    std::vector<uint8_t> view(RenderBytes);
    RenderLevel(0, TerrainImages, ObjectImages, view.data(),
                EditorState.EditorSettings.DisplayFlags);
    EXPECT_NE(view, set0View);
    EXPECT_EQ(std::memcmp(OffscreenBuffer, view.data(), RenderBytes), 0);
    const int x1 = s.X - 1, y1 = s.Y - 1, x2 = s.X + s.Width, y2 = s.Y + s.Height;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (x == x1 || x == x2 || y == y1 || y == y2) view[y * RenderWidth + x] = FrameColour;
    EXPECT_EQ(std::memcmp(Screen, view.data(), RenderBytes), 0);
}

TEST_F(ChangeSet, RefusedSetsAskAgain) {
    // Set 2: a ground file of neither length; set 3: the ground file of set 1
    // but an image file without sections; set 5: nothing.
    std::vector<uint8_t> ground = ReadFileBytes(dir_.File("ground0o.dat"));
    ground.resize(1000);
    WriteFileBytes(dir_.File("ground2o.dat"), ground);
    WriteFileBytes(dir_.File("vgagr2.dat"), ReadFileBytes(dir_.File("vgagr0.dat")));
    WriteFileBytes(dir_.File("ground3o.dat"), ReadFileBytes(dir_.File("ground1o.dat")));
    WriteFileBytes(dir_.File("ground3.dat"), {});
    for (char digit : {'5', '2', '3'}) {
        SCOPED_TRACE(digit);
        Reset();
        Run(std::string("type ") + digit + "\nkey Enter\ndump m\nkey Enter\ndump again\n" +
            "key Escape\n");
        ExpectRefusal("m", digit);
        // The number is asked again, with the refused digit still in the box.
        const ScreenDump again = LoadDump(dir_.File("again"));
        ASSERT_TRUE(again.Ok);
        EXPECT_TRUE(ShowsText(again, 85, 67, "PLEASE ENTER THE GRAPHIC", ColLabelText));
        EXPECT_TRUE(ShowsDigit(again, std::string(1, digit)));
        EXPECT_EQ(DialogState.DialogCancelled, 1);
        EXPECT_EQ(GraphicSetState.CurrentGraphicSet, 0);
        EXPECT_EQ(LevelImage.Bytes[27], 0);
        EXPECT_TRUE(SetUnchanged());
    }
    // After a refusal another number is taken.
    Reset();
    Run("type 5\nkey Enter\nkey Enter\ntype 1\nkey Enter\n");
    EXPECT_EQ(DialogState.DialogCancelled, 0);
    EXPECT_EQ(GraphicSetState.CurrentGraphicSet, 1);
    EXPECT_EQ(LevelImage.Bytes[27], 1);
}

} // namespace
