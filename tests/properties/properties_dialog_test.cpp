// The part properties dialog run in-process: its three layouts, the flag
// boxes, typed type numbers, steel sizes, positions, ordinals, CANCEL and
// CONFIRM, checked by the level's bytes and the dumped screens.
#include <functional>

#include "properties_fixture.h"

namespace {

// --- layouts --------------------------------------------------------------

struct ShownText {
    // Where ShowsText looks for the text in the dump, and the colour index it must be drawn in.
    int X, Y;
    std::string Text;
    uint8_t Colour;
};

// One dialog layout: Setup fills the level and selects the part, and Texts lists what must appear.
// PanelHeight locates the panel's lower edge, with shadow at row 5 + height and background one row
// below.
struct LayoutCase {
    const char *Name;
    std::function<void()> Setup;
    int PanelHeight;
    std::vector<ShownText> Texts;
};

TEST_F(PropertiesTest, EachPartTypeHasItsLayout) {
    const LayoutCase cases[] = {
        {"object",
         [] {
             // Slot 0, x word 64, y 30, type 5. The dialog shows x as +0048, the word less 16, as
             // the other object cases also bear out (56 shows as 40).
             PutObject(0, 64, 30, 5);
             Select(PartObject, 0);
         },
         190,
         {{84, 24, "- INTERACTIVE OBJECT", ColLabelText},
          {84, 36, "- TYPE NUMBER :", ColLabelText},
          {178, 36, "05", ColEditedText},
          {204, 36, "MENU", ColButtonCaption},
          {84, 48, "- DISPLAYING FLAGS :", ColLabelText},
          {102, 59, " NO DRAWING OVER OTHER", ColCheckCaption},
          {102, 70, " DRAW IT UPSIDE-DOWN", ColCheckCaption},
          {102, 81, " DRAW ON GROUND ONLY", ColCheckCaption},
          {84, 93, "- DRAWING Z-ORDINAL# :", ColLabelText},
          {220, 93, "00", ColEditedText},
          {84, 105, "- OBJECT POSITION :", ColLabelText},
          {102, 117, "X- COORDINATE :", ColLabelText},
          {197, 117, "+", ColButtonCaption},
          {208, 117, "0048", ColEditedText},
          {102, 130, "Y- COORDINATE :", ColLabelText},
          {208, 130, "0030", ColEditedText},
          {84, 142, "- TECHNICAL DATA :", ColLabelText},
          {102, 152, "SIZE  : 200x100 PIXELS", ColLabelText},
          {102, 161, "FRAMES: 40", ColLabelText},
          // 40 x (200 x 100 / 2) = 400000, kept to 16 bits.
          {102, 169, "BYTES : 06784 AT 04660", ColLabelText},
          {107, 182, "CONFIRM", ColButtonCaption},
          {175, 182, "CANCEL", ColButtonCaption}}},
        {"terrain",
         [] {
             // Three identical pieces, so the selected one at slot 2 shows Z-order 002. A terrain
             // x of −5 is shown directly as −0005.
             for (int slot = 0; slot < 3; ++slot)
                 PutPiece(slot, -5, 70, 0, 0x20);
             Select(PartTerrain, 2);
         },
         182,
         {{84, 24, "- TERRAIN PIECE", ColLabelText},
          {178, 36, "00", ColEditedText},
          {102, 81, " DRAW IT AS BLACK AREA", ColCheckCaption},
          {84, 93, "- DRAWING Z-ORDER # :", ColLabelText},
          {214, 93, "002", ColEditedText},
          {84, 105, "- PIECE POSITION :", ColLabelText},
          {197, 117, "-", ColButtonCaption},
          {208, 117, "0005", ColEditedText},
          {208, 130, "0070", ColEditedText},
          {102, 152, "SIZE  : 016x020 PIXELS", ColLabelText},
          {102, 161, "BYTES : 00160 AT 00512", ColLabelText},
          {107, 174, "CONFIRM", ColButtonCaption},
          {175, 174, "CANCEL", ColButtonCaption}}},
        {"steel",
         [] {
             // Two steel areas, so the selected one shows ordinal 01. A 64 x 8 area gives type F1,
             // since 64 = 15 x 4 + 4 and 8 = 1 x 4 + 4, the formula the steel size test checks.
             PutSteel(0, 200, 0, 8, 8);
             PutSteel(1, 40, 20, 64, 8);
             Select(PartSteel, 1);
         },
         148,
         {{84, 24, "- STEEL AREA", ColLabelText},
          {84, 36, "- TYPE NUMBER : F1", ColLabelText},
          {84, 48, "- STEEL AREA DIMENSIONS :", ColLabelText},
          {96, 60, "HORIZONTALLY :", ColLabelText},
          {204, 60, "PIXELS", ColLabelText},
          {185, 60, "64", ColEditedText},
          {96, 73, "VERTICALLY   :", ColLabelText},
          {185, 73, "08", ColEditedText},
          {84, 85, "- AREA POSITION :", ColLabelText},
          {102, 97, "X- COORDINATE :", ColLabelText},
          {197, 97, "+", ColButtonCaption},
          {208, 97, "0040", ColEditedText},
          {102, 110, "Y- COORDINATE :", ColLabelText},
          {208, 110, "0020", ColEditedText},
          {84, 124, "- ORDINAL NUMBER :", ColLabelText},
          {196, 124, "01", ColEditedText},
          {107, 140, "CONFIRM", ColButtonCaption},
          {175, 140, "CANCEL", ColButtonCaption}}},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.Name);
        NewLevel();
        c.Setup();
        const std::vector<uint8_t> before = LevelBytes();
        // The dump is taken while the dialog is open, then Escape closes it as a cancel.
        Run("dump open.dump\nkey Escape\n");
        const ScreenDump d = Dump("open.dump");
        ASSERT_TRUE(d.Ok);
        EXPECT_TRUE(ShowsText(d, 78, 10, "SELECTED PART PROPERTIES :"));
        for (const ShownText &t : c.Texts)
            EXPECT_TRUE(ShowsText(d, t.X, t.Y, t.Text, t.Colour)) << t.Text;
        // The panel's lower edge, and nothing drawn below it.
        EXPECT_EQ(d.At(160, 5 + c.PanelHeight), ColShadow);
        // One row below the shadowed lower edge is plain background, so the panel ends exactly
        // where PanelHeight puts it for this part type.
        EXPECT_EQ(d.At(160, 6 + c.PanelHeight), ColBackground);
        // A light left side at x 70 and a shadowed right side at x 250 frame the panel.
        EXPECT_EQ(d.At(70, 100), ColLight);
        EXPECT_EQ(d.At(250, 100), ColShadow);
        // Opening and escaping leaves the level untouched, asks for a screen refresh and asks for
        // no level render.
        EXPECT_EQ(LevelBytes(), before);
        EXPECT_EQ(DialogState.DialogCancelled, 1);
        EXPECT_EQ(DialogState.ScreenRefreshRequest, 1);
        EXPECT_EQ(EditorState.LevelRenderRequest, 0);
    }
}

