#include "dialogs/edit_menu.h"

#include "dialogs/selection_frame.h"

#include "dialogs/confirm_new_level.h"
#include "dialogs/confirm_remove.h"
#include "dialogs/edit_messages.h"
#include "dialogs/part_properties.h"
#include "dialogs/select_by_ordinal.h"
#include "dialogs/select_by_position.h"
#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/poll.h"
#include "platform/video.h"
#include "ui/button.h"
#include "ui/color_scheme.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"

namespace {

enum EditEntry : int {
    Properties,
    Replicate,
    Remove,
    AddSteel,
    ClearLevel,
    BringToFront,
    SendToBack,
    SelectByOrder,
    SelectThrough,
    Unselect,
    Cancel,
    EntryCount
};

struct EntryPlace {
    int16_t X, Y, Width;
    const char *Caption;
    char Key;       // upper case; either case works
    bool NeedsPart; // dashes, not polled and no key without a selection
};

constexpr int16_t ButtonHeight = 11;
const EntryPlace Places[EntryCount] = {
    {40, 41, 100, "PROPERTIES", 'P', true},
    {40, 56, 100, "REPLICATE", 'R', true},
    {40, 71, 100, "REMOVE", 'M', true},
    {40, 99, 100, "ADD STEEL AREA", 'S', false},
    {40, 114, 100, "CLEAR THE LEVEL", 'C', false},
    {178, 41, 100, "BRING TO FRONT", 'F', true},
    {178, 56, 100, "SEND TO BACK", 'B', true},
    {178, 84, 100, "SELECT BY ORDER", 'O', false},
    {178, 99, 100, "SELECT THROUGH", 'T', false},
    {178, 114, 100, "UNSELECT PART", 'U', false},
    {130, 131, 60, "CANCEL", 0, false},
};
constexpr const char *NoPartCaption = "----------";

const int PollOrder[EntryCount] = {ClearLevel,    Cancel,       SelectByOrder, Unselect,
                                   SelectThrough, AddSteel,     Remove,        Properties,
                                   Replicate,     BringToFront, SendToBack};
const int ActionOrder[] = {ClearLevel,    Remove,    Properties,   AddSteel,   SelectByOrder,
                           SelectThrough, Replicate, BringToFront, SendToBack, Unselect};

struct GroupLabel {
    int16_t X, Y;
    const char *Text;
    int16_t LineY, LineX1, LineX2;
};
const GroupLabel Groups[] = {
    {34, 30, "CURRENT SELECTION :", 37, 34, 147},
    {34, 88, "SPECIAL OPERATIONS :", 95, 34, 153},
    {172, 30, "Z-ORDER ARRANGING :", 37, 172, 285},
    {172, 73, "SELECTING RELATED :", 80, 172, 285},
};

// The menu's rectangle; nothing is saved under it: the clean level view in
// the OffscreenBuffer takes it off the screen.
constexpr int16_t MenuX1 = 20, MenuY1 = 12, MenuX2 = 300, MenuY2 = 147;

struct EditMenuState {
    Button Buttons[EntryCount];
    bool PartSelected;
};

void DrawMenu(EditMenuState &m) {
    PanelRedraw(Panel{MenuX1, MenuY1, MenuX2 - MenuX1, MenuY2 - MenuY1, nullptr});
    DrawText(28, 17, ColLabelText, "CHOOSE EDIT MENU OPERATION :");
    for (const GroupLabel &g : Groups) {
        DrawText(g.X, g.Y, ColLabelText, g.Text);
        DrawHLine(g.LineY, g.LineX1, g.LineX2, ColLabelText);
    }
    m.PartSelected = EditorState.Selection.Type != PartNone;
    for (int i = 0; i < EntryCount; ++i) {
        const EntryPlace &p = Places[i];
        const bool dashes = p.NeedsPart && !m.PartSelected;
        m.Buttons[i] =
            MakeButton(p.X, p.Y, p.Width, ButtonHeight, dashes ? NoPartCaption : p.Caption);
        ButtonInit(m.Buttons[i]);
    }
}

// The drawn menu, kept in the DataFileBuffer so it can return after a
// cancelled sub-dialog.
void CopyMenu() {
    GetImage(MenuX1, MenuY1, MenuX2, MenuY2, DataFileBuffer);
}
void PutMenuBack() {
    PutImage(MenuX1, MenuY1, MenuX2, MenuY2, DataFileBuffer);
}

void RestoreView() {
    PutRows(0, ViewBottom, OffscreenBuffer);
}

// The view without the menu, and the part framed whatever DrawSelectBox says.
void RestoreViewAndMarkPart() {
    RestoreView();
    const FrameRect r = SelectionFrameRect(EditorState.ViewX);
    SaveSelectionFrameEdges(r);
    DrawFrameAlways(r);
}
void UnmarkPart() {
    RestoreSelectionFrameEdges(SelectionFrameRect(EditorState.ViewX));
}

void PartChanged() {
    EditorState.LevelRenderRequest = 1;
    EditorState.DropSelectionRequest = 0;
}

// A sub-dialog run over the level view; the menu returns when it was cancelled.
void RunOverView(void (*dialog)()) {
    RestoreView();
    dialog();
    if (DialogState.DialogCancelled)
        PutMenuBack();
    else
        PartChanged();
}

void MoveInOrder(uint16_t slot) {
    MoveToOrdinal(slot);
    PartChanged();
    DialogState.DialogCancelled = 0;
}

void RunAction(int entry, EditMenuState &m) {
    switch (entry) {
    case ClearLevel:
        RestoreView();
        ConfirmNewLevel();
        if (DialogState.DialogCancelled) {
            PutMenuBack();
        } else {
            EditorState.LevelRenderRequest = 1;
            EditorState.DropSelectionRequest = 1;
        }
        break;
    case Remove:
        RestoreViewAndMarkPart();
        ConfirmRemovePart();
        if (DialogState.DialogCancelled) {
            UnmarkPart();
            PutMenuBack();
        } else {
            EditorState.LevelRenderRequest = 1;
            EditorState.DropSelectionRequest = 1;
        }
        break;
    case Properties:
        RestoreViewAndMarkPart();
        EditPartProperties();
        if (DialogState.DialogCancelled) {
            // The dialog may have used the DataFileBuffer: draw the menu anew.
            UnmarkPart();
            DrawMenu(m);
            CopyMenu();
        } else {
            PartChanged();
        }
        break;
    case AddSteel:
        RunOverView(AddSteelArea);
        break;
    case SelectByOrder:
        RunOverView(SelectByOrdinal);
        break;
    case SelectThrough:
        RunOverView(SelectByPosition);
        break;
    case Replicate: {
        const SelectionRecord &s = EditorState.Selection;
        RestoreViewAndMarkPart();
        // The copy lands in the middle of the view.
        if (ReplicatePart(static_cast<int16_t>(EditorState.ViewX + 160 - s.Width / 2),
                          static_cast<int16_t>(80 - s.Height / 2)) != EditOutcome::Done) {
            UnmarkPart();
            PutMenuBack();
        } else {
            PartChanged();
        }
        break;
    }
    case BringToFront:
        MoveInOrder(400);
        break;
    case SendToBack:
        MoveInOrder(0);
        break;
    case Unselect:
        DialogState.DialogCancelled = 0;
        EditorState.LevelRenderRequest = 1;
        EditorState.DropSelectionRequest = 1;
        break;
    default:
        break;
    }
}

bool Polled(const EditMenuState &m, int entry) {
    return !Places[entry].NeedsPart || m.PartSelected;
}

// One handled pass; true when the menu is to close.
bool Pass(EditMenuState &m, uint8_t key) {
    for (int entry : PollOrder)
        if (Polled(m, entry)) ButtonUpdate(m.Buttons[entry]);
    if (key == KeyEscape) m.Buttons[Cancel].Clicked = 1;
    const uint8_t upper = key >= 'a' && key <= 'z' ? static_cast<uint8_t>(key - 'a' + 'A') : key;
    for (int entry = 0; entry < EntryCount; ++entry)
        if (Places[entry].Key != 0 && upper == static_cast<uint8_t>(Places[entry].Key) &&
            Polled(m, entry))
            m.Buttons[entry].Clicked = 1;

    for (int entry : ActionOrder) {
        if (!m.Buttons[entry].Clicked) continue;
        m.Buttons[entry].Clicked = 0;
        RunAction(entry, m);
        // A done operation closes the menu; REPLICATE closes it even when the copy failed.
        if (!DialogState.DialogCancelled || entry == Replicate) return true;
    }
    return m.Buttons[Cancel].Clicked != 0 || TerminateRequest;
}

} // namespace

void EditMenu() {
    DialogLoop loop{};
    loop.Panel = {0, 0, 0, 0, nullptr}; // drawn without saving the screen
    DialogLoopOpen(loop);
    EditMenuState m{};
    DrawMenu(m);
    const DataFileBufferHold hold("the edit menu's picture");
    CopyMenu();
    DialogState.DialogCancelled = 1;
    DialogLoopStart(loop);
    RunDialogPasses(loop, [&m](DialogLoop &l) { return Pass(m, l.Key); });
    DialogLoopClose(loop);
    RestoreView();
}
