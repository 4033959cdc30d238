// Selecting by the slot number, the drawing order.
#include <vector>

#include "dialogs/select_by_ordinal.h"
#include "selection_fixture.h"
#include "ui/numbers.h"

namespace {

std::string Kind(int line) {
    return script::ChooseKind(229, 71, 170, 76, line);
}
// Clicks into the ordinal number box, types the digits and closes the edit with Enter, so the
// dialog sees the finished number.
std::string TypeOrdinal(const std::string &digits) {
    return script::TypeInto(226, 85, digits);
}

// QX, QY and QW place the yes/no question box, and MX, MY and MW the message box. ShowsLine is
// then given a text row inside that box.
constexpr int QX = 60, QY = 40, QW = 200;
constexpr int MX = 90, MY = 50, MW = 140;

// Slot 31 is the top of the object table rather than the highest used slot: in the next test,
// typing 31 with only slot 0 used asks a question instead of refusing. Here 45 is refused. After
// the message, the box holds 31, and the second Enter selects that slot.
TEST_F(SelectionTest, AnOrdinalAboveTheLastSlotIsRefused) {
    PlaceObject(31, 1200, 30);
    Run(SelectByOrdinal, "dump open.dump\n" + TypeOrdinal("45") +
                             "dump refused.dump\nkey Enter\n"
                             "dump box.dump\nkey Enter\n");
    const ScreenDump open = Dump("open.dump");
    ASSERT_TRUE(open.Ok);
    EXPECT_TRUE(ShowsText(open, 83, 56, "SELECT BY ORDINAL NUMBER :", ColLabelText));
    EXPECT_TRUE(ShowsText(open, 83, 83, "- Z-ORDINAL NUMBER:", ColLabelText));
    // The object ordinal box is two digits wide. Terrain widens it to three, starting at x 213.
    EXPECT_TRUE(ShowsText(open, 219, 83, "00", ColEditedText));
    const ScreenDump refused = Dump("refused.dump");
    ASSERT_TRUE(refused.Ok);
    EXPECT_TRUE(ShowsLine(refused, MX, MY, MW, 1, "INVALID NUMBER !"));
    EXPECT_TRUE(ShowsLine(refused, MX, MY, MW, 3, "PLEASE ENTER ONLY"));
    EXPECT_TRUE(ShowsLine(refused, MX, MY, MW, 5, "NUMBERS UP TO 31 ."));
    const ScreenDump box = Dump("box.dump");
    ASSERT_TRUE(box.Ok);
    EXPECT_TRUE(ShowsText(box, 219, 83, "31", ColEditedText));
    EXPECT_EQ(EditorState.Selection.Type, PartObject);
    EXPECT_EQ(EditorState.Selection.Index, 31);
    // The view is placed at the object's x plus 8, less half of the 320-pixel clip window: 1200 +
    // 8 - 160 = 1048.
    EXPECT_EQ(EditorState.ViewX, 1200 + 8 - 160);
    EXPECT_EQ(DialogState.DialogCancelled, 0);
}

// Empty slots are searched outward, above before below at each distance. For 7 with slots 5 and 10
// used, the order is 8, 6, 9 and then 5, so 5 is taken before 10 is ever reached.
TEST_F(SelectionTest, TheClosestUsedSlotIsTriedAboveFirst) {
    struct Case {
        std::vector<int> Used;
        int Wanted;
        int Selected;
    };
    const Case cases[] = {
        {{5, 10}, 7, 5}, // 8, 6, 9, 5
        {{6, 8}, 7, 8},  // above wins a tie
        {{0}, 31, 0},    // 31 steps down
        {{31}, 0, 31},   // 31 steps up
        {{3, 20}, 3, 3}, // used: no question
    };
    for (const Case &c : cases) {
        ResetEditor();
        EditorState.ViewX = 0;
        for (int slot : c.Used)
            PlaceObject(slot, 100 + 16 * slot, 40);
        const std::string typed = TypeOrdinal(IntToStr(c.Wanted, 2)) + "key Enter\n";
        // A question is asked only when the typed slot is empty, which is exactly when the
        // expected selection differs from the typed number. The script answers it with y.
        const bool asks = c.Wanted != c.Selected;
        Run(SelectByOrdinal, typed + (asks ? "dump ask.dump\nkey y\n" : ""));
        EXPECT_EQ(EditorState.Selection.Index, c.Selected) << c.Wanted;
        EXPECT_EQ(EditorState.Selection.Type, PartObject) << c.Wanted;
        if (!asks) continue;
        const ScreenDump ask = Dump("ask.dump");
        ASSERT_TRUE(ask.Ok);
        EXPECT_TRUE(ShowsLine(ask, QX, QY, QW, 1, "INTERACTIVE OBJECT WITH ORDINAL"));
        EXPECT_TRUE(
            ShowsLine(ask, QX, QY, QW, 3, "NUMBER " + IntToStr(c.Wanted, 2) + " DOES NOT EXIST."));
        EXPECT_TRUE(ShowsLine(ask, QX, QY, QW, 7, "THE ONE WITH CLOSEST NUMBER ?"));
    }
}

TEST_F(SelectionTest, NoToTheClosestSlotKeepsTheSelection) {
    PlacePiece(0, 300, 20);
    PlaceSteel(4, 640, 40);
    EditorState.Selection.Type = PartTerrain;
    // SelectByIndex uses the Selection.Type set just above, so this selects terrain piece 0 as the
    // starting state.
    ASSERT_TRUE(SelectByIndex(0));
    const SelectionRecord before = EditorState.Selection;
    Run(SelectByOrdinal, Kind(2) + TypeOrdinal("07") + "key Enter\ndump ask.dump\nkey n\n");
    const ScreenDump ask = Dump("ask.dump");
    ASSERT_TRUE(ask.Ok);
    EXPECT_TRUE(ShowsLine(ask, QX, QY, QW, 1, "STEEL AREA WITH ORDINAL"));
    EXPECT_EQ(EditorState.Selection.Type, before.Type);
    EXPECT_EQ(EditorState.Selection.Index, before.Index);
    EXPECT_EQ(EditorState.LevelRenderRequest, 0);
}

// Twelve pieces fill slots 0 to 11. Typing 12, equal to the count, asks whether to select the last
// piece, and yes gives slot 11. The view then moves to 440 + 32 - 160 = 312. Because DisplayFlags
// was cleared first, ending at exactly ShowTerrain shows that the selection switched terrain
// display on.
TEST_F(SelectionTest, ATerrainOrdinalAtTheCountOffersTheLast) {
    for (int slot = 0; slot < 12; ++slot)
        PlacePiece(slot, 40 * slot, 20);
    EditorState.EditorSettings.DisplayFlags = 0;
    Run(SelectByOrdinal,
        Kind(1) + "dump wide.dump\n" + TypeOrdinal("012") + "key Enter\ndump ask.dump\nkey y\n");
    const ScreenDump wide = Dump("wide.dump");
    ASSERT_TRUE(wide.Ok);
    EXPECT_TRUE(ShowsText(wide, 213, 83, "000", ColEditedText));
    const ScreenDump ask = Dump("ask.dump");
    ASSERT_TRUE(ask.Ok);
    EXPECT_TRUE(ShowsLine(ask, QX, QY, QW, 1, "TERRAIN PIECE WITH SUCH HIGH"));
    EXPECT_TRUE(ShowsLine(ask, QX, QY, QW, 3, "ORDINAL NUMBER IS NOT PRESENT"));
    EXPECT_TRUE(ShowsLine(ask, QX, QY, QW, 5, "IN THE LEVEL. WOULD YOU LIKE TO"));
    EXPECT_TRUE(ShowsLine(ask, QX, QY, QW, 7, "SELECT THE LAST ONE ?"));
    EXPECT_EQ(EditorState.Selection.Type, PartTerrain);
    EXPECT_EQ(EditorState.Selection.Index, 11);
    EXPECT_EQ(EditorState.ViewX, 440 + 32 - 160);
    EXPECT_EQ(EditorState.EditorSettings.DisplayFlags, ShowTerrain);

    // A number below the count names an existing piece, so the second run selects it without
    // asking.
    Run(SelectByOrdinal, Kind(1) + TypeOrdinal("005") + "key Enter\n");
    EXPECT_EQ(EditorState.Selection.Index, 5); // below the count: no question
}

// Back to the narrow box: the strip the wide one covered is panel face again.
TEST_F(SelectionTest, BackToObjectsTheWideBoxLeavesNoTrace) {
    // Choosing terrain and then objects widens the box and narrows it again. The columns 209 to
    // 214 that only the wide box covered must be repainted as panel face. Escape then cancels.
    Run(SelectByOrdinal, Kind(1) + Kind(0) + "dump narrow.dump\nkey Escape\n");
    const ScreenDump narrow = Dump("narrow.dump");
    ASSERT_TRUE(narrow.Ok);
    for (int y = 81; y <= 90; ++y)
        for (int x = 209; x <= 214; ++x)
            EXPECT_EQ(narrow.At(x, y), ColPanelFace) << x << "," << y;
    EXPECT_TRUE(ShowsText(narrow, 219, 83, "00", ColEditedText));
    EXPECT_EQ(DialogState.DialogCancelled, 1);
}

TEST_F(SelectionTest, AnEmptyTableSaysSo) {
    struct Case {
        int Line;
        const char *Kinds;
    };
    for (const Case c :
         {Case{0, "INTERACTIVE OBJECTS"}, Case{1, "TERRAIN PIECES"}, Case{2, "STEEL AREAS"}}) {
        // Enter with nothing typed asks for the empty table of the chosen kind. The message is
        // shown, and nothing is selected.
        Run(SelectByOrdinal, Kind(c.Line) + "key Enter\ndump none.dump\nkey Enter\n");
        const ScreenDump none = Dump("none.dump");
        ASSERT_TRUE(none.Ok);
        EXPECT_TRUE(ShowsLine(none, MX, MY, MW, 1, "THERE ARE NO")) << c.Kinds;
        EXPECT_TRUE(ShowsLine(none, MX, MY, MW, 3, c.Kinds));
        EXPECT_TRUE(ShowsLine(none, MX, MY, MW, 5, "IN THIS LEVEL !"));
        EXPECT_EQ(EditorState.Selection.Type, PartNone);
    }
}

} // namespace
