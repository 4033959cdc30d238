// The edit menu in the real program: its look without a selection, its keys,
// removing with both answers, the drawing order and a full table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gfx/graphic_set.h"
#include "level/level_image.h"
#include "menus/menus_support.h"
#include "ui/color_scheme.h"

namespace {

// The menu's rectangle on the screen.
constexpr int MenuX1 = 20, MenuY1 = 12, MenuX2 = 300, MenuY2 = 147;

// Top-left corners of the five buttons that act on the selected part. Each is checked as a 100 by
// 11 caption area. Caption holds the label shown with a selection and names the failing button in
// messages.
struct PartButton {
    int X, Y;
    const char *Caption;
};
const PartButton PartButtons[] = {{40, 41, "PROPERTIES"},
                                  {40, 56, "REPLICATE"},
                                  {40, 71, "REMOVE"},
                                  {178, 41, "BRING TO FRONT"},
                                  {178, 56, "SEND TO BACK"}};

// Script text for a click at screen point (x, y), followed by the same "wait 5" the other steps
// use. The second and third tests click the middle of a part to select it.
std::string Click(int x, int y) {
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 5\n";
}
// Out of the menu's way, in the level view.
const std::string PointerAside = "move 10 150\nwait 5\n";

// Opens the menu on the start's new level with nothing selected and dumps it. It then presses
// every part key and dumps again. Last, it adds steel with s, saves and quits.
TEST(EditMenuE2E, NothingSelectedShowsDashesIgnoresPartKeysAndAddsSteelInTheMiddle) {
    TempDir dir;
    WriteSampleData(dir.Path());
    // The new level of the start: the view at 632.
    std::string script =
        std::string("wait 5\n") + PointerAside + "key Alt+e\nwait 5\ndump open.dmp\n";
    // These are the lower and upper case keys of the part buttons. With no selection none may act,
    // so keys.dmp must match open.dmp pixel for pixel.
    script += "key p\nkey r\nkey m\nkey f\nkey b\nkey P\nkey B\nwait 5\ndump keys.dmp\n";
    script += "key s\nwait 5\ndump closed.dmp\n" + SaveDirectly("out.lvl") + Quit;
    ASSERT_TRUE(RunScript(dir.Path(), script));

    const ScreenDump open = LoadDump(dir.File("open.dmp"));
    for (const PartButton &b : PartButtons)
        EXPECT_TRUE(CaptionShows(open, b.X, b.Y, 100, 11, "----------")) << b.Caption;
    // The two buttons that need no selection keep their captions.
    EXPECT_TRUE(CaptionShows(open, 40, 99, 100, 11, "ADD STEEL AREA"));
    EXPECT_TRUE(CaptionShows(open, 178, 114, 100, 11, "UNSELECT PART"));
    EXPECT_TRUE(TextPixelsHave(open, 28, 17, "CHOOSE EDIT MENU OPERATION :", ColLabelText));
    // Gives a section label's position and its underline, drawn on row LineY from LineX1 to LineX2
    // inclusive.
    struct Group {
        int X, Y;
        const char *Label;
        int LineY, LineX1, LineX2;
    };
    for (const Group &g : {Group{34, 30, "CURRENT SELECTION :", 37, 34, 147},
                           Group{34, 88, "SPECIAL OPERATIONS :", 95, 34, 153},
                           Group{172, 30, "Z-ORDER ARRANGING :", 37, 172, 285},
                           Group{172, 73, "SELECTING RELATED :", 80, 172, 285}}) {
        EXPECT_TRUE(TextPixelsHave(open, g.X, g.Y, g.Label, ColLabelText));
        // Every pixel of the underline must be label colour, and the one just past its end must
        // not be. For the first group, x 34 through 147 are coloured and x 148 is not, so the line
        // has its exact length.
        for (int x = g.LineX1; x <= g.LineX2; ++x)
            EXPECT_EQ(open.At(x, g.LineY), ColLabelText) << g.Label << " line at x " << x;
        EXPECT_NE(open.At(g.LineX2 + 1, g.LineY), ColLabelText) << g.Label;
    }

    // The part keys changed nothing: the menu is still there as it was.
    EXPECT_TRUE(SameArea(open, LoadDump(dir.File("keys.dmp")), 0, 0, 319, 159));

    // S closed the menu; the new area is framed as the selection.
    const ScreenDump closed = LoadDump(dir.File("closed.dmp"));
    // AreaLacks finds no panel-face pixel in the menu rectangle, which means the menu is no longer
    // drawn.
    EXPECT_TRUE(AreaLacks(closed, MenuX1, MenuY1, MenuX2, MenuY2, ColPanelFace));
    // The frame lies one pixel outside the 32 by 32 area at screen (144, 64). Its top-left corner
    // is at (143, 63) and its bottom-right corner at (144 + 32, 64 + 32) = (176, 96).
    EXPECT_EQ(closed.At(144 - 1, 64 - 1), FrameColour);
    EXPECT_EQ(closed.At(144 + 32, 64 + 32), FrameColour);

    LevelImageRecord saved{};
    ASSERT_TRUE(ReadLevel(dir.File("out.lvl"), saved));
    ASSERT_TRUE(SteelSlotUsed(saved, 0));
    const SteelEntry steel = ReadSteelEntry(saved, 0);
    // The saved X is the level coordinate, view 632 plus screen 144, which gives 776. Y keeps the
    // screen value 64.
    EXPECT_EQ(steel.X, 632 + 144);
    EXPECT_EQ(steel.Y, 64);
    EXPECT_EQ(steel.Width, 32);
    EXPECT_EQ(steel.Height, 32);
    // The new area takes slot 0 only. Every other steel slot stays empty and no terrain is added.
    for (int slot = 1; slot < SteelSlots; ++slot)
        EXPECT_FALSE(SteelSlotUsed(saved, slot)) << slot;
    EXPECT_EQ(TerrainCount(saved), 0);
}

TEST(EditMenuE2E, RemoveAnsweredNoKeepsMenuAndViewYesRemovesAndUnselects) {
    TempDir dir;
    WriteSampleData(dir.Path());
    const SamplePart piece = SamplePiece(dir.Path(), 64, 60);
    // Number stays -1 when the sample set could not be loaded or no piece fits 64 by 60.
    ASSERT_GE(piece.Number, 0);
    // The taken piece lies under the menu, so its frame is hidden by it.
    LevelImageRecord level = EmptyLevel();
    // Two copies of the piece. The one at (100, 50) is selected and removed. The one at x 600 must
    // survive the removal.
    WriteTerrainEntry(level, 0, TerrainEntry{100, 50, static_cast<uint8_t>(piece.Number), 0});
    WriteTerrainEntry(level, 1, TerrainEntry{600, 20, static_cast<uint8_t>(piece.Number), 0});
    WriteLevel(dir.File("in.lvl"), level);

    std::string script = LoadDirectly("in.lvl");
    script += Click(100 + piece.Width / 2, 50 + piece.Height / 2) + PointerAside;
    // p opens PROPERTIES and Escape cancels it. The following dump shows what the menu looks like
    // afterwards.
    script +=
        "key Alt+e\nwait 5\ndump open.dmp\nkey p\nwait 5\nkey Escape\nwait 5\ndump props.dmp\n";
    // m is REMOVE, which asks for confirmation before acting.
    script += "key m\nwait 5\ndump asked.dmp\n";
    script += "key n\nwait 5\ndump no.dmp\n";
    // The second REMOVE is answered with y. The level is saved at once so the file shows the
    // removal.
    script += "key m\nwait 5\nkey y\nwait 5\ndump yes.dmp\n" + SaveDirectly("out.lvl");
    // Opening the menu again shows whether a selection is left.
    script += "key Alt+e\nwait 5\ndump again.dmp\nkey Escape\nwait 5\n" + std::string(Quit);
    ASSERT_TRUE(RunScript(dir.Path(), script));

    const ScreenDump open = LoadDump(dir.File("open.dmp"));
    EXPECT_TRUE(CaptionShows(open, 40, 71, 100, 11, "REMOVE"));
    // A cancelled PROPERTIES brings the menu back as it was.
    EXPECT_TRUE(SameArea(open, LoadDump(dir.File("props.dmp")), 0, 0, 319, 199));
    // While asked, the menu is gone and the part is marked.
    const ScreenDump asked = LoadDump(dir.File("asked.dmp"));
    EXPECT_EQ(asked.At(99, 49), FrameColour);
    // The top-right frame corner sits at x 100 + Width. For a 64-wide piece that is x 164.
    EXPECT_EQ(asked.At(100 + piece.Width, 49), FrameColour); // corners clear of the box
    // Only rows 12 through 50 are checked, because the question box covers the rest.
    EXPECT_TRUE(AreaLacks(asked, MenuX1, MenuY1, MenuX2, 50, ColPanelFace)); // above the box
    // NO: the menu is back exactly as it was.
    EXPECT_TRUE(SameArea(open, LoadDump(dir.File("no.dmp")), 0, 0, 319, 199));
    // YES: the menu closed.
    EXPECT_TRUE(
        AreaLacks(LoadDump(dir.File("yes.dmp")), MenuX1, MenuY1, MenuX2, MenuY2, ColPanelFace));

    LevelImageRecord saved{};
    ASSERT_TRUE(ReadLevel(dir.File("out.lvl"), saved));
    // Only the piece at x 600 remains, and it now sits in slot 0.
    ASSERT_EQ(TerrainCount(saved), 1);
    EXPECT_EQ(ReadTerrainEntry(saved, 0).X, 600);
    // Nothing is selected any more: the part buttons carry dashes.
    EXPECT_TRUE(CaptionShows(LoadDump(dir.File("again.dmp")), 40, 71, 100, 11, "----------"));
}

// Clears a level that holds a piece, an object and its own title, using c and then y. The saved
// file is compared with a new level built in this process.
TEST(EditMenuE2E, ClearTheLevelAnsweredYesStartsANewLevel) {
    TempDir dir;
    WriteSampleData(dir.Path());
    const SamplePart piece = SamplePiece(dir.Path(), 64, 60);
    ASSERT_GE(piece.Number, 0);
    LevelImageRecord level = EmptyLevel();
    WriteTerrainEntry(level, 0, TerrainEntry{100, 50, static_cast<uint8_t>(piece.Number), 0});
    WriteObjectEntry(level, 0, ObjectEntry{400, 50, 0, 0});
    // The 12 title bytes are copied without a terminator. Because a new level's title differs, the
    // compare also proves the title was cleared.
    std::memcpy(level.Bytes + OffsetTitle, "MY OWN LEVEL", 12);
    WriteLevel(dir.File("in.lvl"), level);

    ASSERT_TRUE(RunScript(dir.Path(), LoadDirectly("in.lvl") +
                                          "key Alt+e\nwait 5\nkey c\nwait 5\nkey y\nwait 5\n" +
                                          SaveDirectly("out.lvl") + Quit));
    LevelImageRecord saved{};
    ASSERT_TRUE(ReadLevel(dir.File("out.lvl"), saved));
    // The reference image is built here with set 0 current, and the saved file must match it
    // across all LevelImageBytes.
    GraphicSetState.CurrentGraphicSet = 0;
    NewLevel();
    EXPECT_EQ(0, std::memcmp(saved.Bytes, LevelImage.Bytes, LevelImageBytes));
}

// Six objects fill slots 0 to 5 with distinct bytes, and only slot 3 is in view. BRING TO FRONT
// (f) must move that object to the last slot, and the entries after it shift down by one.
TEST(EditMenuE2E, BringToFrontMovesSlot3OfSixObjectsToTheLastSlotThenUnselect) {
    TempDir dir;
    WriteSampleData(dir.Path());
    const SamplePart object = SampleObject(dir.Path(), 64, 60);
    ASSERT_GE(object.Number, 0);
    LevelImageRecord level = EmptyLevel();
    // Slot 3 alone in the view; the others out of it.
    for (int slot = 0; slot < 6; ++slot) {
        // Slot 3 sits at (96, 23) and is upside down. The other slots lie at 400 + 80 * slot, for
        // example slot 5 at 800, which keeps them out of the view.
        const int16_t x = static_cast<int16_t>(slot == 3 ? 96 : 400 + 80 * slot);
        WriteObjectEntry(level, slot,
                         ObjectEntry{x, static_cast<int16_t>(20 + slot),
                                     static_cast<uint8_t>(object.Number),
                                     static_cast<uint8_t>(slot == 3 ? UpsideDown : 0)});
    }
    WriteLevel(dir.File("in.lvl"), level);

    std::string script =
        LoadDirectly("in.lvl") + Click(96 + object.Width / 2, 23 + object.Height / 2);
    script += PointerAside + "key Alt+e\nwait 5\nkey f\nwait 5\n" + SaveDirectly("out.lvl");
    // UNSELECT PART: the menu closes and nothing is selected any more.
    script += "key Alt+e\nwait 5\nkey u\nwait 5\nkey Alt+e\nwait 5\ndump unselected.dmp\n";
    script += "key Escape\nwait 5\n" + std::string(Quit);
    ASSERT_TRUE(RunScript(dir.Path(), script));

    LevelImageRecord saved{};
    ASSERT_TRUE(ReadLevel(dir.File("out.lvl"), saved));
    // Returns the slot's 8 raw bytes as a string, so embedded zeros are compared too.
    auto entry = [](const LevelImageRecord &l, int slot) {
        return std::string(reinterpret_cast<const char *>(l.Bytes) + OffsetObjects + 8 * slot, 8);
    };
    const std::string empty(8, '\0');
    // Slots 0 to 2 are unchanged, slots 4 and 5 become 3 and 4, slots 5 to 30 are zero, and the
    // moved object ends in slot 31.
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(entry(saved, slot), entry(level, slot)) << slot;
    EXPECT_EQ(entry(saved, 3), entry(level, 4));
    EXPECT_EQ(entry(saved, 4), entry(level, 5));
    for (int slot = 5; slot < 31; ++slot)
        EXPECT_EQ(entry(saved, slot), empty) << slot;
    EXPECT_EQ(entry(saved, 31), entry(level, 3));
    // The button at (178, 41) is BRING TO FRONT. It shows dashes once nothing is selected.
    EXPECT_TRUE(CaptionShows(LoadDump(dir.File("unselected.dmp")), 178, 41, 100, 11, "----------"));
}

// Every object slot is filled, with only slot 0 in view. REPLICATE (r) then cannot add, so it
// shows a message that Enter dismisses.
TEST(EditMenuE2E, ReplicateWithAFullObjectTableTellsAndCloses) {
    TempDir dir;
    WriteSampleData(dir.Path());
    const SamplePart object = SampleObject(dir.Path(), 64, 60);
    ASSERT_GE(object.Number, 0);
    LevelImageRecord level = EmptyLevel();
    for (int slot = 0; slot < ObjectSlots; ++slot)
        WriteObjectEntry(level, slot,
                         ObjectEntry{static_cast<int16_t>(slot == 0 ? 96 : 400 + 32 * slot), 20,
                                     static_cast<uint8_t>(object.Number), 0});
    WriteLevel(dir.File("in.lvl"), level);

    std::string script =
        LoadDirectly("in.lvl") + Click(96 + object.Width / 2, 20 + object.Height / 2);
    script += PointerAside + "key Alt+e\nwait 5\nkey r\nwait 5\ndump full.dmp\nkey Enter\nwait 5\n";
    script += "dump closed.dmp\n" + SaveDirectly("out.lvl") + Quit;
    ASSERT_TRUE(RunScript(dir.Path(), script));

    // The box at (70, 39), 179 wide: its second line is "UNABLE TO ADD A NEW".
    const ScreenDump full = LoadDump(dir.File("full.dmp"));
    // Each text line is centred in the box. Both lines have 19 characters at 6 pixels each, which
    // is 114 pixels, so x = 70 + (179 - 114) / 2 = 102. Lines are 6 pixels apart below a 4-pixel
    // margin, so the second line sits at y 49 and the fourth at y 61.
    EXPECT_TRUE(TextPixelsHave(full, 70 + (179 - 6 * 19) / 2, 39 + 4 + 6, "UNABLE TO ADD A NEW",
                               ColMessageText));
    EXPECT_TRUE(TextPixelsHave(full, 70 + (179 - 6 * 19) / 2, 39 + 4 + 6 * 3, "INTERACTIVE OBJECT.",
                               ColMessageText));
    // OK closed the box and the menu with it.
    EXPECT_TRUE(
        AreaLacks(LoadDump(dir.File("closed.dmp")), MenuX1, MenuY1, MenuX2, MenuY2, ColPanelFace));

    LevelImageRecord saved{};
    ASSERT_TRUE(ReadLevel(dir.File("out.lvl"), saved));
    // The object table is byte-identical to the input, so the failed REPLICATE added nothing.
    EXPECT_EQ(
        0, std::memcmp(saved.Bytes + OffsetObjects, level.Bytes + OffsetObjects, 8 * ObjectSlots));
}

} // namespace