// --- flags ----------------------------------------------------------------

constexpr int FirstBox = 60, SecondBox = 71, ThirdBox = 82;

// One flag scenario: the part's starting flag bytes and the y of each box clicked. Then the
// expected Selection.Flags (box n is bit n−1), flag bits and object byte 7.
struct FlagCase {
    uint8_t Type;
    uint8_t StartBits; // object byte 6 / terrain byte 0 flag bits
    uint8_t StartByte7;
    std::vector<int> Clicks;
    uint8_t Flags;
    uint8_t Bits;
    uint8_t Byte7;
};

// Traced from the cases, object box 1 is byte 6 bit 0x80, box 2 is byte 7 bit 0x80 and box 3 is
// byte 6 bit 0x40. For terrain the three boxes are 0x80, 0x40 and 0x20 of byte 0. Checking box 1
// clears box 3 and the reverse, e.g. an object starting at 0x40 with box 1 clicked gives Flags 1
// and byte 0x80.
TEST_F(PropertiesTest, FirstAndThirdFlagBoxesExcludeEachOther) {
    const FlagCase cases[] = {
        {PartObject, 0x00, 0x0F, {FirstBox}, 1, 0x80, 0x0F},
        {PartObject, 0x40, 0x0F, {FirstBox}, 1, 0x80, 0x0F},
        {PartObject, 0x80, 0x0F, {ThirdBox}, 4, 0x40, 0x0F},
        {PartObject, 0x80, 0x0F, {SecondBox}, 3, 0x80, 0x8F},
        {PartObject, 0x80, 0x8F, {FirstBox, ThirdBox, FirstBox}, 3, 0x80, 0x8F},
        {PartObject, 0x80, 0x8F, {FirstBox}, 2, 0x00, 0x8F},
        {PartTerrain, 0x80, 0, {ThirdBox}, 4, 0x20, 0},
        {PartTerrain, 0x20, 0, {SecondBox, FirstBox}, 3, 0xC0, 0},
    };
    for (const FlagCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << int(c.Type) << " start " << int(c.StartBits)
                                          << " clicks " << c.Clicks.size());
        NewLevel();
        if (c.Type == PartObject)
            PutObject(0, 64, 30, 0, c.StartBits, c.StartByte7);
        else
            PutPiece(0, 50, 30, 0, c.StartBits);
        Select(c.Type, 0);
        std::string script;
        for (int y : c.Clicks)
            script += "click 97 " + std::to_string(y) + "\n";
        // The dump comes after the clicks but before Enter confirms, so it shows the crosses as
        // the final flags leave them.
        Run(script + "dump flags.dump\nkey Enter\n");
        EXPECT_EQ(DialogState.DialogCancelled, 0);
        EXPECT_EQ(EditorState.Selection.Flags, c.Flags);
        if (c.Type == PartObject) {
            EXPECT_EQ(ObjectBytesAt(0)[6], c.Bits);
            EXPECT_EQ(ObjectBytesAt(0)[7], c.Byte7);
        } else {
            // Only the three top bits are compared, which leaves the rest of terrain byte 0 out of
            // the check.
            EXPECT_EQ(TerrainBytesAt(0)[0] & 0xE0, c.Bits);
        }
        // The crosses on the screen follow the flags: a box unchecked by its
        // partner is redrawn empty.
        const ScreenDump d = Dump("flags.dump");
        ASSERT_TRUE(d.Ok);
        for (int bit = 0; bit < 3; ++bit) {
            // One pixel inside each box, 11 rows apart (59, 70, 81), matching the rows of the
            // check captions.
            const uint8_t corner = d.At(96, 59 + 11 * bit);
            EXPECT_EQ(corner, (c.Flags >> bit & 1) ? ColCheckCross : ColCrossBack) << bit;
        }
    }
}

