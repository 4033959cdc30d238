#pragma once
// What the two selection dialogs share: the drop box of part kinds, the
// number box whose width follows the kind, and showing the part found.
#include <cstdint>
#include <string>

#include "ui/button.h"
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

// The controls both dialogs have: the drop box of kinds, the kind's number
// box (the wide one at NumberX), SELECT and CANCEL.
struct KindControls {
    DropBox Kinds;
    TextBox Number;
    Button Select, Cancel;
    int16_t NumberX, NumberY;
};
// Draws them: the kinds at (kindsX, kindsY), the number box of objects, the
// buttons at (selectX, buttonsY) and (cancelX, buttonsY).
void KindControlsInit(KindControls &c, int16_t kindsX, int16_t kindsY, int16_t numberX,
                      int16_t numberY, int16_t selectX, int16_t cancelX, int16_t buttonsY);
// The pass over them up to the number box: the buttons and the kinds polled,
// Esc and Enter taken; a kind chosen anew is set into kind and gets its number
// box again. True when it did.
bool KindControlsPass(KindControls &c, uint8_t key, uint8_t &kind);
// The end of the pass: true when CANCEL or SELECT ends the dialog, select
// telling which.
bool KindControlsDone(const KindControls &c, bool &select);

// Selects slot of the kind's table; the Selection is as it was when the slot
// is not used.
bool SelectSlot(uint8_t kind, uint16_t slot);
// After a selection: the view centred on the part, its kind shown, the level
// rendered again with the Selection kept.
void ShowSelectedPart();
