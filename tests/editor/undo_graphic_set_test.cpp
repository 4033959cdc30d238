// Undo and redo across a change of graphic set bring the set of the level's
// set byte back, so that added pieces come from the right set.
#include "editor_fixture.h"

namespace {

// Opens the Alt+m menu, chooses G, types 1 and confirms, which the first run below shows changes
// the graphic set to 1.
const char *const ChangeToSetOne = "key Alt+m\nwait 5\nkey G\nwait 5\ntype 1\nkey Enter\nwait 5\n";
const char *const QuitAnyway = "key Escape\nwait 5\nkey y\n";

TEST_F(EditorTest, UndoAndRedoOfAGraphicSetChangeBringTheLevelsSetBack) {
    const int widthInSetZero = TerrainWidth(PieceNumber);
    const int heightInSetZero = TerrainHeight(PieceNumber);
    ASSERT_EQ(GraphicSetState.CurrentGraphicSet, 0);

    Run(std::string(ChangeToSetOne) + QuitAnyway);
    ASSERT_EQ(GraphicSetState.CurrentGraphicSet, 1);
    ASSERT_EQ(LevelImage.Bytes[OffsetGraphicSetNumber + 1], 1);
    const int widthInSetOne = TerrainWidth(PieceNumber);
    const int heightInSetOne = TerrainHeight(PieceNumber);
    // The piece's size tells the two sets apart, so the checks below can see which set's images
    // are loaded.
    ASSERT_TRUE(widthInSetOne != widthInSetZero || heightInSetOne != heightInSetZero)
        << "the sample sets should differ in this piece";

    struct Case {
        const char *Keys;
        uint8_t Set;
        int Width, Height;
    };
    // Undo alone goes back to set 0; undo then redo returns to set 1.
    const Case cases[] = {
        {"key Ctrl+z\nwait 5\n", 0, widthInSetZero, heightInSetZero},
        {"key Ctrl+z\nwait 5\nkey Ctrl+y\nwait 5\n", 1, widthInSetOne, heightInSetOne},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Keys);
        // Each case starts as the test did: machine stopped, set 0 reloaded into the editor's
        // stores and a new level, since the previous run left set 1 loaded.
        StopScriptedMachine();
        ASSERT_TRUE(LoadGraphicSet(0, TerrainImages, ObjectImages, DataFileBuffer));
        GraphicSetState.CurrentGraphicSet = 0;
        NewLevel();
        Run(std::string(ChangeToSetOne) + c.Keys + QuitAnyway);
        EXPECT_EQ(LevelImage.Bytes[OffsetGraphicSetNumber + 1], c.Set);
        EXPECT_EQ(GraphicSetState.CurrentGraphicSet, c.Set);
        EXPECT_EQ(TerrainWidth(PieceNumber), c.Width);
        EXPECT_EQ(TerrainHeight(PieceNumber), c.Height);
    }
}

} // namespace