// --- type numbers ---------------------------------------------------------

struct RejectedCase {
    // A type number the dialog refuses: what is typed, and what the box still shows afterwards.
    // Also the message box's top and height, and the line index and text pairs expected in it.
    uint8_t Type;
    const char *Typed;
    const char *Kept;
    int BoxY, BoxHeight;
    std::vector<std::pair<int, std::string>> Lines;
};

// There are two kinds of refusal. A number outside 0..15 or 0..63 gives a range message box at y
// 65. An in-range number reported invalid for the current graphic set gives a box at y 50.
TEST_F(PropertiesTest, RejectedTypeNumberShowsItsMessageAndKeepsTheOldNumber) {
    const RejectedCase cases[] = {
        {PartObject,
         "16",
         "01",
         65,
         59,
         {{1, "INVALID NUMBER !"}, {3, "PLEASE ENTER ONLY"}, {5, "NUMBERS FROM 0 TO 15 ."}}},
        {PartObject,
         "02",
         "01",
         50,
         60,
         {{1, "THE INTERACTIVE OBJECT"},
          {3, "NUMBER 02 IS INVALID FOR"},
          {5, "CURRENT GRAPHIC SET #3 !"}}},
        {PartTerrain, "64", "01", 65, 59, {{5, "NUMBERS FROM 0 TO 63 ."}}},
        {PartTerrain,
         "07",
         "01",
         50,
         60,
         {{1, "THE TERRAIN PIECE"}, {3, "NUMBER 07 IS INVALID FOR"}}},
    };
    for (const RejectedCase &c : cases) {
        SCOPED_TRACE(c.Typed);
        NewLevel();
        // Every part starts as type 1, which is why Kept is 01.
        if (c.Type == PartObject)
            PutObject(0, 64, 30, 1);
        else
            PutPiece(0, 50, 30, 1);
        Select(c.Type, 0);
        const std::vector<uint8_t> before = LevelBytes();
        // The first Enter after typing opens the message, the second closes it and the third
        // confirms the dialog. The unchanged level therefore shows the refused number never
        // reached the entry, even after CONFIRM.
        Run(std::string("click 180 37\ntype ") + c.Typed +
            "\nkey Enter\ndump message.dump\nkey Enter\ndump after.dump\nkey Enter\n");
        const ScreenDump message = Dump("message.dump");
        ASSERT_TRUE(message.Ok);
        for (const auto &[k, line] : c.Lines)
            EXPECT_TRUE(ShowsMessageLine(message, 80, c.BoxY, 160, k, line)) << line;
        // The two message boxes differ in top and height (65 + 59 against 50 + 60), so the
        // shadowed lower edge tells them apart.
        EXPECT_EQ(message.At(120, c.BoxY + c.BoxHeight), ColShadow);
        const ScreenDump after = Dump("after.dump");
        EXPECT_TRUE(ShowsText(after, 178, 36, c.Kept, ColEditedText));
        // The selection keeps type 1 too, not only the screen.
        EXPECT_EQ(EditorState.Selection.TypeNumber, 1);
        EXPECT_EQ(LevelBytes(), before);
    }
}

