/*
 * Shows every terrain piece or object of the current graphic set as a page of shrunk pictures and
 * returns the one clicked. ChooseFromPalette sets up a PaletteDialog and runs a full-screen dialog
 * loop. In that loop, Draw paints the titles, the buttons and the page, and PalettePass follows
 * the pointer, turns pages and detects a click. A right-button press checked after each turn
 * closes the palette. The page shown last is kept per palette in PaletteState across openings.
 */
#include "dialogs/palette.h"

#include <string>
#include <vector>

#include "dialogs/browser_items.h"
#include "gfx/graphic_set.h"
#include "gfx/shrink.h"
#include "level/editor_state.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "ui/bevel.h"
#include "ui/color_scheme.h"
#include "ui/control_table.h"
#include "ui/dialog_loop.h"
#include "ui/numbers.h"
#include "ui/pointer.h"

namespace {

struct PaletteKind {
    uint8_t Type;
    const char *Title;
    const char *ItemName;
};
const PaletteKind PiecePalette{PartTerrain, "SELECT THE PIECE TO PLACE:", "PIECE #"};
const PaletteKind ObjectPalette{PartObject, "SELECT THE OBJECT TO PLACE:", "OBJECT #"};

// Each cell is one pixel smaller than its pitch, leaving gaps between cells that ItemAt treats as
// outside any item.
constexpr int CellWidth = 38;
constexpr int CellHeight = 37;
constexpr int PictureDx = 2, PictureDy = 2;
constexpr int NumberDx = 13, NumberDy = 30;
constexpr int16_t TitleY = 5;
constexpr int16_t SetTextX = 230;
constexpr int16_t HoverX = 6, HoverY = 172;
constexpr int HoverChars = 50;
constexpr int16_t ButtonRow = 184;
constexpr int16_t PageTextX = 140, PageTextY = 187;

// The page each palette showed last, so the next opening starts there.
struct PaletteStateRecord {
    int PiecePage;
    int ObjectPage;
};
// Zero-initialised, so each palette first opens on page 0.
PaletteStateRecord PaletteState{};

// Previous and Next are polled only where there is a page to turn to; their
// keys turn the page.
enum : uint8_t { Previous, Next, Cancel };

constexpr ControlEntry Table[] = {
    {.Id = Previous,
     .Kind = ControlKind::Button,
     .X = 6,
     .Y = ButtonRow,
     .Width = 60,
     .Height = 11,
     .Keys = {KeyPageUp, KeyLeft, KeyUp}},
    {.Id = Next,
     .Kind = ControlKind::Button,
     .X = 70,
     .Y = ButtonRow,
     .Width = 60,
     .Height = 11,
     .Keys = {KeyPageDown, KeyRight, KeyDown}},
    {.Id = Cancel,
     .Kind = ControlKind::Button,
     .X = 254,
     .Y = ButtonRow,
     .Width = 60,
     .Height = 11,
     .Caption = "CANCEL",
     .Keys = {KeyEscape}},
};

struct PaletteDialog {
    const PaletteKind *Kind;
    int ItemCount;
    int PageCount;
    int Page;
    int Hover;   // item under the pointer, -1 none
    int Pressed; // valid item the left button went down on, -1 none
    DialogControls C;
};

// A reference, so ChooseFromPalette can write the page back on closing.
int &RememberedPage(uint8_t type) {
    return type == PartObject ? PaletteState.ObjectPage : PaletteState.PiecePage;
}

// For example, cell 10 is column 2 and row 1. Its corner is at x 4 + 78 = 82 and y 15 + 38 = 53.
int CellX(int cell) {
    return PaletteGridX + (cell % PaletteColumns) * PaletteCellPitchX;
}
int CellY(int cell) {
    return PaletteGridY + (cell / PaletteColumns) * PaletteCellPitchY;
}

// The item whose cell holds the screen point, or -1.
int ItemAt(const PaletteDialog &d, int x, int y) {
    // Points left of or above the grid, in the gaps between cells, past its 8 x 4 cells or on an
    // unused cell of the last page give -1.
    if (x < PaletteGridX || y < PaletteGridY) return -1;
    const int col = (x - PaletteGridX) / PaletteCellPitchX;
    const int row = (y - PaletteGridY) / PaletteCellPitchY;
    if (col >= PaletteColumns || row >= PaletteRows) return -1;
    // For example, x = 81 gives column 1 with offset 38, which is in the gap after the 38-pixel
    // cell.
    if ((x - PaletteGridX) % PaletteCellPitchX >= CellWidth) return -1;
    if ((y - PaletteGridY) % PaletteCellPitchY >= CellHeight) return -1;
    // Page 1 starts at item 32, so row 0, column 0 there is item 32.
    const int n = d.Page * PaletteCellsPerPage + row * PaletteColumns + col;
    return n < d.ItemCount ? n : -1;
}

// The item's first picture shrunk into the cell's picture area, centred, on
// the level's background colour.
void DrawItemPicture(const BrowserItem &item, int px, int py) {
    // The whole area is cleared first because the centred picture may leave margins.
    FillBox(I16(px), I16(py), I16(px + PalettePictureWidth - 1), I16(py + PalettePictureHeight - 1),
            0);
    std::vector<uint8_t> full(static_cast<size_t>(item.Width) * item.Height, 0);
    if (item.Type == PartObject)
        ExtractObjectPreview(full.data(), ObjectImages, 0, item.Number);
    else
        ExtractPiecePreview(full.data(), TerrainImages, item.Number);
    const int step = ShrinkStep(item.Width, item.Height, PalettePictureWidth, PalettePictureHeight);
    const int sw = ShrunkSize(item.Width, step), sh = ShrunkSize(item.Height, step);
    std::vector<uint8_t> small(static_cast<size_t>(sw) * sh, 0);
    ShrinkPicture(full.data(), item.Width, item.Height, step, small.data());
    // Centring: a picture shrunk to 20 pixels wide starts (34 - 20) / 2 = 7 pixels into the area.
    const int x = px + (PalettePictureWidth - sw) / 2, y = py + (PalettePictureHeight - sh) / 2;
    PutImage(I16(x), I16(y), I16(x + sw - 1), I16(y + sh - 1), small.data());
}

void DrawCell(const PaletteDialog &d, int cell) {
    const int n = d.Page * PaletteCellsPerPage + cell;
    // Cells past the last item are left as the page clearing painted them.
    if (n >= d.ItemCount) return;
    const int x = CellX(cell), y = CellY(cell);
    const int px = x + PictureDx, py = y + PictureDy;
    BevelDraw(Bevel{.X = I16(px - 1),
                    .Y = I16(py - 1),
                    .Width = I16(PalettePictureWidth + 1),
                    .Height = I16(PalettePictureHeight + 1),
                    .Depth = 1,
                    .Style = BevelSunken});
    const BrowserItem item = ReadBrowserItem(d.Kind->Type, n);
    if (item.Valid) {
        DrawItemPicture(item, px, py);
    } else {
        // An empty slot of the set: nothing to place.
        FillBox(I16(px), I16(py), I16(px + PalettePictureWidth - 1),
                I16(py + PalettePictureHeight - 1), ColPanelFace);
        DrawText(I16(px + 5), I16(py + 10), ColMessageText, "NONE");
    }
    DrawText(I16(x + NumberDx), I16(y + NumberDy), ColLabelText, IntToStr(n, 2));
}

// A negative item number draws nothing. Drawing in ColPanelFace erases an earlier highlight.
void DrawHighlight(int n, const PaletteDialog &d, uint8_t colour) {
    if (n < 0) return;
    const int cell = n - d.Page * PaletteCellsPerPage;
    const int x = CellX(cell), y = CellY(cell);
    DrawFrame(I16(x), I16(y), I16(x + CellWidth - 1), I16(y + CellHeight - 1), colour);
}

std::string HoverText(const PaletteDialog &d) {
    std::string text;
    if (d.Hover >= 0) {
        const BrowserItem item = ReadBrowserItem(d.Kind->Type, d.Hover);
        // Invalid items show INVALID instead of their size. Only valid objects add their frame
        // count.
        text = d.Kind->ItemName + IntToStr(d.Hover, 2) + "  ";
        if (!item.Valid)
            text += "INVALID";
        else
            text += IntToStr(item.Width, 3) + "x" + IntToStr(item.Height, 3) + " PTS";
        if (item.Valid && item.Type == PartObject)
            text += "  " + IntToStr(item.FrameCount, 2) + " FRAMES";
    }
    // The text is padded to a fixed width so the opaque draw also covers any longer text shown
    // before.
    text.resize(HoverChars, ' ');
    return text;
}

void SetHover(PaletteDialog &d, int n) {
    // Nothing is redrawn while the pointer stays on the same item. The old frame is erased before
    // the new one is drawn.
    if (n == d.Hover) return;
    DrawHighlight(d.Hover, d, ColPanelFace);
    d.Hover = n;
    DrawHighlight(d.Hover, d, ColLabelText);
    DrawTextOpaque(HoverX, HoverY, ColLabelText, ColPanelFace, HoverText(d));
}

void DrawPage(PaletteDialog &d) {
    // Clears from the grid's top down to just above the hover line, which removes every old
    // highlight as well.
    FillBox(PaletteGridX, PaletteGridY, ScreenWidth - 1 - PaletteGridX, HoverY - 2, ColPanelFace);
    for (int cell = 0; cell < PaletteCellsPerPage; ++cell)
        DrawCell(d, cell);
    // Clearing Pressed stops a press made on the old page from becoming a click on this one.
    d.Hover = -1;
    d.Pressed = -1;
    DrawTextOpaque(HoverX, HoverY, ColLabelText, ColPanelFace, HoverText(d));
    DrawTextOpaque(PageTextX, PageTextY, ColLabelText, ColPanelFace,
                   "PAGE " + IntToStr(d.Page + 1, 1) + "/" + IntToStr(d.PageCount, 1));
    const bool previous = d.Page > 0, next = d.Page + 1 < d.PageCount;
    for (uint8_t id : {Previous, Next}) {
        RemakeControl(d.C, id);
        d.C[id].Disabled = !(id == Previous ? previous : next);
        d.C[id].Button.Caption = d.C[id].Disabled ? "----" : id == Previous ? "PREVIOUS" : "NEXT";
        ButtonInit(d.C[id].Button);
    }
}

void TurnPage(PaletteDialog &d, int step) {
    // Pages outside the range are ignored. The hover is set again because DrawPage left none.
    const int page = d.Page + step;
    if (page < 0 || page >= d.PageCount) return;
    d.Page = page;
    DrawPage(d);
    SetHover(d, ItemAt(d, Pointer.CursorX, Pointer.CursorY));
}

enum class Outcome { Open, Closed, Chosen };

// One handled pass: the buttons, the cells under the pointer, the keys.
Outcome PalettePass(PaletteDialog &d, uint8_t key, int &chosen) {
    // Controls are updated first, then the pointer. CANCEL is checked before the page buttons, so
    // it wins when both are clicked in one pass.
    UpdateControls(d.C, key);
    SetHover(d, ItemAt(d, Pointer.CursorX, Pointer.CursorY));
    const bool left = MouseState.MouseLeft != 0;
    // A press on an invalid item or on no item records -1, so releasing there picks nothing.
    if (left && !Pointer.LastLeftButton)
        d.Pressed = d.Hover >= 0 && ReadBrowserItem(d.Kind->Type, d.Hover).Valid ? d.Hover : -1;
    if (!left && Pointer.LastLeftButton) {
        // A click is a press and a release on the same cell.
        if (d.Pressed >= 0 && d.Pressed == d.Hover) {
            chosen = d.Pressed;
            return Outcome::Chosen;
        }
        // A release anywhere else forgets the press.
        d.Pressed = -1;
    }
    if (d.C[Cancel].Button.Clicked) return Outcome::Closed;
    if (d.C[Previous].Button.Clicked) TurnPage(d, -1);
    if (d.C[Next].Button.Clicked) TurnPage(d, +1);
    return Outcome::Open;
}

} // namespace

