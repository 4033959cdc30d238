#include "dialogs/level_check_dialog.h"

#include <string>
#include <vector>

#include "dialogs/playability_box.h"
#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "level/level_check.h"
#include "level/level_image.h"
#include "level/playability.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "ui/color_scheme.h"
#include "ui/control_table.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"
#include "ui/numbers.h"

namespace {

// The two lines that name the problem, for one part and for several; the
// number goes between "THERE ARE " and the plural's first line.
struct KindTexts {
    const char *One;
    const char *OneWhat;
    const char *Many;
    const char *ManyWhat;
};

const KindTexts Texts[CheckKindCount] = {
    {"THERE IS ONE INVALID", "INTERACTIVE OBJECT IN THE LEVEL.", " INVALID",
     "INTERACTIVE OBJECTS IN THE LEVEL."},
    {"THERE IS ONE INVALID", "TERRAIN PIECE IN THE LEVEL.", " INVALID",
     "TERRAIN PIECES IN THE LEVEL."},
    {"THERE IS ONE INTERACTIVE OBJECT", "OUTSIDE BORDERS IN THE LEVEL.", " INTERACTIVE OBJECTS",
     "OUTSIDE BORDERS IN THE LEVEL."},
    {"THERE IS ONE TERRRAIN PIECE", "OUTSIDE BORDERS IN THE LEVEL.", " TERRAIN PIECES",
     "OUTSIDE BORDERS IN THE LEVEL."},
    {"THERE IS ONE STEEL AREA ", "OUTSIDE BORDERS IN THE LEVEL.", " STEEL AREAS",
     "OUTSIDE BORDERS IN THE LEVEL."},
};

std::string QuestionText(int kindIndex, size_t n) {
    const KindTexts &t = Texts[kindIndex];
    if (n == 1)
        return std::string("\r") + t.One + "\r\r" + t.OneWhat + "\r\rDO YOU WANT TO REMOVE IT ?";
    return "\rTHERE ARE " + std::to_string(n) + t.Many + "\r\r" + t.ManyWhat +
           "\r\rDO YOU WANT TO REMOVE THEM ?";
}

// Ids: the check boxes in the order of their kinds, then the buttons.
enum : uint8_t { StartButton = CheckKindCount, CancelButton };

constexpr ControlEntry KindBox(int kindIndex, int16_t y, const char *caption) {
    return {.Id = static_cast<uint8_t>(kindIndex),
            .Kind = ControlKind::CheckBox,
            .X = 74,
            .Y = y,
            .Width = 120,
            .Height = 6,
            .Caption = caption};
}

// The line that names the set in use sits between the first two labels.
constexpr int16_t SetLineX = 62, SetLineY = 40;
constexpr ControlEntry Table[] = {
    {.X = 56, .Y = 20, .Caption = "WHEN CHECKING LEVEL LOOK FOR :"},
    {.X = 62, .Y = 32, .Caption = "- PARTS INVALID FOR CURRENT"},
    {.X = 62, .Y = 76, .Caption = "- PARTS LYING ENTIRELY OUTSIDE"},
    {.X = 62, .Y = 84, .Caption = "  VISIBLE LEVEL AREA AMONG :"},
    KindBox(0, 51, " INTERACTIVE OBJECTS"),
    KindBox(1, 61, " TERRAIN PIECES"),
    KindBox(2, 95, " INTERACTIVE OBJECTS"),
    KindBox(3, 106, " TERRAIN PIECES"),
    KindBox(4, 117, " STEEL AREAS"),
    {.Id = StartButton,
     .Kind = ControlKind::Button,
     .X = 98,
     .Y = 130,
     .Width = 60,
     .Height = 11,
     .Caption = "START",
     .Keys = {KeyEnter}},
    {.Id = CancelButton,
     .Kind = ControlKind::Button,
     .X = 162,
     .Y = 130,
     .Width = 60,
     .Height = 11,
     .Caption = "CANCEL",
     .Keys = {KeyEscape}},
};

// Every kind is checked at first.
void FillBoxes(DialogControls &c) {
    for (int i = 0; i < CheckKindCount; ++i)
        c[static_cast<uint8_t>(i)].Check.Checked = 1;
}

void Draw(DialogControls &c) {
    DrawControls(c);
    DrawText(SetLineX, SetLineY, ColLabelText,
             "  GRAPHIC SET #" + IntToStr(GraphicSetState.CurrentGraphicSet, 1) + " AMONG :");
}

uint8_t ChosenKinds(const DialogControls &c) {
    uint8_t kinds = 0;
    for (int i = 0; i < CheckKindCount; ++i)
        if (c[static_cast<uint8_t>(i)].Check.Checked) kinds |= CheckKindOrder[i];
    return kinds;
}

// One handled pass; true when the dialog is to close.
bool Pass(DialogControls &c, uint8_t key) {
    UpdateControls(c, key);
    if (c[StartButton].Button.Clicked) {
        // The questions open over this dialog's panel.
        CheckLevel(ChosenKinds(c));
        DialogState.DialogCancelled = 0;
        return true;
    }
    return c[CancelButton].Button.Clicked != 0;
}

} // namespace

void CheckLevel(uint8_t kinds) {
    bool asked = false;
    for (int i = 0; i < CheckKindCount; ++i) {
        const uint8_t kind = CheckKindOrder[i];
        if (!(kinds & kind)) continue;
        // Each kind looks at the level as the kinds before it left it.
        const std::vector<int16_t> found = FindLevelProblems(LevelImage, kind);
        if (found.empty()) continue;
        asked = true;
        if (AskQuestion(40, 50, 240, 60, QuestionText(i, found.size())))
            RemoveFoundParts(kind, found);
    }
    // What stops play is told whatever kinds were chosen, on the level as
    // the questions left it.
    const PlayFindings play = FindPlayProblems(LevelImage);
    if (asked) {
        EditorState.LevelRenderRequest = 1;
        EditorState.DropSelectionRequest = 1;
    } else if (play.Problems == 0) {
        ShowMessageBox(60, 50, 200, 50, "\rDRAVOLI DID NOT DETECT\r\rNONE OF SELECTED PROBLEMS.");
    }
    ShowPlayProblems(play);
    DialogState.ScreenRefreshRequest = 1;
}

void LevelCheckDialog() {
    DialogControls c = MakeControls(Table);
    FillBoxes(c);
    DialogLoop loop{.Panel = {50, 15, 220, 130, nullptr}};
    RunDialog(loop,
              {.Draw = [&c] { Draw(c); }, .Pass = [&c](DialogLoop &l) { return Pass(c, l.Key); }});
}