// Changing the type changes the size, so the position is clamped again. The 32 x 20 object at
// (−16, −19) becomes the 16 x 10 object at (−8, −9), and it keeps its flags 0x80.
TEST_F(PropertiesTest, AcceptedTypeNumberStoresItAndReclampsWithTheNewSize) {
    // Object 0 (32 x 20) as far up and left as it may go; object 1 is 16 x 10.
    PutObject(4, 1, -19, 0, 0x80);
    Select(PartObject, 4);
    ASSERT_EQ(EditorState.Selection.X, -16);
    Run("click 180 37\ntype 01\nkey Enter\ndump after.dump\nkey Enter\n");
    const ScreenDump d = Dump("after.dump");
    ASSERT_TRUE(d.Ok);
    EXPECT_TRUE(ShowsText(d, 178, 36, "01", ColEditedText));
    EXPECT_TRUE(ShowsText(d, 197, 117, "-", ColButtonCaption));
    EXPECT_TRUE(ShowsText(d, 208, 117, "0008", ColEditedText));
    EXPECT_TRUE(ShowsText(d, 197, 130, "-", ColButtonCaption));
    EXPECT_TRUE(ShowsText(d, 208, 130, "0009", ColEditedText));
    EXPECT_TRUE(ShowsText(d, 102, 152, "SIZE  : 016x010 PIXELS"));
    EXPECT_TRUE(ShowsText(d, 102, 161, "FRAMES: 01"));
    // One frame of 16 x 10 gives 16 x 10 / 2 = 80 bytes.
    EXPECT_TRUE(ShowsText(d, 102, 169, "BYTES : 00080 AT 00300"));
    // Slot 4's entry: x word, y word, type at byte 5 and flags at byte 6.
    const uint8_t *e = ObjectBytesAt(4);
    EXPECT_EQ(Word(e), 8);          // x -8
    EXPECT_EQ(Word(e + 2), 0xFFF7); // y -9
    EXPECT_EQ(e[5], 1);
    EXPECT_EQ(e[6], 0x80);
    const SelectionRecord &s = EditorState.Selection;
    EXPECT_EQ(s.X, -8);
    EXPECT_EQ(s.Y, -9);
    EXPECT_EQ(s.Width, 16);
    EXPECT_EQ(s.Height, 10);
    EXPECT_EQ(s.Index, 4);
}

