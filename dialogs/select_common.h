#pragma once
// What the two selection dialogs share: the drop box of part kinds, the
// number box whose width follows the kind, and showing the part found.
#include <cstdint>
#include <string>

#include "platform/keyboard.h"
#include "ui/control_table.h"

// "INTERACTIVE OBJECT", "TERRAIN PIECE" or "STEEL AREA".
std::string KindName(uint8_t kind);
// Digits of a kind's number box: 3 for terrain pieces, 2 for the others.
uint8_t KindDigits(uint8_t kind);

// Makes box the number box of the kind, showing 0, and draws it: terrain
// pieces get the wide 3-digit box at (wideX, y), the others the narrow
// 2-digit box 6 pixels to its right, the strip left of it filled with the
// panel face so the wide box leaves no trace.
void SetKindNumberBox(TextBox &box, uint8_t kind, int16_t wideX, int16_t y);
// Sets the box to value in its own digits and redraws it.
void SetBoxNumber(TextBox &box, int32_t value);

// The controls both dialogs have, first in their tables and polled in this
// order: CANCEL (Esc), SELECT (Enter), the drop box of kinds (item i is part
// type i + 1) and the kind's number box; the dialog's own Ids follow.
enum : uint8_t { KindCancel, KindSelect, Kinds, KindNumber, FirstOwnControl };

constexpr ControlEntry KindButtonRow(uint8_t id, int16_t x, int16_t y) {
    return {.Id = id,
            .Kind = ControlKind::Button,
            .X = x,
            .Y = y,
            .Width = 50,
            .Height = 11,
            .Caption = id == KindCancel ? "CANCEL" : "SELECT",
            .Keys = {id == KindCancel ? KeyEscape : KeyEnter}};
}
constexpr ControlEntry KindsRow(int16_t x, int16_t y) {
    return {.Id = Kinds,
            .Kind = ControlKind::DropBox,
            .X = x,
            .Y = y,
            .Width = 105,
            .Height = 10,
            .ListHeight = 28};
}
// The number box of objects, which the dialogs open with; wideX is where the
// wide box of terrain pieces starts.
constexpr ControlEntry KindNumberRow(int16_t wideX, int16_t y) {
    return {.Id = KindNumber,
            .Kind = ControlKind::TextBox,
            .X = static_cast<int16_t>(wideX + 6),
            .Y = y,
            .Width = 19,
            .Height = 9,
            .Length = 2};
}

// The kinds' items and the number box's 0, before drawing.
void FillKindControls(DialogControls &c);
// Polls the dialog's controls; a kind chosen anew is set into kind and gets
// its number box (wide one at wideX, y) before that box is polled. True when
// it did.
bool KindControlsPass(DialogControls &c, uint8_t key, uint8_t &kind, int16_t wideX, int16_t y);
// The end of the pass: true when CANCEL or SELECT ends the dialog, select
// telling which.
bool KindControlsDone(const DialogControls &c, bool &select);

// Selects slot of the kind's table; the Selection is as it was when the slot
// is not used.
bool SelectSlot(uint8_t kind, uint16_t slot);
// After a selection: the view centred on the part, its kind shown, the level
// rendered again with the Selection kept.
void ShowSelectedPart();
