// The properties dialog in the real program, reached through the edit menu
// and the context menu, checked by the level it saves and its screens.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/graphic_set.h"
#include "level/level_image.h"
#include "support/e2e.h"
#include "support/level_files.h"
#include "support/screen_checks.h"
#include "support/text_pixels.h"
#include "ui/color_scheme.h"

namespace {

// A sample part's number, −1 until set, and its size in pixels.
struct SamplePart {
    int Number = -1;
    int Width = 0;
    int Height = 0;
};

// Valid objects or pieces of the sample set 0 no larger than 64 x 60.
std::vector<SamplePart> SampleParts(const std::string &dir, bool objects) {
    std::vector<SamplePart> parts;
    // Without the sample ground nothing is returned, and the callers' size asserts then fail.
    if (!LoadSampleGround(dir)) return parts;
    for (int n = 0; n < (objects ? ObjectDescriptorCount : TerrainDescriptorCount); ++n) {
        const bool valid = objects ? ObjectDescriptorValid(n) : TerrainDescriptorValid(n);
        const int w = objects ? ObjectWidth(n) : TerrainWidth(n);
        const int h = objects ? ObjectHeight(n) : TerrainHeight(n);
        // Only parts valid in the set and no larger than 64 x 60 are kept.
        if (valid && w <= 64 && h <= 60) parts.push_back({n, w, h});
    }
    return parts;
}

// The parts of a level: objects, terrain and steel tables.
std::vector<uint8_t> PartTables(const std::vector<uint8_t> &level) {
    // A file of any other size gives an empty vector.
    if (level.size() != LevelImageBytes) return {};
    // The bytes from the object table's start up to the title, which hold the three part tables.
    return std::vector<uint8_t>(level.begin() + OffsetObjects, level.begin() + OffsetTitle);
}

// Each command is followed by a wait 5 line.
std::string Step(const std::string &command) {
    return command + "\nwait 5\n";
}
std::string Click(int x, int y) {
    return Step("click " + std::to_string(x) + " " + std::to_string(y));
}
std::string Typed(int x, int y, const std::string &text) {
    // Clicks the box, types the text and presses Enter to submit it.
    return Click(x, y) + "type " + text + "\n" + Step("key Enter");
}
const std::string Quit = "key Escape\nwait 5\nkey y\n";
// The pointer out of the dialog's texts, so that a dump shows them whole.
const std::string Aside = Step("move 300 197");

TEST(PropertiesE2E, EditMenuPropertiesConfirmedChangesFlagsPositionAndOrder) {
    TempDir dir;
    WriteSampleData(dir.Path());
    const std::vector<SamplePart> objects = SampleParts(dir.Path(), true);
    ASSERT_FALSE(objects.empty());
    const SamplePart object = objects.front();
    LevelImageRecord level = EmptyLevel();
    const uint8_t number = static_cast<uint8_t>(object.Number);
    WriteObjectEntry(level, 0, ObjectEntry{96, 20, number, 0});
    // A second object, upside down at (200, 90), shows that later entries slide down.
    WriteObjectEntry(level, 1, ObjectEntry{200, 90, number, UpsideDown});
    WriteLevel(dir.File("in.lvl"), level);

    std::string script = LoadDirectly("in.lvl");
    // Clicking the object's centre selects it before the edit menu's properties item is opened.
    script += Click(96 + object.Width / 2, 20 + object.Height / 2);
    script += Step("key Alt+e") + Step("key p") + "dump open.dmp\n";
    script += Click(97, 82);           // DRAW ON GROUND ONLY
    script += Typed(215, 119, "0040"); // x
    script += Typed(225, 95, "45");    // ordinal, bounded to 31
    script += Aside + "dump changed.dmp\n" + Step("key Enter") + "dump closed.dmp\n";
    script += SaveDirectly("out.lvl") + Quit;
    const RunResult r = RunDravoli(dir.Path(), script);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;

    const ScreenDump open = LoadDump(dir.File("open.dmp"));
    EXPECT_TRUE(TextPixelsHave(open, 78, 10, "SELECTED PART PROPERTIES :", ColLabelText));
    EXPECT_TRUE(TextPixelsHave(open, 84, 24, "- INTERACTIVE OBJECT", ColLabelText));
    // The dialog shows the object's x as 0096 when it opens.
    EXPECT_TRUE(TextPixelsHave(open, 208, 117, "0096", ColEditedText));
    const ScreenDump changed = LoadDump(dir.File("changed.dmp"));
    EXPECT_TRUE(TextPixelsHave(changed, 220, 93, "31", ColEditedText));
    EXPECT_TRUE(TextPixelsHave(changed, 208, 117, "0040", ColEditedText));
    // The dialog has gone and the moved object carries the selection frame.
    const ScreenDump closed = LoadDump(dir.File("closed.dmp"));
    // Once closed, the dialog's area no longer holds its panel face colour.
    EXPECT_TRUE(AreaLacks(closed, 70, 5, 250, 159, ColPanelFace));
    // The selection frame is drawn one pixel up and left of the moved object's corner at (40, 20).
    EXPECT_EQ(closed.At(40 - 1, 20 - 1), FrameColour);

    const std::vector<uint8_t> saved = ReadFileBytes(dir.File("out.lvl"));
    ASSERT_EQ(saved.size(), static_cast<size_t>(LevelImageBytes));
    // The saved bytes are copied back into the level record so the entry readers can be used on
    // them.
    std::memcpy(level.Bytes, saved.data(), LevelImageBytes);
    ASSERT_TRUE(ObjectSlotUsed(level, 31));
    const ObjectEntry moved = ReadObjectEntry(level, 31);
    EXPECT_EQ(moved.X, 40);
    EXPECT_EQ(moved.Y, 20);
    EXPECT_EQ(moved.ObjectNumber, number);
    EXPECT_EQ(moved.Flags, OnTerrainOnly);
    const ObjectEntry other = ReadObjectEntry(level, 0);
    EXPECT_EQ(other.X, 200);
    EXPECT_EQ(other.Flags, UpsideDown);
    for (int slot = 1; slot < 31; ++slot)
        EXPECT_FALSE(ObjectSlotUsed(level, slot)) << slot;
}

// Every field of a piece is changed through the context menu and then cancelled. The saved part
// tables must equal the ones in the file written before the run.
TEST(PropertiesE2E, ContextMenuPiecePropertiesCancelledLeavesTheLevelAsItWas) {
    TempDir dir;
    WriteSampleData(dir.Path());
    const std::vector<SamplePart> pieces = SampleParts(dir.Path(), false);
    ASSERT_GE(pieces.size(), 2u);
    const SamplePart piece = pieces[0];
    LevelImageRecord level = EmptyLevel();
    // Slot 0 is the piece being edited. Slot 1 uses a second sample number, which becomes the
    // typed type.
    WriteTerrainEntry(level, 0,
                      TerrainEntry{100, 50, static_cast<uint8_t>(piece.Number), UpsideDown});
    WriteTerrainEntry(level, 1, TerrainEntry{260, 90, static_cast<uint8_t>(pieces[1].Number), 0});
    WriteLevel(dir.File("in.lvl"), level);
    const std::vector<uint8_t> before = ReadFileBytes(dir.File("in.lvl"));

    const int cx = 100 + piece.Width / 2, cy = 50 + piece.Height / 2;
    std::string script = LoadDirectly("in.lvl");
    script += Step("rclick " + std::to_string(cx) + " " + std::to_string(cy));
    script += Click(cx + 60, cy + 3 + 4) + "dump open.dmp\n"; // PIECE PROPERTIES
    script += Click(97, 71) + Click(97, 60);
    // The type box wants two digits, so a number below 10 gets a leading 0.
    script += Typed(180, 37,
                    pieces[1].Number < 10 ? "0" + std::to_string(pieces[1].Number)
                                          : std::to_string(pieces[1].Number));
    // Flips x's sign, types y 150 and moves the piece to ordinal 1.
    script += Click(199, 119) + Typed(215, 132, "0150") + Typed(222, 95, "001");
    // Clicks CANCEL on the terrain layout's button row.
    script += Aside + "dump changed.dmp\n" + Click(190, 176) + "dump closed.dmp\n";
    script += SaveDirectly("out.lvl") + Quit;
    const RunResult r = RunDravoli(dir.Path(), script);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;

    const ScreenDump open = LoadDump(dir.File("open.dmp"));
    EXPECT_TRUE(TextPixelsHave(open, 84, 24, "- TERRAIN PIECE", ColLabelText));
    // Slot 0 reads as Z-order 000 when the dialog opens.
    EXPECT_TRUE(TextPixelsHave(open, 214, 93, "000", ColEditedText));
    const ScreenDump changed = LoadDump(dir.File("changed.dmp"));
    EXPECT_TRUE(TextPixelsHave(changed, 197, 117, "-", ColButtonCaption));
    EXPECT_TRUE(TextPixelsHave(changed, 208, 130, "0150", ColEditedText));
    EXPECT_TRUE(TextPixelsHave(changed, 214, 93, "001", ColEditedText));
    EXPECT_TRUE(AreaLacks(LoadDump(dir.File("closed.dmp")), 70, 5, 250, 159, ColPanelFace));
    EXPECT_EQ(PartTables(ReadFileBytes(dir.File("out.lvl"))), PartTables(before));
}

// MENU and its M key open the part type browser; the item taken there is
// stored and its technical data shown.
TEST(PropertiesE2E, MenuAndItsKeyChangeThePartThroughTheTypeBrowser) {
    struct Case {
        bool Objects;
        const char *Open;
    };
    // Objects open the browser with the M key, terrain with a click on MENU.
    for (const Case c : {Case{true, "key m"}, Case{false, "click 215 38"}}) {
        SCOPED_TRACE(c.Open);
        TempDir dir;
        WriteSampleData(dir.Path());
        const std::vector<SamplePart> parts = SampleParts(dir.Path(), c.Objects);
        ASSERT_GE(parts.size(), 2u);
        const SamplePart from = parts[0], to = parts[1];
        LevelImageRecord level = EmptyLevel();
        if (c.Objects)
            WriteObjectEntry(level, 0, ObjectEntry{96, 40, static_cast<uint8_t>(from.Number), 0});
        else
            WriteTerrainEntry(level, 0, TerrainEntry{96, 40, static_cast<uint8_t>(from.Number), 0});
        WriteLevel(dir.File("in.lvl"), level);

        std::string script = LoadDirectly("in.lvl");
        script += Click(96 + from.Width / 2, 40 + from.Height / 2);
        script += Step("key Alt+e") + Step("key p") + Step(c.Open);
        // Presses Right once for each number from the first sample part up to the second.
        for (int n = from.Number; n < to.Number; ++n)
            script += Step("key Right");
        // The first Enter takes the browser's item; the second confirms the dialog after the dump.
        script += Step("key Enter") + Aside + "dump changed.dmp\n" + Step("key Enter");
        script += SaveDirectly("out.lvl") + Quit;
        const RunResult r = RunDravoli(dir.Path(), script);
        ASSERT_EQ(r.ExitCode, 0) << r.Err;

        // Left-pads v with zeros to n digits, e.g. digits(7, 3) is "007".
        auto digits = [](int v, int n) {
            std::string t = std::to_string(v);
            return std::string(static_cast<size_t>(n) - t.size(), '0') + t;
        };
        const ScreenDump changed = LoadDump(dir.File("changed.dmp"));
        EXPECT_TRUE(TextPixelsHave(changed, 178, 36, digits(to.Number, 2), ColEditedText));
        EXPECT_TRUE(TextPixelsHave(changed, 102, 152,
                                   "SIZE  : " + digits(to.Width, 3) + "x" + digits(to.Height, 3) +
                                       " PIXELS",
                                   ColLabelText));
        const std::vector<uint8_t> saved = ReadFileBytes(dir.File("out.lvl"));
        ASSERT_EQ(saved.size(), static_cast<size_t>(LevelImageBytes));
        if (c.Objects)
            EXPECT_EQ(saved[OffsetObjects + 5], to.Number);
        else
            EXPECT_EQ(saved[OffsetTerrainPieces + 3] & 0x3F, to.Number);
    }
}

} // namespace
