// Selecting by a typed point and the number of hits there.
#include "dialogs/select_by_position.h"
#include "selection_fixture.h"

namespace {

// The kinds drop box of this dialog, the number boxes and SELECT.
std::string Kind(int line) {
    // This dialog's kind drop box has its arrow at (236, 57) and its list at x 180, top 62. The
    // three number boxes below sit at different positions from those of the ordinal dialog.
    return script::ChooseKind(236, 57, 180, 62, line);
}
// Types the x coordinate of the point into the four-digit x box.
std::string TypeX(const std::string &digits) {
    return script::TypeInto(225, 71, digits);
}
// Types the y coordinate of the point.
std::string TypeY(const std::string &digits) {
    return script::TypeInto(225, 85, digits);
}
// Types how many hits, counted from the top, to go through before selecting.
std::string TypeHits(const std::string &digits) {
    return script::TypeInto(235, 99, digits);
}

// The question box and the message box of this dialog.
constexpr int QX = 75, QY = 38, QW = 170;
// The message box shares its place with the one in the ordinal dialog, but the question box here
// is narrower and starts further right.
constexpr int MX = 90, MY = 50, MW = 140;

// With no edits, the point tested is (0, 0) and the kind is objects. Object 3 at (0, 0) is hit,
// and object 4 at (200, 50) is not. The view would start at 0 + 8 - 160 = -152, which is held at
// 0.
TEST_F(SelectionTest, NothingTypedTestsThePointZeroZero) {
    PlaceObject(4, 200, 50);
    PlaceObject(3, 0, 0);
    EditorState.ViewX = 600;
    Run(SelectByPosition, "dump open.dump\nkey Enter\n");
    const SelectionRecord &s = EditorState.Selection;
    EXPECT_EQ(s.Type, PartObject);
    EXPECT_EQ(s.Index, 3);
    EXPECT_EQ(EditorState.ViewX, 0); // 0 + 8 - 160, limited
    EXPECT_EQ(DialogState.DialogCancelled, 0);
    EXPECT_EQ(EditorState.LevelRenderRequest, 1);
    EXPECT_EQ(DialogState.ScreenRefreshRequest, 1);

    const ScreenDump open = Dump("open.dump");
    ASSERT_TRUE(open.Ok);
    EXPECT_TRUE(ShowsText(open, 78, 40, "SELECT BY POSITION AND HIT :", ColLabelText));
    EXPECT_TRUE(ShowsText(open, 84, 97, "- HITS BEFORE SELECT:", ColLabelText));
    // The x box is four digits wide. The hits box is two digits for objects.
    EXPECT_TRUE(ShowsText(open, 214, 69, "0000", ColEditedText));
    EXPECT_TRUE(ShowsText(open, 226, 97, "00", ColEditedText)); // the narrow box for objects
    EXPECT_TRUE(ShowsText(open, 143, 55, "INTERACTIVE O.", ColDropText));
}

// An empty hits box and a typed 001 both choose the first hit from the top. Pieces 0 and 1 both
// lie under (520, 80), and slot 1 is drawn after slot 0, so it is on top. Piece 2 at x 900 is
// never hit. The click at (133, 115) presses SELECT.
TEST_F(SelectionTest, HitsZeroAndOneBothGiveTheTopmost) {
    for (const char *hits : {"", "001"}) {
        ResetEditor();
        PlacePiece(0, 500, 60);
        PlacePiece(1, 510, 70);
        PlacePiece(2, 900, 70);
        std::string input = Kind(1) + TypeX("0520") + TypeY("0080");
        if (*hits) input += TypeHits(hits);
        Run(SelectByPosition, input + "click 133 115\n");
        EXPECT_EQ(EditorState.Selection.Type, PartTerrain) << hits;
        EXPECT_EQ(EditorState.Selection.Index, 1) << hits;
        // The view goes to 510 + 32 - 160 = 382.
        EXPECT_EQ(EditorState.ViewX, 510 + 32 - 160) << hits;
    }
}

// Only pieces 5 and 6 cover (830, 30); slots 0 to 4 lie at x 0 to 400 on row 0. Five hits are
// asked for but two exist, so the question uses the plural. Yes takes the last hit from the top,
// slot 5. Terrain display was switched off first and must be back on afterwards.
TEST_F(SelectionTest, TooFewHitsAsksInThePluralAndYesTakesTheLowest) {
    for (int slot = 0; slot < 5; ++slot)
        PlacePiece(slot, 100 * slot, 0);
    PlacePiece(5, 820, 20);
    PlacePiece(6, 800, 10);
    EditorState.EditorSettings.DisplayFlags &= static_cast<uint8_t>(~ShowTerrain);
    Run(SelectByPosition, Kind(1) + "dump wide.dump\n" + TypeX("0830") + TypeY("0030") +
                              TypeHits("005") + "key Enter\ndump ask.dump\nkey y\n");
    const ScreenDump wide = Dump("wide.dump");
    ASSERT_TRUE(wide.Ok);
    // For terrain, the hits box widens to three digits, starting 6 pixels further left at x 220.
    EXPECT_TRUE(ShowsText(wide, 220, 97, "000", ColEditedText));
    EXPECT_TRUE(ShowsText(wide, 146, 55, "TERRAIN PIECE", ColDropText));

    const ScreenDump ask = Dump("ask.dump");
    ASSERT_TRUE(ask.Ok);
    EXPECT_TRUE(ShowsLine(ask, QX, QY, QW, 1, "THERE WERE ONLY 2 HITS"));
    EXPECT_TRUE(ShowsLine(ask, QX, QY, QW, 3, "OF TERRAIN PIECES"));
    EXPECT_TRUE(ShowsLine(ask, QX, QY, QW, 5, "ON GIVEN POSITION ."));
    EXPECT_TRUE(ShowsLine(ask, QX, QY, QW, 7, "WOULD YOU LIKE TO SELECT"));
    EXPECT_TRUE(ShowsLine(ask, QX, QY, QW, 9, "THE LAST ONE HIT ?"));

    EXPECT_EQ(EditorState.Selection.Index, 5); // drawn first, so the lowest
    // 820 + 32 - 160 = 692.
    EXPECT_EQ(EditorState.ViewX, 820 + 32 - 160);
    EXPECT_TRUE(EditorState.EditorSettings.DisplayFlags & ShowTerrain);
}

// The 16 by 16 steel areas start at x 400, 600 and 800. Point (604, 44) lies only in area 1, which
// spans x 600 to 615. Asking for 3 hits therefore gives the singular question. Answering n keeps
// the object selection, including its X, and does not count as a cancel.
TEST_F(SelectionTest, OneHitUsesTheSingularAndNoKeepsTheSelection) {
    PlaceSteel(0, 400, 40);
    PlaceSteel(1, 600, 40);
    PlaceSteel(2, 800, 40);
    PlaceObject(0, 96, 8);
    EditorState.Selection.Type = PartObject;
    ASSERT_TRUE(SelectByIndex(0));
    const SelectionRecord before = EditorState.Selection;
    Run(SelectByPosition, Kind(2) + TypeX("0604") + TypeY("0044") + TypeHits("03") +
                              "key Enter\ndump ask.dump\nkey n\n");
    const ScreenDump ask = Dump("ask.dump");
    ASSERT_TRUE(ask.Ok);
    EXPECT_TRUE(ShowsLine(ask, QX, QY, QW, 1, "THERE WAS ONLY ONE HIT"));
    EXPECT_TRUE(ShowsLine(ask, QX, QY, QW, 3, "OF STEEL AREA"));
    EXPECT_TRUE(ShowsLine(ask, QX, QY, QW, 9, "THAT STEEL AREA ?"));
    EXPECT_EQ(EditorState.Selection.Type, before.Type);
    EXPECT_EQ(EditorState.Selection.Index, before.Index);
    EXPECT_EQ(EditorState.Selection.X, before.X);
    EXPECT_EQ(DialogState.DialogCancelled, 0);
}

// The only piece is at x 300, so nothing lies at (100, 0). The message appears, no part is
// selected and no redraw is requested.
TEST_F(SelectionTest, NothingAtThePointSaysSo) {
    PlacePiece(0, 300, 0);
    Run(SelectByPosition, Kind(1) + TypeX("0100") + "key Enter\ndump none.dump\nkey Enter\n");
    const ScreenDump none = Dump("none.dump");
    ASSERT_TRUE(none.Ok);
    EXPECT_TRUE(ShowsLine(none, MX, MY, MW, 1, "THERE IS NO"));
    EXPECT_TRUE(ShowsLine(none, MX, MY, MW, 3, "TERRAIN PIECE"));
    EXPECT_TRUE(ShowsLine(none, MX, MY, MW, 5, "ON THAT POSITION !"));
    EXPECT_EQ(EditorState.Selection.Type, PartNone);
    EXPECT_EQ(EditorState.LevelRenderRequest, 0);
}

// The typed x may reach the level's last column; steel, hidden by default,
// is shown once one of its areas is selected.
TEST_F(SelectionTest, TheRightEndOfTheLevelIsReachedAndSteelShown) {
    // Steel area 0 spans x 1492 to 1507, so it covers (1500, 110). Its centred view start, 1492 +
    // 8 - 160 = 1340, is held at 1264, which is 1584 - 320: the last start that keeps the 320-wide
    // window inside a level whose last column is 1583.
    PlaceSteel(0, 1492, 100);
    PlaceSteel(1, 1568, 144);
    ASSERT_FALSE(EditorState.EditorSettings.DisplayFlags & ShowSteel);
    Run(SelectByPosition, Kind(2) + TypeX("1500") + TypeY("0110") + "key Enter\n");
    EXPECT_EQ(EditorState.Selection.Type, PartSteel);
    EXPECT_EQ(EditorState.Selection.Index, 0);
    EXPECT_EQ(EditorState.ViewX, 1264);
    EXPECT_TRUE(EditorState.EditorSettings.DisplayFlags & ShowSteel);

    // Over-large entries are cut to 1583 and 159. Steel area 1 spans x 1568 to 1583 and y 144 to
    // 159, so the clamped point hits it.
    Run(SelectByPosition,
        Kind(2) + TypeX("9999") + TypeY("0999") + "dump limits.dump\nkey Enter\n");
    const ScreenDump limits = Dump("limits.dump");
    ASSERT_TRUE(limits.Ok);
    EXPECT_TRUE(ShowsText(limits, 214, 69, "1583", ColEditedText));
    EXPECT_TRUE(ShowsText(limits, 214, 83, "0159", ColEditedText));
    EXPECT_EQ(EditorState.Selection.Index, 1);
}

// Only two objects exist, so a typed 45 is cut to 02. Escape still requests a screen refresh but
// selects nothing and requests no level redraw.
TEST_F(SelectionTest, HitsAboveTheKindsCountAreCutAndCancelChangesNothing) {
    PlaceObject(0, 40, 40);
    PlaceObject(1, 48, 40);
    Run(SelectByPosition, TypeHits("45") + "dump cut.dump\nkey Escape\n");
    const ScreenDump cut = Dump("cut.dump");
    ASSERT_TRUE(cut.Ok);
    EXPECT_TRUE(ShowsText(cut, 226, 97, "02", ColEditedText));
    EXPECT_EQ(DialogState.DialogCancelled, 1);
    EXPECT_EQ(DialogState.ScreenRefreshRequest, 1);
    EXPECT_EQ(EditorState.Selection.Type, PartNone);
    EXPECT_EQ(EditorState.LevelRenderRequest, 0);
}

} // namespace