// --- steel sizes ----------------------------------------------------------

struct SteelSizeCase {
    // Width and height as typed and as they should then read, plus the expected type code as a
    // number and as hex text.
    const char *Width;
    const char *Height;
    const char *ShownWidth;
    const char *ShownHeight;
    uint8_t Code;
    const char *Hex;
};

// Each size is rounded down to a multiple of 4 and kept within 4..64: 30 becomes 28, 7 and 0
// become 4, 65 and 99 become 64. The code stores (size − 4) / 4 in each nibble, so 28 x 12 is
// 0x62.
TEST_F(PropertiesTest, SteelSizesAreNormalisedAndShownAsTheHexCode) {
    const SteelSizeCase cases[] = {
        {"00", "07", "04", "04", 0x00, "00"},
        {"65", "99", "64", "64", 0xFF, "FF"},
        {"30", "12", "28", "12", 0x62, "62"},
    };
    for (const SteelSizeCase &c : cases) {
        SCOPED_TRACE(c.Hex);
        NewLevel();
        PutSteel(0, 40, 20, 16, 16);
        Select(PartSteel, 0);
        // The script clicks the width box, types and presses Enter, then does the same for the
        // height. The dump is taken before the final Enter confirms.
        Run(std::string("click 190 62\ntype ") + c.Width + "\nkey Enter\nclick 190 75\ntype " +
            c.Height + "\nkey Enter\ndump sizes.dump\nkey Enter\n");
        const ScreenDump d = Dump("sizes.dump");
        ASSERT_TRUE(d.Ok);
        EXPECT_TRUE(ShowsText(d, 185, 60, c.ShownWidth, ColEditedText));
        EXPECT_TRUE(ShowsText(d, 185, 73, c.ShownHeight, ColEditedText));
        EXPECT_TRUE(ShowsText(d, 84, 36, std::string("- TYPE NUMBER : ") + c.Hex));
        EXPECT_EQ(SteelBytesAt(0)[2], c.Code);
        EXPECT_EQ(EditorState.Selection.TypeNumber, c.Code);
        EXPECT_EQ(EditorState.Selection.Width, (c.Code >> 4) * 4 + 4);
        EXPECT_EQ(EditorState.Selection.Height, (c.Code & 15) * 4 + 4);
        // Resizing leaves the position word as PutSteel wrote it for (40, 20).
        EXPECT_EQ(Word(SteelBytesAt(0)), (56 << 5) + 5); // the position stays
    }
}

// --- positions ------------------------------------------------------------

struct PositionCase {
    // One position scenario: the sign button and digit box columns, and the first row's y (rows
    // are 13 apart). Then the sign and digits expected on each row, and a Verify run after the
    // dialog closes.
    const char *Name;
    std::function<void()> Setup;
    std::string Script;
    int SignX, BoxX, Row;
    std::vector<std::pair<std::string, std::string>> Shown; // sign, digits per row
    std::function<void()> Verify;
};

