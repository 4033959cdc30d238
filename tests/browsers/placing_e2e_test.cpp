// Click-to-place in the real program: a part chosen in a palette goes where
// the user clicks, as if it had been added by its browser and moved there;
// Shift keeps placing, Escape and a right click drop it, a full table gives
// the table's message, each part put down is one undo step.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialogs/palette.h"
#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "support/e2e.h"
#include "support/level_files.h"
#include "support/screen_checks.h"
#include "ui/color_scheme.h"

namespace {

const char *const Quit = "key Escape\nwait 5\nkey y\n";

std::string Step(const std::string &command) {
    return command + "\nwait 3\n";
}
std::string At(const char *command, int x, int y) {
    return Step(std::string(command) + " " + std::to_string(x) + " " + std::to_string(y));
}
// Opens the palette of the key and clicks item n (on the first page).
std::string Pick(char key, int n) {
    const int x = PaletteGridX + (n % PaletteColumns) * PaletteCellPitchX + 19;
    const int y = PaletteGridY + (n / PaletteColumns) * PaletteCellPitchY + 14;
    return Step(std::string("key ") + key) + At("click", x, y);
}

int FirstValid(bool objects, int from) {
    for (int n = from; n < (objects ? 16 : 32); ++n)
        if (objects ? ObjectDescriptorValid(n) : TerrainDescriptorValid(n)) return n;
    return -1;
}

class PlacingE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteSampleData(Dir.Path());
        ASSERT_TRUE(LoadSampleGround(Dir.Path()));
        Piece = FirstValid(false, 2);
        Object = FirstValid(true, 2);
        ASSERT_GE(Piece, 0);
        ASSERT_GE(Object, 0);
        Start = EmptyLevel();
        WriteLevel(Dir.File("start.lvl"), Start);
    }
    // Each run saves under a new name, so no run is asked about replacing.
    LevelImageRecord RunAndSave(const std::string &steps) {
        const std::string name = "out" + std::to_string(++Runs) + ".lvl";
        const RunResult r =
            RunDravoli(Dir.Path(), LoadDirectly("start.lvl") + steps + SaveDirectly(name) + Quit);
        EXPECT_EQ(r.ExitCode, 0) << r.Err;
        LevelImageRecord out{};
        EXPECT_TRUE(ReadLevel(Dir.File(name), out));
        return out;
    }
    // The browser's ADD THIS for item n, then a drag from inside the new part
    // (in the middle of the view) that moves it by (dx, dy).
    static std::string AddAndDrag(const char *browser, int n, int x0, int y0, int dx, int dy) {
        std::string s = Step(std::string("key ") + browser);
        for (int i = 0; i < n; ++i)
            s += Step("key Right");
        s += Step("key Enter") + At("move", x0 + 1, y0 + 1) + Step("down") +
             At("move", x0 + 1 + dx, y0 + 1 + dy) + Step("up");
        return s;
    }

    TempDir Dir;
    int Piece = -1, Object = -1, Runs = 0;
    LevelImageRecord Start{};
};

TEST_F(PlacingE2E, APartClickedIntoPlaceIsTheBrowsersPartMovedThere) {
    const int px = 101, py = 57; // the piece's top-left
    const int ox = 203, oy = 90; // the object's, off its 8-pixel grid
    const LevelImageRecord placed = RunAndSave(Pick('t', Piece) + At("click", px, py) +
                                               Pick('o', Object) + At("click", ox, oy));
    ASSERT_EQ(TerrainCount(placed), 1);
    const TerrainEntry t = ReadTerrainEntry(placed, 0);
    EXPECT_EQ(t.PieceNumber, Piece);
    EXPECT_EQ(t.X, px);
    EXPECT_EQ(t.Y, py);
    ASSERT_TRUE(ObjectSlotUsed(placed, 0));
    const ObjectEntry o = ReadObjectEntry(placed, 0);
    EXPECT_EQ(o.ObjectNumber, Object);
    EXPECT_EQ(o.X, (ox + 16) / 8 * 8 - 16); // its grid
    EXPECT_EQ(o.Y, oy);

    // The same through the browsers: added in the middle of the view, then
    // dragged to the same points.
    const int tw = TerrainWidth(Piece), th = TerrainHeight(Piece);
    const int tx0 = 160 - tw / 2, ty0 = 80 - th / 2;
    const int ow = ObjectWidth(Object), oh = ObjectHeight(Object);
    const int ox0 = (160 - ow / 2 + 16) / 8 * 8 - 16, oy0 = 80 - oh / 2;
    const LevelImageRecord browsed =
        RunAndSave(AddAndDrag("Alt+t", Piece, tx0, ty0, px - tx0, py - ty0) +
                   AddAndDrag("Alt+o", Object, ox0, oy0, ox - ox0, oy - oy0));
    EXPECT_EQ(0, std::memcmp(placed.Bytes, browsed.Bytes, LevelImageBytes));
}

