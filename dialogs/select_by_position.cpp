/*
 * Asks for a part kind, a point in the level and a hit number, then selects the part HitTest finds
 * there. RunDialog counts the parts once before opening, then bounds the hit number by that kind's
 * count and the coordinates by the level area. SelectByPosition runs HitTest. When fewer parts lie
 * under the point than were asked for, it offers the last of them and runs HitTest again with that
 * number.
 */
#include "dialogs/select_by_position.h"

#include <string>

#include "dialogs/select_common.h"
#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "level/picking.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"
#include "ui/numbers.h"

namespace {

constexpr int16_t HitsBoxX = 216; // the wide box; the narrow one is 6 further right
constexpr int16_t HitsBoxY = 95;
constexpr uint8_t PointDigits = 4;
// Any column of the level can be typed, so parts at its right end are reached too.
constexpr int32_t LastColumn = LevelAreaWidth - 1;
constexpr int32_t LastRow = LevelAreaHeight - 1;

// The point boxes' Ids follow the shared kind controls.
enum : uint8_t { XBox = FirstOwnControl, YBox };

constexpr ControlEntry PointRow(uint8_t id, int16_t y) {
    return {.Id = id,
            .Kind = ControlKind::TextBox,
            .X = 210,
            .Y = y,
            .Width = 31,
            .Height = 9,
            .Length = PointDigits};
}

constexpr ControlEntry Table[] = {
    {.X = 78, .Y = 40, .Caption = "SELECT BY POSITION AND HIT :"},
    {.X = 84, .Y = 55, .Caption = "- TYPE:"},
    {.X = 84, .Y = 69, .Caption = "- SELECT X-POSITION:"},
    {.X = 84, .Y = 83, .Caption = "- SELECT Y-POSITION:"},
    {.X = 84, .Y = 97, .Caption = "- HITS BEFORE SELECT:"},
    KindButtonRow(KindCancel, 162, 110),
    KindButtonRow(KindSelect, 108, 110),
    KindsRow(136, 52),
    KindNumberRow(HitsBoxX, HitsBoxY),
    PointRow(XBox, 67),
    PointRow(YBox, 81),
};

// What the user asked for when SELECT closed the dialog.
struct Request {
    bool Select;
    uint8_t Kind;
    int16_t X, Y;
    uint16_t Hits;
};

// Any kind other than object or terrain is counted as steel.
uint16_t CountOf(const PartCountsRecord &counts, uint8_t kind) {
    if (kind == PartObject) return counts.ObjectCount;
    if (kind == PartTerrain) return counts.TerrainCount;
    return counts.SteelCount;
}

// A typed coordinate brought into 0..limit, the box showing what is kept.
int16_t TakeCoordinate(TextBox &box, int32_t limit) {
    // Clearing Changed makes each edit be taken once; a value over the limit is kept as the limit.
    box.Changed = 0;
    int32_t value = StrToInt(box.Text, box.MaxLen);
    if (value > limit) {
        value = limit;
        SetBoxNumber(box, value);
    }
    return static_cast<int16_t>(value);
}

Request RunDialog() {
    CountParts();
    // A copy is taken once, so every pass bounds the hit number by the counts at opening.
    const PartCountsRecord counts = PartCounts;
    DialogControls c = MakeControls(Table);
    FillKindControls(c);
    c[XBox].Box.Text = IntToStr(0, PointDigits);
    c[YBox].Box.Text = IntToStr(0, PointDigits);
    Request request{false, PartObject, 0, 0, 0};
    DialogLoop loop{.Panel = {70, 35, 181, 91, nullptr}};
    RunDialog(loop, {.Draw = [&c] { DrawControls(c); },
                     .Pass =
                         [&](DialogLoop &pass) {
                             if (KindControlsPass(c, pass.Key, request.Kind, HitsBoxX, HitsBoxY))
                                 request.Hits = 0;
                             TextBox &hitsBox = c[KindNumber].Box;
                             if (hitsBox.Changed) {
                                 hitsBox.Changed = 0;
                                 const uint16_t count = CountOf(counts, request.Kind);
                                 // A hit number may equal the count but not exceed it; with 3
                                 // terrain pieces, typing 7 leaves 3 in the box.
                                 if (StrToInt(hitsBox.Text, hitsBox.MaxLen) > count)
                                     hitsBox.Text = IntToStr(count, hitsBox.MaxLen);
                                 request.Hits =
                                     static_cast<uint16_t>(StrToInt(hitsBox.Text, hitsBox.MaxLen));
                                 TextBoxRedraw(hitsBox);
                             }
                             TextBox &xBox = c[XBox].Box, &yBox = c[YBox].Box;
                             if (xBox.Changed) request.X = TakeCoordinate(xBox, LastColumn);
                             if (yBox.Changed) request.Y = TakeCoordinate(yBox, LastRow);
                             return KindControlsDone(c, request.Select);
                         }});
    return request;
}

// Fewer parts at the point than the hit number asked for: offer the last one.
bool AskForLastHit(uint8_t kind, uint16_t hits) {
    const std::string name = KindName(kind);
    std::string text;
    // One hit gets singular wording; more hits put an S after the kind name.
    if (hits == 1) {
        text = "\rTHERE WAS ONLY ONE HIT\r\rOF " + name + "\r\rON GIVEN POSITION .\r\rWOULD YOU " +
               "LIKE TO SELECT\r\rTHAT " + name + " ?";
    } else {
        text = "\rTHERE WERE ONLY " + std::to_string(hits) + " HITS\r\rOF " + name +
               "S\r\rON GIVEN POSITION .\r\rWOULD YOU LIKE TO SELECT\r\rTHE LAST ONE HIT ?";
    }
    return AskQuestion(75, 38, 170, 84, text);
}

} // namespace

void SelectByPosition() {
    const Request request = RunDialog();
    if (!request.Select) return;
    DialogState.DialogCancelled = 0;
    const HitTestResult hit = HitTest(request.Kind, request.X, request.Y, request.Hits);
    // The branches read hit.Hits as the number of parts at the point: none gives a message, a
    // found hit is shown, and otherwise there were fewer than asked.
    if (hit.Hits == 0) {
        ShowMessageBox(90, 50, 140, 60,
                       "\rTHERE IS NO\r\r" + KindName(request.Kind) + "\r\rON THAT POSITION !");
    } else if (hit.Found) {
        ShowSelectedPart();
    } else if (AskForLastHit(request.Kind, hit.Hits) &&
               HitTest(request.Kind, request.X, request.Y, hit.Hits).Found) {
        ShowSelectedPart();
    }
    // Set after any SELECT, whatever was found.
    DialogState.ScreenRefreshRequest = 1;
}
