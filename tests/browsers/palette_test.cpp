// The palettes in-process on our sample set 0: every item at its cell with
// its number and its picture shrunk by whole steps, empty slots marked,
// paging, and the ways out.
#include <algorithm>
#include <vector>

#include "browsers_fixture.h"
#include "dialogs/palette.h"
#include "gfx/shrink.h"
#include "ui/numbers.h"

namespace {

// Holds the last palette result; -2 is neither an item nor the -1 these tests expect when nothing
// is chosen, so a check cannot pass on a leftover value.
int Chosen = -2;
// Run takes a function without arguments, so each palette kind gets its own wrapper that stores
// its result in Chosen.
void ChoosePiece() {
    Chosen = ChooseFromPalette(PartTerrain);
}
void ChooseObject() {
    Chosen = ChooseFromPalette(PartObject);
}

// Item n's cell on its page: the page is dropped first, so item PaletteCellsPerPage + k sits where
// item k does; the remainder by PaletteColumns then gives the column.
int CellX(int n) {
    return PaletteGridX + (n % PaletteCellsPerPage % PaletteColumns) * PaletteCellPitchX;
}
// Same page-relative index as CellX; its quotient by PaletteColumns is the row, counted down from
// PaletteGridY.
int CellY(int n) {
    return PaletteGridY + (n % PaletteCellsPerPage / PaletteColumns) * PaletteCellPitchY;
}
// A click in the middle of item n's cell (on its page).
std::string ClickItem(int n) {
    return Click(CellX(n) + 19, CellY(n) + 14);
}

// The picture area of item n as the palette must draw it: the first frame
// shrunk by the smallest whole step that fits, centred on colour 0.
std::vector<uint8_t> ExpectedArea(uint8_t type, int n) {
    // The full-size picture (object frame 0, or the piece) is extracted first into a zero-filled
    // buffer as the input of the shrink.
    const int w = type == PartObject ? ObjectWidth(n) : TerrainWidth(n);
    const int h = type == PartObject ? ObjectHeight(n) : TerrainHeight(n);
    std::vector<uint8_t> full(static_cast<size_t>(w) * h, 0);
    if (type == PartObject)
        ExtractObjectPreview(full.data(), ObjectImages, 0, n);
    else
        ExtractPiecePreview(full.data(), TerrainImages, n);
    // One step applies to both width and height, so the proportions are kept even when only one
    // side is too large.
    const int step = ShrinkStep(w, h, PalettePictureWidth, PalettePictureHeight);
    const int sw = ShrunkSize(w, step), sh = ShrunkSize(h, step);
    EXPECT_LE(sw, PalettePictureWidth);
    EXPECT_LE(sh, PalettePictureHeight);
    // Proportions kept: one step for both directions, and the smallest that fits.
    if (step > 1) {
        // One step less must overflow at least one side; if a smaller step would also fit, this
        // check fails.
        EXPECT_TRUE(ShrunkSize(w, step - 1) > PalettePictureWidth ||
                    ShrunkSize(h, step - 1) > PalettePictureHeight);
    }
    std::vector<uint8_t> small(static_cast<size_t>(sw) * sh, 0);
    ShrinkPicture(full.data(), w, h, step, small.data());
    // The area starts as colour 0, so the border around a picture smaller than the area is
    // compared too.
    std::vector<uint8_t> area(PalettePictureWidth * PalettePictureHeight, 0);
    // Integer division puts any odd leftover pixel on the right or bottom: a shrunk width 3
    // narrower than the area gives ox 1, with one column of 0 on the left and two on the right.
    const int ox = (PalettePictureWidth - sw) / 2, oy = (PalettePictureHeight - sh) / 2;
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            area[static_cast<size_t>((oy + y) * PalettePictureWidth + ox + x)] =
                small[static_cast<size_t>(y * sw + x)];
    return area;
}

std::vector<uint8_t> ShownArea(const ScreenDump &d, int n) {
    // Read row by row from two pixels inside the cell's corner, in the order ExpectedArea fills,
    // so the two vectors compare element for element.
    std::vector<uint8_t> area;
    for (int y = 0; y < PalettePictureHeight; ++y)
        for (int x = 0; x < PalettePictureWidth; ++x)
            area.push_back(d.At(CellX(n) + 2 + x, CellY(n) + 2 + y));
    return area;
}

// Totals kept across calls, so a set spread over two pages can be checked once all of its pages
// are seen.
struct Counts {
    int Valid = 0, Invalid = 0;
};

void ExpectPage(const ScreenDump &d, uint8_t type, int first, int last, Counts &counts) {
    ASSERT_TRUE(d.Ok);
    int &valid = counts.Valid, &invalid = counts.Invalid;
    for (int n = first; n <= last; ++n) {
        SCOPED_TRACE(n);
        // Every slot, valid or not, is labelled with its number in two digits below its picture
        // area.
        EXPECT_TRUE(TextCellsShow(d, CellX(n) + 13, CellY(n) + 30, IntToStr(n, 2), ColLabelText));
        const bool isValid =
            type == PartObject ? ObjectDescriptorValid(n) : TerrainDescriptorValid(n);
        if (isValid) {
            ++valid;
            const std::vector<uint8_t> area = ShownArea(d, n);
            EXPECT_EQ(area, ExpectedArea(type, n));
            // A blank shown area would match an expected area that also came out blank; this
            // demands that the picture really drew something.
            EXPECT_TRUE(std::any_of(area.begin(), area.end(), [](uint8_t v) { return v != 0; }));
        } else {
            ++invalid;
            // An empty slot shows NONE in place of a picture.
            EXPECT_TRUE(TextCellsShow(d, CellX(n) + 7, CellY(n) + 12, "NONE", ColMessageText));
        }
    }
}

TEST_F(BrowserTest, ThePiecePaletteShowsEverySlotOnTwoPagesAndEscapeChoosesNothing) {
    // PageUp first puts the palette on page 1, whatever page an earlier run in this process left
    // it on; the second PageDown on the last page must change nothing, which p2again checks.
    Run(ChoosePiece, Step("key PageUp") + "dump p1.dmp\n" + Step("key PageDown") + "dump p2.dmp\n" +
                         Step("key PageDown") + "dump p2again.dmp\n" + Step("key Escape"));
    EXPECT_EQ(Chosen, -1);
    const ScreenDump p1 = Dump("p1.dmp"), p2 = Dump("p2.dmp");
    EXPECT_TRUE(TextCellsShow(p1, 6, 5, "SELECT THE PIECE TO PLACE:", ColLabelText));
    EXPECT_TRUE(TextCellsShow(p1, 140, 187, "PAGE 1/2", ColLabelText));
    EXPECT_TRUE(TextCellsShow(p2, 140, 187, "PAGE 2/2", ColLabelText));
    Counts counts;
    ExpectPage(p1, PartTerrain, 0, 31, counts);
    EXPECT_GT(counts.Valid, 0);
    ExpectPage(p2, PartTerrain, 32, 63, counts);
    EXPECT_GT(counts.Invalid, 0) << "the sample set should have empty slots";
    // The last page has no next one.
    EXPECT_TRUE(SameArea(p2, Dump("p2again.dmp"), 0, 0, 319, 199));
    EXPECT_EQ(DialogState.ScreenRefreshRequest, 1);
}

// The older layout's set (1040-byte ground file, 27-byte descriptors) alike.
TEST_F(BrowserTest, BothPalettesOfTheSecondSampleSet) {
    // Loads set 1 into the buffers the fixture filled with set 0; CurrentGraphicSet is set by
    // hand, and the header check below expects it to name set 1.
    ASSERT_TRUE(LoadGraphicSet(1, TerrainImages, ObjectImages, DataFileBuffer));
    ASSERT_EQ(GroundVariant, 0);
    GraphicSetState.CurrentGraphicSet = 1;
    Run(ChoosePiece, Step("key PageUp") + "dump c1.dmp\n" + Step("key PageDown") + "dump c2.dmp\n" +
                         Step("key Escape"));
    // The objects of this set fit one page, items 0 to 15, so they are dumped without paging.
    Run(ChooseObject, "dump co.dmp\n" + Step("key Escape"));
    Counts pieces, objects;
    ExpectPage(Dump("c1.dmp"), PartTerrain, 0, 31, pieces);
    ExpectPage(Dump("c2.dmp"), PartTerrain, 32, 63, pieces);
    ExpectPage(Dump("co.dmp"), PartObject, 0, 15, objects);
    EXPECT_GT(pieces.Valid, 0);
    EXPECT_GT(objects.Valid, 0);
    EXPECT_TRUE(TextCellsShow(Dump("co.dmp"), 230, 5, "GRAPHIC SET #1", ColLabelText));
}

TEST_F(BrowserTest, TheObjectPaletteShowsFirstFramesOnOnePage) {
    // The dump comes before any key; the PageDown after it must leave the single page as it was.
    Run(ChooseObject,
        "dump o.dmp\n" + Step("key PageDown") + "dump same.dmp\n" + Step("key Escape"));
    const ScreenDump o = Dump("o.dmp");
    EXPECT_TRUE(TextCellsShow(o, 6, 5, "SELECT THE OBJECT TO PLACE:", ColLabelText));
    EXPECT_TRUE(TextCellsShow(o, 140, 187, "PAGE 1/1", ColLabelText));
    Counts counts;
    ExpectPage(o, PartObject, 0, 15, counts);
    EXPECT_GT(counts.Valid, 0);
    EXPECT_GT(counts.Invalid, 0) << "the sample set should have empty slots";
    EXPECT_TRUE(SameArea(o, Dump("same.dmp"), 0, 0, 319, 199));
}

TEST_F(BrowserTest, HoveringACellNamesItsNumberAndSize) {
    // The point (47, 34) is expected to lie inside item 1's cell on page 1, and (3, 100) outside
    // every cell.
    Run(ChoosePiece, Step("key PageUp") + Step("move 47 34") + "dump hover.dmp\n" +
                         Step("move 3 100") + "dump none.dmp\n" + Step("key Escape"));
    const ScreenDump hover = Dump("hover.dmp");
    // Width and height are printed in three digits each, joined by an x.
    const std::string size = IntToStr(TerrainWidth(1), 3) + "x" + IntToStr(TerrainHeight(1), 3);
    EXPECT_TRUE(TextCellsShow(hover, 6, 172, "PIECE #01  " + size + " PTS", ColLabelText));
    // The cell under the pointer is framed.
    EXPECT_EQ(hover.At(CellX(1), CellY(1) + 10), ColLabelText);
    const ScreenDump none = Dump("none.dmp");
    EXPECT_TRUE(AreaLacks(none, 6, 172, 300, 177, ColLabelText));
    EXPECT_EQ(none.At(CellX(1), CellY(1) + 10), ColPanelFace);
}

TEST_F(BrowserTest, AClickOnAnItemChoosesItOnAnEmptySlotNothing) {
    int empty = -1;
    // Finds the first empty slot on page 1; a click there must leave the palette open, since the
    // later click on item 5 is what ends it.
    for (int n = 0; n < 32 && empty < 0; ++n)
        if (!TerrainDescriptorValid(n)) empty = n;
    ASSERT_GE(empty, 0);
    Run(ChoosePiece, Step("key PageUp") + ClickItem(empty) + ClickItem(5));
    EXPECT_EQ(Chosen, 5);
    // Left on the second page, the palette opens there next time.
    Run(ChoosePiece, Step("key PageDown") + Step("key Escape"));
    EXPECT_EQ(Chosen, -1);
    Run(ChoosePiece, "dump again.dmp\n" + Step("key Escape"));
    EXPECT_TRUE(TextCellsShow(Dump("again.dmp"), 140, 187, "PAGE 2/2", ColLabelText));
}

TEST_F(BrowserTest, ARightClickOrCancelClosesThePaletteWithNothingChosen) {
    std::vector<uint8_t> before(Screen, Screen + ScreenBytes);
    // A right button press over the grid ends the palette with -1; the next run expects the same
    // from a click at (280, 189).
    Run(ChooseObject, Step("move 100 60") + Step("rdown"));
    EXPECT_EQ(Chosen, -1);
    Run(ChooseObject, Click(280, 189));
    EXPECT_EQ(Chosen, -1);
    // A press on one cell released over another chooses nothing.
    Run(ChooseObject, Step("move " + std::to_string(CellX(0) + 19) + " 30") + Step("down") +
                          Step("move " + std::to_string(CellX(1) + 19) + " 30") + Step("up") +
                          Step("key Escape"));
    EXPECT_EQ(Chosen, -1);
}

} // namespace