int ChooseFromPalette(uint8_t type) {
    PaletteDialog d{};
    d.Kind = type == PartObject ? &ObjectPalette : &PiecePalette;
    // One item more than the highest number. For example, highest 40 gives 41 items and (41 + 31)
    // / 32 = 2 pages.
    d.ItemCount = HighestItemNumber(type) + 1;
    d.PageCount = (d.ItemCount + PaletteCellsPerPage - 1) / PaletteCellsPerPage;
    int &remembered = RememberedPage(type);
    // A remembered page beyond this set's page count falls back to page 0.
    d.Page = remembered >= 0 && remembered < d.PageCount ? remembered : 0;

    d.C = MakeControls(Table);

    int chosen = -1;
    // Starts from the button's current state, so a right button already held when the palette
    // opens is not taken as a press.
    bool lastRight = MouseState.MouseRight != 0;
    Outcome outcome = Outcome::Open;
    DialogLoop loop{.Panel = {0, 0, ScreenWidth - 1, ScreenHeight - 1, nullptr}};
    RunDialog(loop,
              {.Draw =
                   [&d] {
                       DrawText(6, TitleY, ColLabelText, d.Kind->Title);
                       DrawText(SetTextX, TitleY, ColLabelText,
                                "GRAPHIC SET #" + IntToStr(GraphicSetState.CurrentGraphicSet, 1));
                       DrawControls(d.C);
                       DrawPage(d);
                       SetHover(d, ItemAt(d, Pointer.CursorX, Pointer.CursorY));
                   },
               .Pass =
                   [&](DialogLoop &l) {
                       outcome = PalettePass(d, l.Key, chosen);
                       return outcome != Outcome::Open;
                   },
               // A press of the right button closes the palette.
               .AfterTurn =
                   [&] {
                       const bool right = MouseState.MouseRight != 0;
                       const bool rightPressed = right && !lastRight;
                       lastRight = right;
                       // Only a palette still open is closed this way, so an item chosen in the
                       // same turn keeps its outcome.
                       if (rightPressed && outcome == Outcome::Open) outcome = Outcome::Closed;
                       return outcome != Outcome::Open;
                   }});
    // The page is kept however the palette closed.
    remembered = d.Page;
    return outcome == Outcome::Chosen ? chosen : -1;
}
