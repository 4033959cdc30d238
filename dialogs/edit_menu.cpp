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
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/control_table.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"

namespace {

enum EditEntry : uint8_t {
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
    Cancel
};

constexpr ControlEntry Entry(EditEntry id, int16_t x, int16_t y, const char *caption, char key) {
    return {.Id = id,
            .Kind = ControlKind::Button,
            .X = x,
            .Y = y,
            .Width = 100,
            .Height = 11,
            .Caption = caption,
            .Keys = {static_cast<uint8_t>(key), static_cast<uint8_t>(key - 'A' + 'a')}};
}

// The labels, then the buttons in the order they are polled.
constexpr ControlEntry Table[] = {
    {.X = 28, .Y = 17, .Caption = "CHOOSE EDIT MENU OPERATION :"},
    {.X = 34, .Y = 30, .Caption = "CURRENT SELECTION :", .LineX2 = 147},
    {.X = 34, .Y = 88, .Caption = "SPECIAL OPERATIONS :", .LineX2 = 153},
    {.X = 172, .Y = 30, .Caption = "Z-ORDER ARRANGING :", .LineX2 = 285},
    {.X = 172, .Y = 73, .Caption = "SELECTING RELATED :", .LineX2 = 285},
    Entry(ClearLevel, 40, 114, "CLEAR THE LEVEL", 'C'),
    {.Id = Cancel,
     .Kind = ControlKind::Button,
     .X = 130,
     .Y = 131,
     .Width = 60,
     .Height = 11,
     .Caption = "CANCEL",
     .Keys = {KeyEscape}},
    Entry(SelectByOrder, 178, 84, "SELECT BY ORDER", 'O'),
    Entry(Unselect, 178, 114, "UNSELECT PART", 'U'),
    Entry(SelectThrough, 178, 99, "SELECT THROUGH", 'T'),
    Entry(AddSteel, 40, 99, "ADD STEEL AREA", 'S'),
    Entry(Remove, 40, 71, "REMOVE", 'M'),
    Entry(Properties, 40, 41, "PROPERTIES", 'P'),
    Entry(Replicate, 40, 56, "REPLICATE", 'R'),
    Entry(BringToFront, 178, 41, "BRING TO FRONT", 'F'),
    Entry(SendToBack, 178, 56, "SEND TO BACK", 'B'),
};
// Without a selection these carry dashes, are not polled and their keys do nothing.
constexpr EditEntry PartEntries[] = {Properties, Replicate, Remove, BringToFront, SendToBack};
constexpr const char *NoPartCaption = "----------";

// Clicked entries act in this order.
const EditEntry ActionOrder[] = {ClearLevel,    Remove,    Properties,   AddSteel,   SelectByOrder,
                                 SelectThrough, Replicate, BringToFront, SendToBack, Unselect};

// The menu's rectangle; nothing is saved under it: the clean level view in
// the OffscreenBuffer takes it off the screen.
constexpr int16_t MenuX1 = 20, MenuY1 = 12, MenuX2 = 300, MenuY2 = 147;

struct EditMenuState {
    DialogControls Controls;
};

// The menu as the selection now is, drawn.
void DrawMenu(EditMenuState &m) {
    m.Controls = MakeControls(Table);
    if (EditorState.Selection.Type == PartNone)
        for (EditEntry entry : PartEntries) {
            DialogControl &c = m.Controls[entry];
            c.Button.Caption = NoPartCaption;
            c.Disabled = true;
        }
    PanelRedraw(Panel{MenuX1, MenuY1, MenuX2 - MenuX1, MenuY2 - MenuY1, nullptr});
    DrawControls(m.Controls);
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
        MoveInOrder(FrontOrdinal);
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

// One handled pass; true when the menu is to close.
bool Pass(EditMenuState &m, uint8_t key) {
    UpdateControls(m.Controls, key);
    for (EditEntry entry : ActionOrder) {
        Button &b = m.Controls[entry].Button;
        if (!b.Clicked) continue;
        b.Clicked = 0;
        RunAction(entry, m);
        // A done operation closes the menu; REPLICATE closes it even when the copy failed.
        if (!DialogState.DialogCancelled || entry == Replicate) return true;
    }
    return m.Controls[Cancel].Button.Clicked != 0;
}

} // namespace

void EditMenu() {
    EditMenuState m{};
    const DataFileBufferHold hold("the edit menu's picture");
    DialogLoop loop{}; // no panel of its own: drawn without saving the screen
    RunDialog(loop, {.Draw =
                         [&m] {
                             DrawMenu(m);
                             CopyMenu();
                         },
                     .Pass = [&m](DialogLoop &l) { return Pass(m, l.Key); }});
    RestoreView();
}
