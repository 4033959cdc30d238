// The selection dialogs and the screen jump in the real program, reached
// through the edit, miscellaneous and context menus; the saved level shows
// which part the editor had selected (an arrow key moved it).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/graphic_set.h"
#include "level/level_image.h"
#include "support/e2e.h"
#include "support/text_pixels.h"
#include "ui/color_scheme.h"

namespace {

struct Size {
    int Number = -1, Width = 0, Height = 0;
};

// The first object and terrain piece of the sample set 0 at least 8 x 8.
void SampleParts(const std::string &dir, Size &object, Size &piece) {
    const std::vector<uint8_t> ground = ReadFileBytes(dir + "/ground0o.dat");
    ASSERT_TRUE(ground.size() == GroundFileBytesVga || ground.size() == GroundFileBytesOld);
    std::memset(GroundData, 0, GroundDataBytes);
    std::memcpy(GroundData, ground.data(), ground.size());
    GroundVariant = static_cast<uint8_t>(ground.size() - GroundFileBytesOld);
    for (int n = 0; n < ObjectDescriptorCount && object.Number < 0; ++n)
        if (ObjectDescriptorValid(n) && ObjectHeight(n) >= 8)
            object = {n, ObjectWidth(n), ObjectHeight(n)};
    for (int n = 0; n < TerrainDescriptorCount && piece.Number < 0; ++n)
        if (TerrainDescriptorValid(n) && TerrainHeight(n) >= 8)
            piece = {n, TerrainWidth(n), TerrainHeight(n)};
    ASSERT_GE(object.Number, 0);
    ASSERT_GE(piece.Number, 0);
}

// A new level of set 0 with its view at 0, written as start.lvl.
class SelectionE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteSampleData(dir_.Path());
        SampleParts(dir_.Path(), object_, piece_);
        GraphicSetState.CurrentGraphicSet = 0;
        NewLevel();
        SetLevelWord(LevelImage, OffsetScreenStart, 0);
    }
    void Object(int slot, int x, int y) {
        WriteObjectEntry(LevelImage, slot,
                         ObjectEntry{static_cast<int16_t>(x), static_cast<int16_t>(y),
                                     static_cast<uint8_t>(object_.Number), 0});
    }
    void Piece(int slot, int x, int y) {
        WriteTerrainEntry(LevelImage, slot,
                          TerrainEntry{static_cast<int16_t>(x), static_cast<int16_t>(y),
                                       static_cast<uint8_t>(piece_.Number), 0});
    }
    // Loads start.lvl, runs the steps, saves out.lvl and quits; the saved level.
    LevelImageRecord Run(const std::string &steps) {
        WriteFileBytes(dir_.File("start.lvl"),
                       std::vector<uint8_t>(LevelImage.Bytes, LevelImage.Bytes + LevelImageBytes));
        const std::string script = "wait 5\nkey Alt+f\nwait 5\nkey d\nwait 5\ntype start.lvl\n"
                                   "key Enter\nwait 5\n" +
                                   steps +
                                   "key Alt+f\nwait 5\nkey v\nwait 5\ntype out.lvl\nkey "
                                   "Enter\nwait 5\nkey Escape\nwait 5\nkey y\n";
        const RunResult r = RunDravoli(dir_.Path(), script);
        EXPECT_EQ(r.ExitCode, 0) << r.Err;
        LevelImageRecord saved{};
        const std::vector<uint8_t> bytes = ReadFileBytes(dir_.File("out.lvl"));
        EXPECT_EQ(bytes.size(), static_cast<size_t>(LevelImageBytes));
        if (bytes.size() == LevelImageBytes) std::memcpy(saved.Bytes, bytes.data(), bytes.size());
        return saved;
    }
    ScreenDump Dump(const std::string &name) const { return LoadDump(dir_.File(name)); }

    TempDir dir_;
    Size object_, piece_;
};

bool Shows(const ScreenDump &d, int x, int y, const std::string &text, uint8_t colour) {
    if (!d.Ok) return false;
    for (int i : TextPixels(x, y, text))
        if (d.Pixels[i] != colour) return false;
    return true;
}