TEST_F(PropertiesTest, SignButtonsAndTypedCoordinatesStoreTheClampedPosition) {
    const PositionCase cases[] = {
        {"object sign",
         [] {
             PutObject(0, 56, 30, 1); // 16 wide at x 40
             Select(PartObject, 0);
         },
         "click 199 119\n",
         197,
         208,
         117,
         {{"-", "0008"}, {"+", "0030"}},
         [] {
             // Flipping +40 gives −40, which is clamped to −8 for this 16-wide object. The word
             // stores −8 + 16 = 8, and the y row keeps +0030.
             EXPECT_EQ(Word(ObjectBytesAt(0)), 8);
             EXPECT_EQ(EditorState.Selection.X, -8);
         }},
        {"steel signs clamped to zero",
         [] {
             // A 4 x 4 area at (40, 40): both sign flips give −40, and steel is clamped to 0 on
             // each axis.
             PutSteel(0, 40, 40, 4, 4);
             Select(PartSteel, 0);
         },
         "click 199 99\nclick 199 112\n",
         197,
         208,
         97,
         {{"+", "0000"}, {"+", "0000"}},
         [] {
             // With both coordinates at 0 the position word is 16 << 5, and byte 2 still holds the
             // 4 x 4 code 0.
             EXPECT_EQ(Word(SteelBytesAt(0)), 16 << 5);
             EXPECT_EQ(SteelBytesAt(0)[2], 0);
             EXPECT_EQ(EditorState.Selection.X, 0);
             EXPECT_EQ(EditorState.Selection.Y, 0);
         }},
        {"typed x takes the shown sign",
         [] {
             // It starts at a negative x, so the typed digits take the minus sign shown beside
             // them.
             PutObject(0, 8, 30, 0); // 32 wide at x -8
             Select(PartObject, 0);
         },
         "click 215 119\ntype 0016\nkey Enter\nclick 215 132\ntype 0200\nkey Enter\n",
         197,
         208,
         117,
         {{"-", "0016"}, {"+", "0159"}},
         [] {
             EXPECT_EQ(Word(ObjectBytesAt(0)), 1); // x -16
             // Typing 0200 for y is kept to 159, which the dialog also shows.
             EXPECT_EQ(Word(ObjectBytesAt(0) + 2), 159);
         }},
    };
    for (const PositionCase &c : cases) {
        SCOPED_TRACE(c.Name);
        NewLevel();
        c.Setup();
        Run(c.Script + "dump position.dump\nkey Enter\n");
        const ScreenDump d = Dump("position.dump");
        ASSERT_TRUE(d.Ok);
        for (size_t row = 0; row < c.Shown.size(); ++row) {
            // x is on the first row and y on the second.
            const int y = c.Row + 13 * static_cast<int>(row);
            EXPECT_TRUE(ShowsText(d, c.SignX, y, c.Shown[row].first, ColButtonCaption)) << row;
            EXPECT_TRUE(ShowsText(d, c.BoxX, y, c.Shown[row].second, ColEditedText)) << row;
        }
        c.Verify();
    }
}

// --- ordinals, CANCEL, CONFIRM --------------------------------------------

struct OrdinalCase {
    // One reorder: the part type, how many parts there are and which is selected, and where the
    // ordinal box is clicked. Then what is typed and how it must read, the closing step, and the
    // slot the entry must end in.
    uint8_t Type;
    int Parts;
    int Selected;
    int ClickX, ClickY;
    const char *Typed;
    int ShownX, ShownY;
    const char *Shown;
    const char *Close;
    int Final;
};