// In hand, the part is drawn exactly where the click will put it, with the
// frame of a taken part: the view does not change when it is put down.
TEST_F(PlacingE2E, ThePartInHandLooksAsItWillLie) {
    for (char key : {'t', 'o'}) {
        SCOPED_TRACE(key);
        const std::string hang = Dir.File(std::string("hang-") + key + ".dmp");
        const std::string put = Dir.File(std::string("put-") + key + ".dmp");
        RunAndSave(Pick(key, key == 't' ? Piece : Object) + At("move", 203, 57) + "dump " + hang +
                   "\n" + At("click", 203, 57) + "dump " + put + "\n");
        const ScreenDump inHand = LoadDump(hang), down = LoadDump(put);
        ASSERT_TRUE(inHand.Ok && down.Ok);
        // The frame's top-left corner, one pixel outside the part.
        EXPECT_EQ(inHand.At(202, 56), FrameColour);
        EXPECT_TRUE(SameArea(inHand, down, 0, 0, 319, 159));
    }
}

TEST_F(PlacingE2E, ShiftKeepsPlacingAndEachPartIsOneUndoStep) {
    const LevelImageRecord out =
        RunAndSave(Pick('t', Piece) + Step("hold LShift") + At("click", 40, 40) +
                   At("click", 120, 40) + Step("release LShift") + At("click", 200, 40) +
                   // Not in hand any more: a click takes what lies there.
                   At("click", 200, 140) + Step("key Ctrl+z"));
    ASSERT_EQ(TerrainCount(out), 2);
    EXPECT_EQ(ReadTerrainEntry(out, 0).X, 40);
    EXPECT_EQ(ReadTerrainEntry(out, 1).X, 120);
    EXPECT_EQ(ReadTerrainEntry(out, 1).Y, 40);
}

TEST_F(PlacingE2E, EscapeAndARightClickDropThePartWithNothingAdded) {
    const LevelImageRecord out =
        RunAndSave(Pick('t', Piece) + At("move", 100, 60) + Step("key Escape") + Pick('o', Object) +
                   At("move", 250, 100) + At("rclick", 250, 100) + "dump " +
                   Dir.File("dropped.dmp") + "\n" + At("click", 250, 100));
    EXPECT_EQ(0, std::memcmp(out.Bytes, Start.Bytes, LevelImageBytes));
    // No quit question after Escape, no context menu after the right click
    // (it would stand at (130, 100)); the view is empty again.
    const ScreenDump d = LoadDump(Dir.File("dropped.dmp"));
    ASSERT_TRUE(d.Ok);
    EXPECT_TRUE(AreaLacks(d, 0, 0, 319, 159, ColPanelFace));
}

TEST_F(PlacingE2E, AFullTableShowsItsMessageAndAddsNothing) {
    for (int slot = 0; slot < ObjectSlots; ++slot)
        WriteObjectEntry(Start, slot, ObjectEntry{static_cast<int16_t>(40 * slot), 20, 0, 0});
    WriteLevel(Dir.File("start.lvl"), Start);
    const LevelImageRecord out = RunAndSave(Pick('o', Object) + At("click", 100, 100) + "dump " +
                                            Dir.File("full.dmp") + "\n" + Step("key Enter"));
    EXPECT_EQ(0, std::memcmp(out.Bytes, Start.Bytes, LevelImageBytes));
    const ScreenDump d = LoadDump(Dir.File("full.dmp"));
    EXPECT_TRUE(MessageLineShows(d, 70, 39, 179, 1, "UNABLE TO ADD A NEW"));
    EXPECT_TRUE(MessageLineShows(d, 70, 39, 179, 3, "INTERACTIVE OBJECT."));
    EXPECT_TRUE(MessageLineShows(d, 70, 39, 179, 7, "THE MAXIMUM OF 32"));
}

} // namespace
