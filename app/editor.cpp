#include "app/editor.h"

#include <cstring>

#include "app/control_panel.h"
#include "app/editor_cursor.h"
#include "app/group_editing.h"
#include "app/menu_bar.h"
#include "app/placing.h"
#include "app/recovery.h"
#include "app/save_key.h"
#include "app/startup_state.h"
#include "app/stored_note.h"
#include "app/undo_redo.h"
#include "dialogs/confirm_remove.h"
#include "dialogs/context_menu.h"
#include "dialogs/edit_messages.h"
#include "dialogs/level_files_menu.h"
#include "dialogs/play_screen.h"
#include "dialogs/selection_frame.h"
#include "gfx/graphic_set.h"
#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "level/part_rules.h"
#include "level/picking.h"
#include "level/renderer.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/cursor.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"
#include "ui/panel.h"
#include "ui/pointer.h"

uint32_t LevelRenderCount = 0;

namespace {

// The main loop's own state from pass to pass.
struct EditorLoopRecord {
    bool SelectionActive; // the selection was taken: the panel shows its fields
    bool Dragging;
    bool PressedInLevel;
    int16_t DragOriginX;
    int16_t DragOriginY;
    int16_t RestoreX; // where the panel's restore button puts the part back
    int16_t RestoreY;
    bool RebuildPanel;
    bool StatusRefresh;
    bool RepeatMode;
    bool RecoveryOffered;
    uint16_t LastPassTick;
    uint16_t LastScrollTick;
    int16_t PrevViewX;
};
EditorLoopRecord EditorLoop{};

constexpr int PanelTop = 160;

Panel ControlPanel{};

void DrawFrameOnScreen(int16_t viewX) {
    const DrawTarget screen(Screen);
    DrawSelectionFrame(viewX);
}

// Takes the frame of the view the screen still shows off the screen.
void TakeFrameOffScreen() {
    if (EditorState.Selection.Type == PartNone) return;
    const FrameRect r = SelectionFrameRect(EditorLoop.PrevViewX);
    ClipWindowRecord view = ClipWindow;
    view.ClipBottom = ViewBottom;
    const DrawTarget target(OffscreenBuffer, view);
    SaveFrameEdges(r.X1, r.Y1, r.X2, r.Y2, FrameSaveBuffer);
    const DrawTarget screen(Screen);
    RestoreFrameEdges(r.X1, r.Y1, r.X2, r.Y2, FrameSaveBuffer);
}

void RequestPartChanged() {
    EditorState.LevelRenderRequest = 1;
    EditorState.DropSelectionRequest = 0;
    EditorLoop.StatusRefresh = true;
}

// The part's position now is where the restore button puts it back.
void SetRestorePoint() {
    EditorLoop.RestoreX = EditorState.Selection.X;
    EditorLoop.RestoreY = EditorState.Selection.Y;
}

// A command put the taken part somewhere new: that place is its restore
// point, and a drag in progress goes on from the pointer.
void PartPlacedByCommand() {
    SetRestorePoint();
    if (EditorLoop.Dragging) {
        EditorLoop.DragOriginX = static_cast<int16_t>(EditorState.ViewX + Pointer.CursorX);
        EditorLoop.DragOriginY = Pointer.CursorY;
    }
}

// The selection is taken (or dropped) and the panel shows what it now is.
void TakeSelection(bool taken) {
    EditorLoop.SelectionActive = taken;
    EditorLoop.RebuildPanel = true;
}

void RenderPlainLevelView() {
    RenderLevel(LevelImage, EditorState.ViewX, TerrainImages, ObjectImages, OffscreenBuffer,
                EditorState.EditorSettings.DisplayFlags, EditorState.SteelColour,
                LevelSpecialPicture(LevelImage));
    ++LevelRenderCount;
}

// A part hanging on the pointer is drawn where it would be put down.
// Picks the part under the pointer.
bool SelectAtCursor() {
    return SelectAtPoint(static_cast<int16_t>(Pointer.CursorX + EditorState.ViewX),
                         Pointer.CursorY);
}

void RenderLevelView() {
    if (Placing.Active && Pointer.CursorY < PanelTop)
        RenderWithHangingPart(static_cast<int16_t>(Pointer.CursorX + EditorState.ViewX),
                              Pointer.CursorY, RenderPlainLevelView);
    else
        RenderPlainLevelView();
}

// The square around the cursor that a pass without a render puts on the screen.
constexpr int SquareHalf = 15;

// The group's frames need the whole screen: the clean picture goes to the
// screen whole, and the frames, the saved note and the cursor over it there.
void ComposeGroupScreen() {
    const DrawTarget screen(Screen);
    PutRows(0, ScreenHeight - 1, OffscreenBuffer);
    GroupDrawOverlay();
    if (StoredNoteShown()) StoredNoteDraw();
    DrawCursor(Pointer.CursorShape, Pointer.CursorX, Pointer.CursorY);
}

void ComposeAndShow() {
    if (GroupScreenWanted()) {
        ComposeGroupScreen();
        return;
    }
    const int16_t cx = Pointer.CursorX;
    const int16_t cy = Pointer.CursorY;
    const int16_t x1 = static_cast<int16_t>(cx - SquareHalf),
                  y1 = static_cast<int16_t>(cy - SquareHalf);
    const int16_t x2 = static_cast<int16_t>(cx + SquareHalf),
                  y2 = static_cast<int16_t>(cy + SquareHalf);
    const bool selected = EditorState.Selection.Type != PartNone;
    const FrameRect r = SelectionFrameRect(EditorState.ViewX);

    // The frame, the note and the cursor go on the clean picture only while
    // it is shown, and come off it again.
    const DrawTarget clean(OffscreenBuffer);
    if (selected) SaveFrameEdges(r.X1, r.Y1, r.X2, r.Y2, FrameSaveBuffer);
    DrawSelectionFrame(EditorState.ViewX);
    const bool note = StoredNoteShown();
    if (note) StoredNoteDraw();
    GetImage(x1, y1, x2, y2, CursorSaveBuffer);
    DrawCursor(Pointer.CursorShape, cx, cy);

    if (EditorState.LevelRenderRequest) {
        const DrawTarget screen(Screen);
        PutRows(0, ScreenHeight - 1, OffscreenBuffer);
    } else {
        const DataFileBufferHold hold("the editor's pointer square");
        GetImage(x1, y1, x2, y2, DataFileBuffer);
        const DrawTarget screen(Screen);
        PutRows(PanelTop, ScreenHeight - 1, OffscreenBuffer + PanelTop * ScreenWidth);
        DrawSelectionFrame(EditorState.ViewX);
        if (note) StoredNoteToScreen();
        PutImage(x1, y1, x2, y2, DataFileBuffer);
    }

    PutImage(x1, y1, x2, y2, CursorSaveBuffer);
    if (note) StoredNoteUndraw();
    if (selected) RestoreSelectionFrameEdges(r);
}

// T and O open the palettes; Escape drops a part in hand. True when the key
// was one of theirs.
bool PlacingKeySteps(uint8_t key) {
    if (IsPaletteKey(key)) {
        {
            const EditorCursorHidden hidden;
            ChoosePartToPlace(key);
        }
        DialogState.ScreenRefreshRequest = 1;
        return true;
    }
    if (key == KeyEscape && Placing.Active) {
        DropHangingPart();
        return true;
    }
    return false;
}

void ApplyGroupEffects(const GroupEffects &e) {
    if (e.PartReleased) TakeSelection(false);
    if (e.RebuildPanel) EditorLoop.RebuildPanel = true;
    if (e.RefreshPanel) EditorLoop.StatusRefresh = true;
}

void HandleKeyboard(uint8_t key, bool &quitClicked) {
    SelectionRecord &s = EditorState.Selection;
    const uint8_t shiftSize = EditorState.EditorSettings.ShiftSize;
    if (KeyShiftState & AltKeys) {
        uint8_t letter = key;
        if (letter >= 'a' && letter <= 'z') letter = static_cast<uint8_t>(letter - 'a' + 'A');
        MenuBarShortcut(letter);
        return;
    }
    const bool inHand = EditorLoop.Dragging || GroupInHand();
    const UndoRedoKey undo = HandleUndoRedoKey(key, inHand);
    if (undo == UndoRedoKey::SetChanged) {
        // The set in use follows the level's set byte, as after a load.
        {
            const EditorCursorHidden hidden;
            UseLevelGraphicSet();
        }
        DialogState.ScreenRefreshRequest = 1;
    }
    if (undo == UndoRedoKey::LevelChanged || undo == UndoRedoKey::SetChanged) TakeSelection(false);
    if (undo != UndoRedoKey::NotOurs) return;
    if (HandleSaveKey(key, inHand)) return;
    if (PlacingKeySteps(key)) return;
    const GroupEffects group = GroupKeySteps(key, EditorLoop.SelectionActive);
    ApplyGroupEffects(group);
    if (group.Claimed) return;
    switch (key) {
    case KeyLeft:
    case KeyRight: {
        const int sign = key == KeyLeft ? -1 : 1;
        if (s.Type == PartNone) {
            const int16_t old = EditorState.ViewX;
            EditorState.ViewX = ClampViewX(EditorState.ViewX + sign * shiftSize);
            EditorState.DropSelectionRequest = 0;
            if (EditorState.ViewX != old) {
                EditorState.LevelRenderRequest = 1;
                EditorLoop.StatusRefresh = true;
            }
        } else {
            s.X = static_cast<int16_t>(s.X + sign * MoveStepX(s.Type));
            StorePosition();
            ViewFollowsPart();
            RequestPartChanged();
        }
        break;
    }
    case KeyUp:
    case KeyDown:
        if (s.Type != PartNone) {
            const int step = MoveStepY(s.Type);
            s.Y = static_cast<int16_t>(s.Y + (key == KeyUp ? -step : step));
            StorePosition();
            RequestPartChanged();
        }
        break;
    case KeyInsert:
        if (Pointer.CursorY < PanelTop && EditorLoop.SelectionActive) {
            const EditorCursorHidden hidden;
            if (ReplicatePart(static_cast<int16_t>(Pointer.CursorX + EditorState.ViewX),
                              Pointer.CursorY) == EditOutcome::Done) {
                EditorLoop.StatusRefresh = true;
                PartPlacedByCommand();
            }
        }
        break;
    case KeyDelete:
        if (s.Type != PartNone && EditorLoop.SelectionActive) {
            const EditorCursorHidden hidden;
            ConfirmRemovePart();
        }
        break;
    case KeyEscape:
        quitClicked = true;
        break;
    case KeyF1 + 4: // F5: play the level as it stands
    {
        const EditorCursorHidden hidden;
        PlayLevel();
    }
        DialogState.ScreenRefreshRequest = 1;
        EditorState.LevelRenderRequest = 1;
        break;
    case KeyHome:
    case KeyEnd:
        EditorState.ViewX = key == KeyHome ? 0 : ViewXMax;
        EditorState.LevelRenderRequest = 1;
        if (!EditorLoop.SelectionActive) EditorLoop.StatusRefresh = true;
        break;
    default:
        break;
    }
}

// The level-view steps of a handled pass.
struct PassInput {
    bool EnteringPanel, LeavingPanel;
    bool PushLeft, PushRight, ScrollDue;
    bool Left, LeftPressed, RightPressed, ContextRequest;
    bool Active, OverSelection;
    bool DragStart, DragMove, DragEnd;
    uint16_t Now;
};

// The pointer over the level with a part in hand: a left press puts it down
// (Shift held: another of the same stays in hand), a right press drops it,
// and otherwise it follows the pointer.
void PlacingPointerSteps(const PassInput &in) {
    EditorLoopRecord &loop = EditorLoop;
    if (in.RightPressed) {
        DropHangingPart();
        return;
    }
    if (in.LeftPressed) {
        const bool keep = (ShiftState & ShiftKeys) != 0;
        const PutDownOutcome outcome = [keep] {
            const EditorCursorHidden hidden;
            return PutHangingPartDown(static_cast<int16_t>(Pointer.CursorX + EditorState.ViewX),
                                      Pointer.CursorY, keep);
        }();
        // The part put down is taken and may be dragged on at once; the
        // press that put down one of several is used up.
        TakeSelection(outcome == PutDownOutcome::Placed);
        loop.PressedInLevel = outcome == PutDownOutcome::Placed;
        SetRestorePoint();
        return;
    }
    if (in.Active) {
        EditorState.LevelRenderRequest = 1;
        loop.StatusRefresh = true;
    }
}

GroupEffects GroupPointer(const PassInput &in, bool inView) {
    return GroupPointerSteps(
        {inView, in.Left, in.LeftPressed, in.RightPressed, in.Active, EditorLoop.SelectionActive});
}

void LevelViewSteps(const PassInput &in) {
    SelectionRecord &s = EditorState.Selection;
    EditorLoopRecord &loop = EditorLoop;
    const bool pushToScroll = EditorState.EditorSettings.ControlFlags & PushToScroll;

    if ((in.PushRight || in.PushLeft) && in.ScrollDue) {
        if (pushToScroll) MouseState.MouseX = Pointer.CursorX;
        const int shift = EditorState.EditorSettings.ShiftSize;
        EditorState.ViewX = ClampViewX(EditorState.ViewX + (in.PushRight ? shift : -shift));
        EditorState.LevelRenderRequest = 1;
        EditorState.DropSelectionRequest = 0;
        loop.LastScrollTick = in.Now;
    }
    if (Placing.Active) {
        PlacingPointerSteps(in);
        return;
    }

    const GroupEffects group = GroupPointer(in, true);
    ApplyGroupEffects(group);
    if (group.Claimed) return;

    if (in.LeftPressed || in.RightPressed) {
        if (in.OverSelection) {
            loop.SelectionActive = true;
            SetRestorePoint();
        } else {
            TakeFrameOffScreen();
            const bool found = SelectAtCursor();
            loop.RebuildPanel = true;
            if (found) {
                DrawFrameOnScreen(loop.PrevViewX);
                SetRestorePoint();
                if (MouseState.MouseLeft) Pointer.CursorShape = CursorMove;
            }
            loop.SelectionActive = found;
        }
    }
    if (in.RightPressed) loop.StatusRefresh = true;

    bool dragMove = in.DragMove;
    if (in.DragStart) {
        loop.Dragging = true;
        loop.DragOriginX = static_cast<int16_t>(EditorState.ViewX + Pointer.DrawnCursorX);
        loop.DragOriginY = Pointer.DrawnCursorY;
        dragMove = true;
    }
    if (dragMove) {
        loop.StatusRefresh = true;
        if (loop.SelectionActive) {
            s.X = static_cast<int16_t>(loop.RestoreX + Pointer.CursorX + EditorState.ViewX -
                                       loop.DragOriginX);
            s.Y = static_cast<int16_t>(loop.RestoreY + Pointer.CursorY - loop.DragOriginY);
            StorePosition();
            EditorState.LevelRenderRequest = 1;
            EditorState.DropSelectionRequest = 0;
        } else {
            TakeFrameOffScreen();
            if (SelectAtCursor()) {
                DrawFrameOnScreen(loop.PrevViewX);
                SetRestorePoint();
            }
        }
    }
    if (in.DragEnd) {
        loop.Dragging = false;
        if (in.OverSelection && !loop.SelectionActive) TakeSelection(true);
    }
    if (in.Active && (!loop.SelectionActive || s.Type == PartNone)) loop.StatusRefresh = true;
}

// Runs with the clean picture as the draw target (RunEditor's).
void SetUp() {
    {
        const DrawTarget screen(Screen);
        ClearSurface(ColBackground);
    }
    ClearSurface(ColBackground);

    ControlPanel = Panel{0, PanelTop, 319, 39, nullptr};
    PanelOpen(ControlPanel);
    MenuBarInit();
    ControlPanelSetGeometry();

    Pointer.DrawnCursorX = ScreenWidth;
    Pointer.DrawnCursorY = ScreenHeight;
    MouseState.MouseX = 160;
    MouseState.MouseY = 132;
    Pointer.CursorX = 160;
    Pointer.CursorY = 132;
    EditorState.Selection.Type = PartNone;
    EditorState.Selection.TypeNumber = 255;
    EditorState.Selection.Index = -1;
    EditorLoop = EditorLoopRecord{};
    Placing = PlacingRecord{};
    Pointer.CursorShape = CursorArrow;
    StoredNoteReset();
    EditorHistoryStart();

    if (StartupState.CommandLinePack != 0) {
        const EditorCursorHidden hidden;
        RunFilesMenu();
    }

    ElapsedClock = ElapsedClockRecord{};
    Pointer.CursorShape = CursorArrow;
    EditorLoop.Dragging = false;
    EditorLoop.PressedInLevel = false;
    DialogState.ScreenRefreshRequest = 1;
    EditorState.LevelRenderRequest = 1;
    EditorState.DropSelectionRequest = 1;
    EditorLoop.RebuildPanel = true;
    EditorLoop.LastScrollTick = 0;
    EditorLoop.LastPassTick = 0;

    Pointer.LastLeftButton = MouseState.MouseLeft;
    Pointer.LastRightButton = MouseState.MouseRight;
    Pointer.DrawnCursorX = Pointer.CursorX;
    Pointer.DrawnCursorY = Pointer.CursorY;
    EditorLoop.PrevViewX = EditorState.ViewX;
}

void CleanUp() {
    PanelClose(ControlPanel);
    SetPaletteEntry(255, 52, 52, 52);
    SetPaletteEntry(0, 0, 0, 0);
}

} // namespace

