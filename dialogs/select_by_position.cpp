#include "dialogs/select_by_position.h"

#include <string>

#include "dialogs/select_common.h"
#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "level/picking.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "ui/button.h"
#include "ui/color_scheme.h"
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

struct Label {
    int16_t X, Y;
    const char *Text;
};
constexpr Label Labels[] = {
    {78, 40, "SELECT BY POSITION AND HIT :"}, {84, 55, "- TYPE:"},
    {84, 69, "- SELECT X-POSITION:"},         {84, 83, "- SELECT Y-POSITION:"},
    {84, 97, "- HITS BEFORE SELECT:"},
};

// What the user asked for when SELECT closed the dialog.
struct Request {
    bool Select;
    uint8_t Kind;
    int16_t X, Y;
    uint16_t Hits;
};

uint16_t CountOf(const PartCountsRecord &counts, uint8_t kind) {
    if (kind == PartObject) return counts.ObjectCount;
    if (kind == PartTerrain) return counts.TerrainCount;
    return counts.SteelCount;
}

TextBox PointBox(int16_t y) {
    return DigitBox(210, y, 31, 9, PointDigits, 0);
}

// A typed coordinate brought into 0..limit, the box showing what is kept.
int16_t TakeCoordinate(TextBox &box, int32_t limit) {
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
    const PartCountsRecord counts = PartCounts;
    DialogLoop loop{};
    loop.Panel = {70, 35, 181, 91, nullptr};
    DialogLoopOpen(loop);
    for (const Label &label : Labels)
        DrawText(label.X, label.Y, ColLabelText, label.Text);
    KindControls c{};
    KindControlsInit(c, 136, 52, HitsBoxX, HitsBoxY, 108, 162, 110);
    TextBox xBox = PointBox(67);
    TextBox yBox = PointBox(81);
    TextBoxDraw(xBox);
    TextBoxDraw(yBox);
    DialogLoopStart(loop);

    Request request{false, PartObject, 0, 0, 0};
    RunDialogPasses(loop, [&](DialogLoop &pass) {
        if (KindControlsPass(c, pass.Key, request.Kind)) request.Hits = 0;
        TextBox &hitsBox = c.Number;
        TextBoxUpdate(hitsBox);
        TextBoxUpdate(xBox);
        TextBoxUpdate(yBox);
        if (hitsBox.Changed) {
            hitsBox.Changed = 0;
            const uint16_t count = CountOf(counts, request.Kind);
            if (StrToInt(hitsBox.Text, hitsBox.MaxLen) > count)
                hitsBox.Text = IntToStr(count, hitsBox.MaxLen);
            request.Hits = static_cast<uint16_t>(StrToInt(hitsBox.Text, hitsBox.MaxLen));
            TextBoxRedraw(hitsBox);
        }
        if (xBox.Changed) request.X = TakeCoordinate(xBox, LastColumn);
        if (yBox.Changed) request.Y = TakeCoordinate(yBox, LastRow);
        return KindControlsDone(c, request.Select);
    });
    DialogLoopClose(loop);
    return request;
}

// Fewer parts at the point than the hit number asked for: offer the last one.
bool AskForLastHit(uint8_t kind, uint16_t hits) {
    const std::string name = KindName(kind);
    std::string text;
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
    if (hit.Hits == 0) {
        ShowMessageBox(90, 50, 140, 60,
                       "\rTHERE IS NO\r\r" + KindName(request.Kind) + "\r\rON THAT POSITION !");
    } else if (hit.Found) {
        ShowSelectedPart();
    } else if (AskForLastHit(request.Kind, hit.Hits) &&
               HitTest(request.Kind, request.X, request.Y, hit.Hits).Found) {
        ShowSelectedPart();
    }
    DialogState.ScreenRefreshRequest = 1;
}
