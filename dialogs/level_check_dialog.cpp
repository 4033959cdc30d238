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
#include "platform/poll.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/color_scheme.h"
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

struct KindBox {
    CheckBox Control;
    uint8_t Kind;
};

// The check boxes, all checked at first.
struct KindPlace {
    int16_t Y;
    const char *Caption;
    uint8_t Kind;
};
const KindPlace KindPlaces[CheckKindCount] = {
    {51, " INTERACTIVE OBJECTS", CheckInvalidObjects},
    {61, " TERRAIN PIECES", CheckInvalidTerrain},
    {95, " INTERACTIVE OBJECTS", CheckObjectsOutside},
    {106, " TERRAIN PIECES", CheckTerrainOutside},
    {117, " STEEL AREAS", CheckSteelOutside},
};

} // namespace

void CheckLevel(uint8_t kinds) {
    bool asked = false;
    for (int i = 0; i < CheckKindCount && !TerminateRequest; ++i) {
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
    const PlayFindings play = TerminateRequest ? PlayFindings{} : FindPlayProblems(LevelImage);
    if (asked) {
        EditorState.LevelRenderRequest = 1;
        EditorState.DropSelectionRequest = 1;
    } else if (!TerminateRequest && play.Problems == 0) {
        ShowMessageBox(60, 50, 200, 50, "\rDRAVOLI DID NOT DETECT\r\rNONE OF SELECTED PROBLEMS.");
    }
    ShowPlayProblems(play);
    DialogState.ScreenRefreshRequest = 1;
}

void LevelCheckDialog() {
    DialogLoop loop{};
    loop.Panel = {50, 15, 220, 130, nullptr};
    DialogLoopOpen(loop);
    DrawText(56, 20, ColLabelText, "WHEN CHECKING LEVEL LOOK FOR :");
    DrawText(62, 32, ColLabelText, "- PARTS INVALID FOR CURRENT");
    DrawText(62, 40, ColLabelText,
             "  GRAPHIC SET #" + IntToStr(GraphicSetState.CurrentGraphicSet, 1) + " AMONG :");
    DrawText(62, 76, ColLabelText, "- PARTS LYING ENTIRELY OUTSIDE");
    DrawText(62, 84, ColLabelText, "  VISIBLE LEVEL AREA AMONG :");
    KindBox boxes[CheckKindCount];
    for (int i = 0; i < CheckKindCount; ++i) {
        const KindPlace &p = KindPlaces[i];
        boxes[i] = KindBox{{74, p.Y, 120, 6, p.Caption, 1, 0, 0, 0}, p.Kind};
    }
    Button start = MakeButton(98, 130, 60, 11, "START");
    Button cancel = MakeButton(162, 130, 60, 11, "CANCEL");
    ButtonInit(start);
    ButtonInit(cancel);
    for (KindBox &b : boxes)
        CheckBoxDraw(b.Control);
    DialogLoopStart(loop);
    RunDialogPasses(loop, [&](DialogLoop &l) {
        for (KindBox &b : boxes)
            CheckBoxUpdate(b.Control);
        ButtonUpdate(start);
        ButtonUpdate(cancel);
        if (l.Key == KeyEscape) cancel.Clicked = 1;
        if (l.Key == KeyEnter) start.Clicked = 1;
        if (start.Clicked) {
            uint8_t kinds = 0;
            for (const KindBox &b : boxes)
                if (b.Control.Checked) kinds |= b.Kind;
            // The questions open over this dialog's panel.
            CheckLevel(kinds);
            DialogState.DialogCancelled = 0;
            return true;
        }
        return cancel.Clicked != 0;
    });
    DialogLoopClose(loop);
}
