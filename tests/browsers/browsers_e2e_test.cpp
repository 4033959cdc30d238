// The browsers in the real program: a level built from an empty one with
// TERRAIN and OBJECTS (Alt+T, Alt+O), and a piece changed into another
// through MENU of the properties dialog; checked by the saved level.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "browsers_fixture.h"
#include "level/level_image.h"
#include "support/level_files.h"

namespace {

// A new level of set 0 whose view starts at level x 0.
void WriteEmptyLevel(const std::string &path, void (*place)(LevelImageRecord &)) {
    EmptyLevel();
    if (place) place(LevelImage);
    WriteLevel(path, LevelImage);
}
const char *const Quit = "key Escape\nwait 5\nkey y\n";

// Piece 10 of sample set 0 is 16 x 16, object 0 is 32 x 32.
TEST(BrowsersE2E, PieceAndObjectAddedToAnEmptyLevelInTheMiddleOfTheView) {
    TempDir dir;
    WriteSampleData(dir.Path());
    WriteEmptyLevel(dir.File("empty.lvl"), nullptr);
    // TERRAIN opens at piece 0 (96 x 48): its number box is at (122, 116).
    std::string script = LoadDirectly("empty.lvl") + Step("key Alt+t") + "dump browser.dmp\n";
    script += TypeInto(124, 118, "10") + Step("key Enter") + "dump piece.dmp\n";
    script += Step("key Alt+o") + Step("key Enter") + SaveDirectly("built.lvl") + Quit;
    const RunResult r = RunDravoli(dir.Path(), script);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;

    const ScreenDump browser = LoadDump(dir.File("browser.dmp"));
    EXPECT_TRUE(TextPixelsHave(browser, 78, 20, "SELECT THE PIECE TO ADD:", ColLabelText));
    EXPECT_TRUE(TextPixelsHave(browser, 124, 118, "00", ColEditedText));
    // The new piece is in the view at (152, 72), as the set draws it.
    ASSERT_EQ(0, chdir(dir.Path().c_str()));
    static uint8_t terrain[ImageStoreBytes], objects[ImageStoreBytes], work[ImageStoreBytes];
    TerrainImages = terrain;
    ObjectImages = objects;
    ASSERT_TRUE(LoadGraphicSet(0, terrain, objects, work));
    EXPECT_TRUE(HasPicture(LoadDump(dir.File("piece.dmp")), 152, 72, 16, 16, PiecePicture(10)));

    LevelImageRecord saved{};
    ASSERT_TRUE(ReadLevel(dir.File("built.lvl"), saved));
    const TerrainEntry piece = ReadTerrainEntry(saved, 0);
    EXPECT_EQ(piece.PieceNumber, 10);
    EXPECT_EQ(piece.X, 152);
    EXPECT_EQ(piece.Y, 72);
    EXPECT_EQ(piece.Flags, 0);
    EXPECT_EQ(saved.Bytes[OffsetTerrainPieces + 4], EmptyTerrainMark);
    ASSERT_TRUE(ObjectSlotUsed(saved, 0));
    const ObjectEntry object = ReadObjectEntry(saved, 0);
    EXPECT_EQ(object.ObjectNumber, 0);
    EXPECT_EQ(object.X, 144);
    EXPECT_EQ(object.Y, 64);
    EXPECT_EQ(object.Flags, 0);
    EXPECT_FALSE(ObjectSlotUsed(saved, 1));
}

// MENU (the M key) of the properties dialog opens the type browser on the
// selected piece; CHANGE there and CONFIRM store the new number.
TEST(BrowsersE2E, MenuOfThePropertiesChangesThePieceOnlyWhenChangeIsChosen) {
    struct Case {
        const char *Name;
        std::string Steps;
        int Number;
    } cases[] = {
        {"change", Step("key Right") + Step("key Right") + Step("key Enter"), 12},
        {"cancel", Step("key Right") + Step("key Escape"), 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        WriteSampleData(dir.Path());
        WriteEmptyLevel(dir.File("in.lvl"), [](LevelImageRecord &level) {
            WriteTerrainEntry(level, 0, TerrainEntry{100, 50, 10, 0});
        });
        std::string script = LoadDirectly("in.lvl") + Click(108, 58) + Step("key Alt+e") +
                             Step("key p") + Step("key m") + "dump types.dmp\n";
        script += c.Steps + Step("key Enter") + SaveDirectly("out.lvl") + Quit;
        const RunResult r = RunDravoli(dir.Path(), script);
        ASSERT_EQ(r.ExitCode, 0) << r.Err;

        const ScreenDump types = LoadDump(dir.File("types.dmp"));
        EXPECT_EQ(types.At(90, 44), ColLight);
        EXPECT_EQ(types.At(230, 145), ColShadow);
        EXPECT_TRUE(TextPixelsHave(types, 154, 119, "10", ColEditedText));
        LevelImageRecord saved{};
        ASSERT_TRUE(ReadLevel(dir.File("out.lvl"), saved));
        const TerrainEntry piece = ReadTerrainEntry(saved, 0);
        EXPECT_EQ(piece.PieceNumber, c.Number);
        EXPECT_EQ(piece.X, 100);
        EXPECT_EQ(piece.Y, 50);
    }
}

} // namespace