TEST_F(SelectionE2E, SelectThroughReachesTheRightEndOfTheLevel) {
    Piece(0, 100, 60);
    Piece(1, 1500, 60);
    const LevelImageRecord saved = Run("key Alt+e\nwait 5\nkey t\nwait 5\n"
                                       "click 236 57\nclick 180 76\n"         // TERRAIN PIECE
                                       "click 225 71\ntype 1510\nkey Enter\n" // x
                                       "click 225 85\ntype 0062\nkey Enter\n" // y
                                       "dump dialog.dmp\nkey Enter\nwait 5\ndump selected.dmp\n"
                                       "key Right\nwait 5\n");
    const ScreenDump dialog = Dump("dialog.dmp");
    EXPECT_TRUE(Shows(dialog, 78, 40, "SELECT BY POSITION AND HIT :", ColLabelText));
    EXPECT_TRUE(Shows(dialog, 214, 69, "1510", ColEditedText));
    // The view went to the right end; the piece is framed there.
    const ScreenDump selected = Dump("selected.dmp");
    ASSERT_TRUE(selected.Ok);
    EXPECT_EQ(selected.At(1500 - 1264 - 1, 62), FrameColour);
    EXPECT_EQ(ReadTerrainEntry(saved, 1).X, 1501);
    EXPECT_EQ(ReadTerrainEntry(saved, 0).X, 100);
}

TEST_F(SelectionE2E, SelectByOrderOffersTheClosestSlot) {
    Object(5, 200, 40);
    Object(10, 400, 40);
    const LevelImageRecord saved = Run("key Alt+e\nwait 5\nkey o\nwait 5\n"
                                       "click 226 85\ntype 07\nkey Enter\n"
                                       "key Enter\nwait 5\ndump ask.dmp\nkey y\nwait 5\n"
                                       "key Down\nwait 5\n");
    const ScreenDump ask = Dump("ask.dmp");
    const std::string line = "NUMBER 07 DOES NOT EXIST.";
    EXPECT_TRUE(Shows(ask, 60 + (200 - 6 * static_cast<int>(line.size())) / 2, 40 + 4 + 6 * 3, line,
                      ColMessageText));
    EXPECT_EQ(ReadObjectEntry(saved, 5).Y, 41); // slot 8, 6, 9, then 5
    EXPECT_EQ(ReadObjectEntry(saved, 10).Y, 40);
}

// The part is far from the view when the jump opens: the view is centred on
// it first; a click on the bar then takes the view and the part along.
TEST_F(SelectionE2E, MiscMenuJumpCarriesTheSelectedObject) {
    Object(0, 96, 40);
    const LevelImageRecord saved =
        Run("click 98 42\nwait 5\nkey End\nwait 5\n"
            "key Alt+m\nwait 5\nkey j\nwait 5\ndump open.dmp\n"
            "click 160 30\nwait 5\nkey Enter\nwait 5\ndump closed.dmp\n");
    const ScreenDump open = Dump("open.dmp");
    ASSERT_TRUE(open.Ok);
    EXPECT_TRUE(Shows(open, 77, 5, "POINT ON PLACE TO JUMP :", ColLabelText));
    EXPECT_TRUE(Shows(open, 158, 58, "0000", ColEditedText)); // centred: 96 + w/2 - 160 < 0
    EXPECT_EQ(open.At(80 - 3, 13), ColLight);                 // the marker at the left end
    const ScreenDump closed = Dump("closed.dmp");
    ASSERT_TRUE(closed.Ok);
    EXPECT_EQ(closed.At(96 - 1, 42), FrameColour); // same column, now level x 736
    EXPECT_EQ(ReadObjectEntry(saved, 0).X, 736);
}

TEST_F(SelectionE2E, ContextMenuJumpToATypedStart) {
    // Right click on nothing: the menu's fourth line is FAST SCREEN JUMP.
    const LevelImageRecord saved = Run("rclick 20 100\nwait 5\nclick 80 142\nwait 5\n"
                                       "click 169 60\ntype 0613\nkey Enter\nkey Enter\nwait 5\n"
                                       "key Alt+e\nwait 5\nkey s\nwait 5\n");
    // The new steel area lands in the middle of the view at 613.
    ASSERT_TRUE(SteelSlotUsed(saved, 0));
    EXPECT_EQ(ReadSteelEntry(saved, 0).X, (613 + 144) / 4 * 4);
}

} // namespace