// Objects and steel bound a typed 45 to 31, while terrain with ten pieces bounds 999 to 009.
// Escape leaves the part at slot 2; Enter and a CONFIRM click both move it.
TEST_F(PropertiesTest, ConfirmMovesThePartToTheBoundedOrdinal) {
    const OrdinalCase cases[] = {
        {PartObject, 5, 2, 225, 95, "45", 220, 93, "31", "key Enter", 31},
        {PartObject, 5, 2, 225, 95, "00", 220, 93, "00", "click 120 184", 0},
        {PartObject, 5, 2, 225, 95, "45", 220, 93, "31", "key Escape", 2},
        {PartTerrain, 10, 7, 222, 95, "999", 214, 93, "009", "key Enter", 9},
        {PartTerrain, 10, 7, 222, 95, "000", 214, 93, "000", "click 120 176", 0},
        {PartSteel, 3, 0, 201, 126, "45", 196, 124, "31", "key Enter", 31},
    };
    for (const OrdinalCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.Type) << " " << c.Typed << " " << c.Close);
        NewLevel();
        for (int slot = 0; slot < c.Parts; ++slot) {
            if (c.Type == PartObject) PutObject(slot, 64, 10 * slot, 1);
            if (c.Type == PartTerrain) PutPiece(slot, 50, 10 * slot, 1);
            if (c.Type == PartSteel) PutSteel(slot, 40, 4 * slot, 8, 8);
        }
        Select(c.Type, c.Selected);
        // Object entries are 8 bytes; terrain and steel entries are 4.
        const int size = c.Type == PartObject ? 8 : 4;
        const uint8_t *table = c.Type == PartObject    ? ObjectBytesAt(0)
                               : c.Type == PartTerrain ? TerrainBytesAt(0)
                                                       : SteelBytesAt(0);
        // Copies of the selected entry and the one after it, taken before the dialog runs.
        const std::vector<uint8_t> entry(table + c.Selected * size,
                                         table + (c.Selected + 1) * size);
        const std::vector<uint8_t> next(table + (c.Selected + 1) * size,
                                        table + (c.Selected + 2) * size);
        Run(std::string("click ") + std::to_string(c.ClickX) + " " + std::to_string(c.ClickY) +
            "\ntype " + c.Typed + "\nkey Enter\ndump ordinal.dump\n" + c.Close + "\n");
        EXPECT_TRUE(ShowsText(Dump("ordinal.dump"), c.ShownX, c.ShownY, c.Shown, ColEditedText));
        EXPECT_EQ(EditorState.Selection.Index, c.Final);
        // The moved entry is found byte for byte in its final slot. After Escape that slot is the
        // one it started in.
        EXPECT_EQ(std::vector<uint8_t>(table + c.Final * size, table + (c.Final + 1) * size),
                  entry);
        // Moving forward slides the later entries down one slot, so the entry that followed now
        // fills the old slot. For example, moving slot 2 to 31 puts old slot 3's entry in slot 2.
        if (c.Final > c.Selected) {
            EXPECT_EQ(
                std::vector<uint8_t>(table + c.Selected * size, table + (c.Selected + 1) * size),
                next);
        }
    }
}

// One part to change in every field and then cancel, either by a CANCEL click or by Escape.
struct CancelCase {
    const char *Name;
    std::function<void()> Setup;
    std::string Script;
};