namespace {

// The pass repeats after 0.5 s of no change, then every 0.1 s.
constexpr uint16_t FirstRepeatTicks = 50;
constexpr uint16_t RepeatTicks = 10;

uint16_t RepeatPeriod() {
    return EditorLoop.RepeatMode ? RepeatTicks : FirstRepeatTicks;
}

bool MouseChanged(int x, int y) {
    return x != Pointer.DrawnCursorX || y != Pointer.DrawnCursorY || MouseState.MouseLeftChanged ||
           MouseState.MouseRightChanged;
}

bool RequestWaiting() {
    return KeyEventPending || DialogState.ScreenRefreshRequest || EditorState.LevelRenderRequest ||
           WindowCloseRequested;
}

// A pass does work only when the pointer or a button changed, a key or a
// request waits, or the repeat time ran out.
bool PassIsDue(uint16_t now) {
    EditorLoopRecord &loop = EditorLoop;
    const uint16_t sinceLastPass = static_cast<uint16_t>(now - loop.LastPassTick);
    const bool due = sinceLastPass >= RepeatPeriod();
    if (!loop.RepeatMode) loop.RepeatMode = due;
    const bool mouseChanged = MouseChanged(Pointer.CursorX, Pointer.CursorY);
    if (!(mouseChanged || due || RequestWaiting())) return false;
    loop.RepeatMode = !(mouseChanged || DialogState.ScreenRefreshRequest);
    return true;
}

// Ticks until PassIsDue holds with no input in between (0: it holds now):
// the idle editor sleeps through them.
uint32_t TicksUntilPassDue() {
    if (MouseChanged(MouseState.MouseX, MouseState.MouseY) || RequestWaiting()) return 0;
    const uint16_t since = static_cast<uint16_t>(TickCount - EditorLoop.LastPassTick);
    const uint16_t period = RepeatPeriod();
    return since >= period ? 0 : period - since;
}

// What this pass's pointer and buttons mean, taken once before anything acts.
PassInput ReadPassInput(uint16_t now) {
    EditorLoopRecord &loop = EditorLoop;
    PassInput in{};
    in.Now = now;
    in.EnteringPanel = Pointer.DrawnCursorY < PanelTop && Pointer.CursorY >= PanelTop;
    in.LeavingPanel = Pointer.DrawnCursorY >= PanelTop && Pointer.CursorY < PanelTop;
    in.PushLeft = Pointer.CursorY < PanelTop && Pointer.CursorX == -1;
    in.PushRight = Pointer.CursorY < PanelTop && Pointer.CursorX == ScreenWidth;
    in.ScrollDue = static_cast<uint16_t>(now - loop.LastScrollTick) > 5;

    if (Pointer.CursorX < 0) Pointer.CursorX = 0;
    if (Pointer.CursorX > ScreenWidth - 1) Pointer.CursorX = ScreenWidth - 1;
    const bool moved =
        Pointer.CursorX != Pointer.DrawnCursorX || Pointer.CursorY != Pointer.DrawnCursorY;

    in.Left = MouseState.MouseLeft;
    const bool right = MouseState.MouseRight;
    in.LeftPressed = in.Left && !Pointer.LastLeftButton;
    in.RightPressed = right && !Pointer.LastRightButton;
    in.Active = moved || ((in.PushLeft || in.PushRight) && in.ScrollDue);

    const SelectionRecord &s = EditorState.Selection;
    const int levelX = Pointer.CursorX + EditorState.ViewX;
    in.OverSelection = s.Type != PartNone && s.X <= levelX && levelX < s.X + s.Width &&
                       s.Y <= Pointer.CursorY && Pointer.CursorY < s.Y + s.Height;

    // A right click with a part in hand only drops it.
    in.ContextRequest = in.RightPressed && Pointer.CursorY < PanelTop && !Placing.Active;
    if (in.LeftPressed) loop.PressedInLevel = Pointer.CursorY < PanelTop;
    in.DragMove = in.Left && in.Active && loop.Dragging;
    in.DragStart = in.Left && in.Active && !loop.Dragging && loop.PressedInLevel;
    in.DragEnd = !in.Left && loop.Dragging;

    MouseState.MouseLeftChanged = 0;
    MouseState.MouseRightChanged = 0;
    if (DialogState.ScreenRefreshRequest) {
        loop.StatusRefresh = true;
        DialogState.ScreenRefreshRequest = 0;
    }
    return in;
}

// The cursor on the screen in its new shape, and what the panel shows when
// the pointer enters or leaves it.
void CursorSteps(const PassInput &in) {
    const EditorLoopRecord &loop = EditorLoop;
    RestoreCursorBox(Pointer.CursorShape, Pointer.DrawnCursorX, Pointer.DrawnCursorY);
    uint8_t shape = CursorArrow;
    if (in.PushLeft) shape = CursorScrollLeft;
    if (in.PushRight) shape = CursorScrollRight;
    if ((in.OverSelection || loop.Dragging) && loop.SelectionActive && in.Left &&
        Pointer.CursorY < PanelTop)
        shape = CursorMove;
    Pointer.CursorShape = shape;
    {
        const DrawTarget screen(Screen);
        DrawSelectionFrame(EditorState.ViewX);
        DrawCursor(Pointer.CursorShape, Pointer.CursorX, Pointer.CursorY);
    }

    if (in.EnteringPanel && !GroupShown()) {
        if (EditorState.Selection.Type == PartNone) {
            ControlPanelPointerEntered();
        } else if (!loop.SelectionActive) {
            // Picked but not taken: the panel shows no part, so it shows
            // no pointer position either.
            TakeFrameOffScreen();
            ControlPanelPointerEntered();
        }
    }
    if (in.LeavingPanel) ControlPanelResetHover();
}

// The waiting key taken as a dialog takes it; KeyNone when there is none
// (ReadKey never gives 0).
uint8_t TakeKey() {
    const uint8_t key = TakeWaitingKey();
    return key == 0 ? KeyNone : key;
}

// The pointer works the level view or the control panel.
void PointerSteps(const PassInput &in) {
    EditorLoopRecord &loop = EditorLoop;
    if (Pointer.CursorY < PanelTop) {
        LevelViewSteps(in);
    } else {
        MouseState.MouseX = Pointer.CursorX;
        // A part in hand is not drawn over the panel.
        if (Placing.Active && in.EnteringPanel) EditorState.LevelRenderRequest = 1;
        ApplyGroupEffects(GroupPointer(in, false));
        if (in.DragStart || in.DragEnd) loop.Dragging = false;
        if (!loop.SelectionActive) EditorState.Selection.Type = PartNone;
        if (ControlPanelHandle({loop.PressedInLevel, loop.RestoreX, loop.RestoreY}))
            loop.StatusRefresh = true;
    }
}

bool SelectionSurvives() {
    return !EditorState.DropSelectionRequest && EditorState.Selection.Type != PartNone;
}

// What a menu's work means for the taken part.
void AfterMenu(int menu) {
    switch (menu) {
    case MenuEdit:
        EditorLoop.SelectionActive = SelectionSurvives();
        if (!DialogState.DialogCancelled) EditorLoop.RebuildPanel = true;
        if (EditorState.LevelRenderRequest) PartPlacedByCommand();
        break;
    case MenuMisc:
        EditorLoop.SelectionActive = SelectionSurvives();
        break;
    case MenuTerrain:
    case MenuObjects:
        // Unless the user cancelled, the new part is taken: the panel shows
        // it and it can be dragged.
        if (DialogState.DialogCancelled) break;
        TakeSelection(true);
        SetRestorePoint();
        break;
    default:
        break;
    }
}

// Once the editor screen is up: a level left by a run that did not end
// properly is offered back.
void OfferRecovery() {
    {
        const EditorCursorHidden hidden;
        OfferRecoveryFiles();
    }
    // The question's buttons leave the button state the loop compares with.
    Pointer.LastLeftButton = MouseState.MouseLeft;
    Pointer.LastRightButton = MouseState.MouseRight;
}

// The keyboard commands and the menu bar; at most one menu runs. True when
// the user chose to quit.
bool MenuSteps(uint8_t key) {
    MenuBarUpdate();
    bool quitClicked = false;
    if (key != KeyNone) HandleKeyboard(key, quitClicked);
    if (quitClicked) MenuBarShortcut('X');
    if (WindowCloseRequested) {
        WindowCloseRequested = false;
        MenuBarShortcut('X');
    }
    bool quit = false;
    const int menu = MenuBarClickedButton();
    if (menu != MenuNone) {
        {
            const EditorCursorHidden hidden;
            PutRows(PanelTop, ScreenHeight - 1, OffscreenBuffer + PanelTop * ScreenWidth);
            DialogState.ScreenRefreshRequest = 1;
            quit = RunMenuButton(menu);
            AfterMenu(menu);
            MenuBarClearClicks();
        }
        DialogState.ScreenRefreshRequest = 1;
    }
    return quit;
}

void PanelSteps() {
    EditorLoopRecord &loop = EditorLoop;
    if (GroupShown()) {
        if (loop.RebuildPanel)
            GroupPanelDraw();
        else if (loop.StatusRefresh)
            GroupPanelRefresh();
        loop.RebuildPanel = false;
        loop.StatusRefresh = false;
        return;
    }
    if (loop.RebuildPanel) {
        loop.RebuildPanel = false;
        loop.StatusRefresh = false;
        ControlPanelDrawLayout();
    }
    if (loop.StatusRefresh) {
        loop.StatusRefresh = false;
        ControlPanelRewriteValues(loop.SelectionActive);
    }
}

void ContextMenuSteps() {
    EditorLoopRecord &loop = EditorLoop;
    {
        const EditorCursorHidden hidden;
        ContextMenu();
        loop.SelectionActive = EditorState.Selection.Type != PartNone;
        DialogState.ScreenRefreshRequest = 1;
        loop.RebuildPanel = true;
        if (!DialogState.DialogCancelled) SetRestorePoint();
    }
    loop.Dragging = false;
    // A press that closed the menu was the menu's: moving with the button
    // still down must not drag the part.
    loop.PressedInLevel = false;
}

// The view rendered again when asked, the screen composed, and what this
// pass saw remembered for the next one.
void EndOfPass() {
    EditorLoopRecord &loop = EditorLoop;
    if (EditorState.LevelRenderRequest) {
        RenderLevelView();
        if (EditorState.Selection.Type == PartNone || EditorState.DropSelectionRequest) {
            ClearSelection();
            if (EditorState.DropSelectionRequest) {
                loop.RebuildPanel = true;
                EditorState.DropSelectionRequest = 0;
                DialogState.ScreenRefreshRequest = 1;
            }
            loop.SelectionActive = false;
        }
    }

    StoredNoteTake(static_cast<uint16_t>(TickCount));
    ComposeAndShow();

    EditorState.LevelRenderRequest = 0;
    Pointer.DrawnCursorX = Pointer.CursorX;
    Pointer.DrawnCursorY = Pointer.CursorY;
    Pointer.LastLeftButton = MouseState.MouseLeft;
    Pointer.LastRightButton = MouseState.MouseRight;
    loop.LastPassTick = static_cast<uint16_t>(TickCount);
    loop.PrevViewX = EditorState.ViewX;
    EditorHistoryAfterPass(loop.Dragging);
    if (!loop.RecoveryOffered && !TerminateRequest) {
        loop.RecoveryOffered = true;
        OfferRecovery();
    }
}

} // namespace

bool EditorPartTaken() {
    return EditorLoop.SelectionActive;
}

void RunEditor() {
    // The editor composes its picture in the OffscreenBuffer; what draws on
    // the screen takes it for its own scope.
    const DrawTarget clean(OffscreenBuffer);
    SetUp();
    bool quit = false;
    while (!quit && !TerminateRequest) {
        PollPlatformQuiet(TicksUntilPassDue());
        Pointer.CursorX = MouseState.MouseX;
        Pointer.CursorY = MouseState.MouseY;
        const uint16_t now = static_cast<uint16_t>(TickCount);
        if (!PassIsDue(now)) continue;
        StoredNoteBeforePass(now);

        const PassInput in = ReadPassInput(now);
        CursorSteps(in);
        const uint8_t key = TakeKey();
        PointerSteps(in);
        quit = MenuSteps(key);
        ApplyGroupEffects(GroupSettle());
        PanelSteps();
        if (in.ContextRequest) ContextMenuSteps();
        EndOfPass();
    }
    if (quit) EditorHistoryCleanQuit();
    CleanUp();
}
