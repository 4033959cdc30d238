/*
 * Asks for a part kind and a drawing-order ordinal, then selects that part. The local RunDialog
 * gathers a Request while the kind controls and ordinal box are edited. SelectByOrdinal recounts
 * the parts before acting. Terrain goes to SelectTerrainPiece, which treats every ordinal below
 * the count as present. Objects and steel go to SelectInSlots; there an empty slot can lead to a
 * search for the nearest used one, after asking.
 */
#include "dialogs/select_by_ordinal.h"

#include <string>

#include "dialogs/select_common.h"
#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"
#include "ui/numbers.h"

namespace {

constexpr int16_t OrdinalBoxX = 209; // the wide box; the narrow one is 6 further right
constexpr int16_t OrdinalBoxY = 81;

constexpr ControlEntry Table[] = {
    {.X = 83, .Y = 56, .Caption = "SELECT BY ORDINAL NUMBER :"},
    {.X = 83, .Y = 69, .Caption = "- TYPE:"},
    {.X = 83, .Y = 83, .Caption = "- Z-ORDINAL NUMBER:"},
    KindButtonRow(KindCancel, 184, 95),
    KindButtonRow(KindSelect, 129, 95),
    KindsRow(129, 66),
    KindNumberRow(OrdinalBoxX, OrdinalBoxY),
};

struct Request {
    bool Select;
    uint8_t Kind;
    uint16_t Ordinal;
};

int32_t LimitOf(uint8_t kind) {
    // Terrain has its own slot count; objects and steel share ObjectSlots.
    return (kind == PartTerrain ? TerrainSlots : ObjectSlots) - 1;
}

// A typed ordinal above the kind's last slot is refused with a message and
// replaced by that slot.
uint16_t TakeOrdinal(TextBox &box, uint8_t kind) {
    box.Changed = 0;
    int32_t value = StrToInt(box.Text, box.MaxLen);
    const int32_t limit = LimitOf(kind);
    if (value > limit) {
        ShowMessageBox(90, 50, 140, 60,
                       "\rINVALID NUMBER !\r\rPLEASE ENTER ONLY\r\rNUMBERS UP TO " +
                           IntToStr(limit, KindDigits(kind)) + " .");
        // The box is rewritten to the limit, so what it shows matches what is returned.
        value = limit;
        SetBoxNumber(box, value);
    }
    return static_cast<uint16_t>(value);
}

// The call inside resolves to the dialog loop's RunDialog through its two arguments.
Request RunDialog() {
    DialogControls c = MakeControls(Table);
    FillKindControls(c);
    Request request{false, PartObject, 0};
    DialogLoop loop{.Panel = {75, 49, 170, 62, nullptr}};
    RunDialog(loop,
              {.Draw = [&c] { DrawControls(c); },
               .Pass =
                   [&](DialogLoop &pass) {
                       // A true result from KindControlsPass puts the requested ordinal back to 0.
                       if (KindControlsPass(c, pass.Key, request.Kind, OrdinalBoxX, OrdinalBoxY))
                           request.Ordinal = 0;
                       TextBox &number = c[KindNumber].Box;
                       // Only an edited box is read; an untouched box leaves the ordinal at 0 or
                       // at its last accepted value.
                       if (number.Changed) request.Ordinal = TakeOrdinal(number, request.Kind);
                       return KindControlsDone(c, request.Select);
                   }});
    return request;
}

void ShowNoneInLevel(const char *kinds) {
    ShowMessageBox(90, 50, 140, 60,
                   std::string("\rTHERE ARE NO\r\r") + kinds + "\r\rIN THIS LEVEL !");
}

void SelectTerrainPiece(uint16_t ordinal) {
    const uint16_t count = PartCounts.TerrainCount;
    // No pieces: a message only. In range: select directly. Above the count: offer the last piece,
    // at count - 1.
    if (count == 0) {
        ShowNoneInLevel("TERRAIN PIECES");
    } else if (ordinal < count) {
        if (SelectSlot(PartTerrain, ordinal)) ShowSelectedPart();
    } else if (AskQuestion(60, 40, 200, 72,
                           "\rTERRAIN PIECE WITH SUCH HIGH\r\rORDINAL NUMBER IS NOT PRESENT\r\rIN "
                           "THE LEVEL. WOULD YOU LIKE TO\r\rSELECT THE LAST ONE ?")) {
        if (SelectSlot(PartTerrain, static_cast<uint16_t>(count - 1))) ShowSelectedPart();
    }
}

// The nearest used slot: above first, then below, one step further each time.
bool SelectClosest(uint8_t kind, uint16_t ordinal) {
    // Tries ordinal + d, then ordinal - d, for growing d. For ordinal 5 with slots 3 and 8 used,
    // the order is 6, 4, 7, 3, so 3 wins. The ordinal >= d test keeps the lower side from wrapping
    // below 0.
    for (int d = 1; d < ObjectSlots; ++d) {
        if (SelectSlot(kind, static_cast<uint16_t>(ordinal + d))) return true;
        if (ordinal >= d && SelectSlot(kind, static_cast<uint16_t>(ordinal - d))) return true;
    }
    return false;
}

// Objects and steel areas: their slots may be used anywhere in the table.
void SelectInSlots(uint8_t kind, uint16_t ordinal) {
    const bool objects = kind == PartObject;
    // With none of the kind there is nothing to search, so there is no question.
    if ((objects ? PartCounts.ObjectCount : PartCounts.SteelCount) == 0) {
        ShowNoneInLevel(objects ? "INTERACTIVE OBJECTS" : "STEEL AREAS");
        return;
    }
    if (SelectSlot(kind, ordinal)) {
        ShowSelectedPart();
        return;
    }
    const std::string text = std::string("\r") + (objects ? "INTERACTIVE OBJECT" : "STEEL AREA") +
                             " WITH ORDINAL\r\rNUMBER " + IntToStr(ordinal, 2) +
                             " DOES NOT EXIST.\r\rWOULD YOU LIKE TO SELECT\r\rTHE ONE WITH CLOSEST "
                             "NUMBER ?";
    // The search runs only after YES, and the part is shown only if a used slot was found.
    if (AskQuestion(60, 40, 200, 72, text) && SelectClosest(kind, ordinal)) ShowSelectedPart();
}

} // namespace

void SelectByOrdinal() {
    const Request request = RunDialog();
    if (!request.Select) return;
    DialogState.DialogCancelled = 0;
    // The counts are read by both branches, so they are refreshed after the dialog closes.
    CountParts();
    if (request.Kind == PartTerrain)
        SelectTerrainPiece(request.Ordinal);
    else
        SelectInSlots(request.Kind, request.Ordinal);
    DialogState.ScreenRefreshRequest = 1;
}