// Cancel must restore the level bytes and the selection fields exactly, including any ordinal move
// or size change made before it.
TEST_F(PropertiesTest, CancelAfterChangingEverythingRestoresTheEntryByteForByte) {
    const CancelCase cases[] = {
        // An entry our own stores would not write: x word 0x33 (not on the
        // 8-pixel grid), y below the level, a stray bit in byte 6.
        {"object",
         [] {
             // Slot 3 starts with flag byte 0x41 and byte 7 0x8F. The script clicks boxes 1 and 3,
             // types a type, an x and an ordinal, flips the y sign and ends with a CANCEL click.
             PutObject(3, 0x33, 200, 0, 0x41, 0x8F);
             Select(PartObject, 3);
         },
         "click 97 60\nclick 97 82\nclick 180 37\ntype 01\nkey Enter\n"
         "click 215 119\ntype 0700\nkey Enter\nclick 199 132\n"
         "click 225 95\ntype 00\nkey Enter\nclick 190 184\n"},
        {"terrain",
         [] {
             PutPiece(0, 30, 30, 1);
             // The selected piece sits at slot 1 after another piece, with x −7 and flag bits
             // 0x40.
             PutPiece(1, -7, 155, 0, 0x40);
             Select(PartTerrain, 1);
         },
         "click 97 71\nclick 97 82\nclick 180 37\ntype 01\nkey Enter\n"
         "click 199 119\nclick 215 132\ntype 0020\nkey Enter\nkey Escape\n"},
        {"steel",
         [] {
             PutSteel(2, 40, 20, 16, 16);
             // Byte 3 of the steel entry has no box in the dialog and must still come back as set.
             SteelBytesAt(2)[3] = 0x5A;
             Select(PartSteel, 2);
         },
         "click 190 62\ntype 64\nkey Enter\nclick 215 99\ntype 1000\nkey Enter\n"
         "click 199 112\nclick 201 126\ntype 00\nkey Enter\nkey Escape\n"},
    };
    for (const CancelCase &c : cases) {
        SCOPED_TRACE(c.Name);
        NewLevel();
        c.Setup();
        const std::vector<uint8_t> before = LevelBytes();
        const SelectionRecord selected = EditorState.Selection;
        // It is set beforehand so the test can see cancel clear it.
        EditorState.LevelRenderRequest = 1;
        Run(c.Script);
        EXPECT_EQ(LevelBytes(), before);
        const SelectionRecord &s = EditorState.Selection;
        EXPECT_EQ(s.X, selected.X);
        EXPECT_EQ(s.Y, selected.Y);
        EXPECT_EQ(s.Width, selected.Width);
        EXPECT_EQ(s.Height, selected.Height);
        EXPECT_EQ(s.TypeNumber, selected.TypeNumber);
        EXPECT_EQ(s.Flags, selected.Flags);
        EXPECT_EQ(s.Index, selected.Index);
        EXPECT_EQ(DialogState.DialogCancelled, 1);
        EXPECT_EQ(EditorState.LevelRenderRequest, 0);
    }
}

// CONFIRM keeps the edits: clicking box 2 leaves byte 7 at 0x8F and typing 0100 for x stores the
// word 112. It also requests a render.
TEST_F(PropertiesTest, ConfirmKeepsTheChangesAndAsksForARender) {
    PutObject(0, 64, 30, 1);
    Select(PartObject, 0);
    // It is set beforehand so the test can see CONFIRM clear it.
    EditorState.DropSelectionRequest = 1;
    Run("click 97 71\nclick 215 119\ntype 0100\nkey Enter\nclick 120 184\n");
    EXPECT_EQ(DialogState.DialogCancelled, 0);
    EXPECT_EQ(EditorState.LevelRenderRequest, 1);
    EXPECT_EQ(EditorState.DropSelectionRequest, 0);
    EXPECT_EQ(DialogState.ScreenRefreshRequest, 1);
    EXPECT_EQ(Word(ObjectBytesAt(0)), 112);
    EXPECT_EQ(ObjectBytesAt(0)[7], 0x8F);
}

// The top of each range, 15 for objects and 63 for terrain, is taken without a message.
TEST_F(PropertiesTest, TheHighestNumbersAreAccepted) {
    struct Case {
        uint8_t Type;
        const char *Typed;
        uint8_t Number;
    };
    for (const Case c : {Case{PartObject, "15", 15}, Case{PartTerrain, "63", 63}}) {
        SCOPED_TRACE(c.Typed);
        NewLevel();
        if (c.Type == PartObject)
            PutObject(0, 64, 30, 1);
        else
            PutPiece(0, 50, 30, 1);
        Select(c.Type, 0);
        // A message box would take the Enter meant for the dialog.
        Run(std::string("click 180 37\ntype ") + c.Typed + "\nkey Enter\nkey Enter\n");
        EXPECT_EQ(DialogState.DialogCancelled, 0);
        EXPECT_EQ(EditorState.Selection.TypeNumber, c.Number);
        // Objects keep the type in byte 5; terrain keeps it in the low six bits of byte 3.
        EXPECT_EQ(c.Type == PartObject ? ObjectBytesAt(0)[5] : TerrainBytesAt(0)[3] & 0x3F,
                  c.Number);
    }
}

} // namespace
