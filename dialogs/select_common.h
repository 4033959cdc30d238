#pragma once
// What the two selection dialogs share: the drop box of part kinds, the
// number box whose width follows the kind, and showing the part found.
#include <cstdint>
#include <string>

#include "ui/drop_box.h"
#include "ui/text_box.h"

// The drop box of kinds at (x, y); item i is part type i + 1.
DropBox KindDropBox(int16_t x, int16_t y);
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

// Selects slot of the kind's table; the Selection is as it was when the slot
// is not used.
bool SelectSlot(uint8_t kind, uint16_t slot);
// After a selection: the view centred on the part, its kind shown, the level
// rendered again with the Selection kept.
void ShowSelectedPart();
