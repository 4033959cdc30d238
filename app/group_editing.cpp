#include "app/group_editing.h"

#include <algorithm>
#include <cstring>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "app/editor_cursor.h"
#include "dialogs/edit_messages.h"
#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "level/group.h"
#include "level/part_list.h"
#include "level/part_rules.h"
#include "platform/clipboard.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/message_box.h"
#include "ui/pointer.h"

namespace {

struct GroupEditingRecord {
    bool Banding; // a Shift+drag from empty space draws the rubber band
    int BandX, BandY;
    bool Dragging; // a drag that began on a member moves the group
    int DragOriginX, DragOriginY;
    int MovedX, MovedY; // the move made since the drag began
    bool WaitRelease;   // a Shift+click on a part: the press is used up
    bool ScreenWasGroups;
};
GroupEditingRecord G{};

int PointerLevelX() {
    return Pointer.CursorX + EditorState.ViewX;
}
int PointerLevelY() {
    return Pointer.CursorY > ViewBottom ? ViewBottom : Pointer.CursorY;
}

// The group's frames are drawn anew every pass; a change of the group only
// needs the panel drawn again.
GroupEffects Changed(bool claimed) {
    GroupEffects e{};
    e.Claimed = claimed;
    e.RebuildPanel = true;
    return e;
}

// The group went: its frames leave the screen with a fresh view.
GroupEffects Dropped(bool claimed) {
    GroupClear();
    G.Dragging = false;
    G.Banding = false;
    EditorState.LevelRenderRequest = 1;
    return Changed(claimed);
}

// A taken part joins the group that a Shift gesture starts.
void TakenPartJoins(bool partTaken, GroupEffects &e) {
    const SelectionRecord &s = EditorState.Selection;
    if (!partTaken || s.Type == PartNone) return;
    GroupSet(s.Type, s.Index, true);
    ClearSelection();
    e.PartReleased = true;
}

void PartsChanged() {
    EditorState.LevelRenderRequest = 1;
    EditorState.DropSelectionRequest = 0;
}

// After a horizontal move: a group wholly out of the view is centred in it.
void ViewFollowsGroup() {
    PartRect b{};
    if (!GroupBounds(b)) return;
    if (EditorState.ViewX + ScreenWidth <= b.Left || b.Left + b.Width <= EditorState.ViewX)
        EditorState.ViewX = ClampViewX(b.Left + b.Width / 2 - ScreenWidth / 2);
}

GroupEffects FinishGesture() {
    GroupEffects e{};
    e.Claimed = true;
    if (G.Banding) {
        G.Banding = false;
        GroupAddEnclosed(G.BandX, G.BandY, PointerLevelX(), PointerLevelY());
        GroupKnowLevel();
        e.RebuildPanel = true;
        // An empty band leaves no group: the band goes with a fresh view.
        if (Group.Count == 0) EditorState.LevelRenderRequest = 1;
    }
    G.Dragging = false;
    return e;
}

GroupEffects DragSteps(const GroupPointerInput &in) {
    GroupEffects e{};
    e.Claimed = true;
    if (!in.Active) return e;
    int mx = 0, my = 0;
    GroupMoveBy(PointerLevelX() - G.DragOriginX - G.MovedX,
                PointerLevelY() - G.DragOriginY - G.MovedY, mx, my);
    G.MovedX += mx;
    G.MovedY += my;
    if (mx != 0 || my != 0) {
        PartsChanged();
        e.RefreshPanel = true;
    }
    return e;
}

GroupEffects ShiftPress(bool partTaken) {
    GroupEffects e = Changed(true);
    const SelectionRecord taken = EditorState.Selection;
    TakenPartJoins(partTaken, e);
    uint8_t type = 0;
    int slot = -1;
    if (PickAt(static_cast<int16_t>(PointerLevelX()), static_cast<int16_t>(PointerLevelY()), type,
               slot)) {
        const bool wasTaken = e.PartReleased && taken.Type == type && taken.Index == slot;
        if (!wasTaken) GroupToggle(type, slot);
        G.WaitRelease = true;
        // The last member taken out: its frame leaves with a fresh view.
        if (Group.Count == 0) EditorState.LevelRenderRequest = 1;
    } else {
        G.Banding = true;
        G.BandX = PointerLevelX();
        G.BandY = PointerLevelY();
    }
    GroupKnowLevel();
    return e;
}

// --- keys -------------------------------------------------------------------

// The Delete question, in the style of the remove question.
bool AskRemoveParts(int count) {
    const std::string line = "REMOVE " + std::to_string(count) + " PARTS ?";
    return AskQuestion(80, 55, 159, 49, MessageLines({"", line.c_str()}));
}

void ShowPasteRefused() {
    ShowMessageBox(
        70, 49, 179, 69,
        MessageLines({"", "THE CLIPBOARD HOLDS", "", "DAMAGED PARTS.", "", "NOTHING WAS PASTED."}));
}

// With the cursor off, the group's frames that ran under it go back, so a box
// opens over them whole.
void RestoreFramesUnderCursor() {
    if (!GroupScreenWanted()) return;
    const DrawTarget screen(Screen);
    PutRows(0, ViewBottom, OffscreenBuffer);
    GroupDrawOverlay();
}

// Puts the list down at level point (x, y) as the new group.
GroupEffects PutDown(const PartListRecord &list, int x, int y) {
    GroupEffects e{};
    e.Claimed = true;
    uint8_t full = 0;
    const PartListRecord kept = list; // the list may be the clipboard itself
    const PasteOutcome outcome =
        PastePartList(kept, static_cast<int16_t>(x), static_cast<int16_t>(y), full);
    if (outcome == PasteOutcome::TableFull) {
        const EditorCursorHidden hidden;
        RestoreFramesUnderCursor();
        ShowFullTableMessage(full);
        return e;
    }
    if (outcome != PasteOutcome::Done) return e;
    // What is added is shown, as the browsers and a new steel area show theirs.
    for (const ListedPart &p : kept.Parts)
        EditorState.EditorSettings.DisplayFlags |= ShowFlagOf(p.Type);
    e.PartReleased = true;
    e.RebuildPanel = true;
    PartsChanged();
    return e;
}

// The clipboard's parts: the desktop's when it holds a part list, else the session's.
GroupEffects Paste() {
    PartListRecord desktop;
    const PartListTextOutcome read = PartListFromText(GetClipboardText(), desktop);
    if (read == PartListTextOutcome::Malformed) {
        {
            const EditorCursorHidden hidden;
            RestoreFramesUnderCursor();
            ShowPasteRefused();
        }
        GroupEffects e{};
        e.Claimed = true;
        return e;
    }
    const PartListRecord &list = read == PartListTextOutcome::Parts ? desktop : Clipboard;
    // With the pointer over the panel, the parts go to the middle of the view.
    if (Pointer.CursorY > ViewBottom) return PutDown(list, EditorState.ViewX + 144, 64);
    return PutDown(list, PointerLevelX(), Pointer.CursorY);
}

bool Copy(bool partTaken) {
    if (Group.Count > 0)
        PartListFromGroup(Clipboard);
    else if (partTaken && EditorState.Selection.Type != PartNone)
        PartListFromSelection(Clipboard);
    else
        return false;
    SetClipboardText(PartListToText(Clipboard));
    return true;
}

GroupEffects Cut(bool partTaken) {
    GroupEffects e{};
    e.Claimed = true;
    if (!Copy(partTaken)) return e;
    if (Group.Count > 0) {
        GroupRemoveAll();
        PartsChanged();
        return Changed(true);
    }
    RemovePart();
    EditorState.LevelRenderRequest = 1;
    EditorState.DropSelectionRequest = 1;
    e.PartReleased = true;
    return e;
}

GroupEffects SelectAll(bool partTaken) {
    const bool had = Group.Count > 0;
    GroupClear();
    GroupAddAll();
    GroupKnowLevel();
    GroupEffects e = Changed(true);
    if (Group.Count > 0 && partTaken) {
        ClearSelection();
        e.PartReleased = true;
        // The taken part's frame leaves with a fresh view.
        EditorState.LevelRenderRequest = 1;
    }
    if (Group.Count == 0 && had) EditorState.LevelRenderRequest = 1;
    return e;
}

GroupEffects CtrlKey(uint8_t key, bool partTaken) {
    GroupEffects none{};
    switch (key) {
    case 'a':
    case 'A':
        return SelectAll(partTaken);
    case 'c':
    case 'C': {
        Copy(partTaken);
        GroupEffects e{};
        e.Claimed = true;
        return e;
    }
    case 'x':
    case 'X':
        return Cut(partTaken);
    case 'v':
    case 'V':
        return Paste();
    default:
        return none;
    }
}

GroupEffects MoveKey(uint8_t key) {
    int dx = 0, dy = 0;
    if (key == KeyLeft) dx = -GroupStepX();
    if (key == KeyRight) dx = GroupStepX();
    if (key == KeyUp) dy = -GroupStepY();
    if (key == KeyDown) dy = GroupStepY();
    int mx = 0, my = 0;
    GroupMoveBy(dx, dy, mx, my);
    if (dx != 0) ViewFollowsGroup();
    PartsChanged();
    GroupEffects e{};
    e.Claimed = true;
    e.RefreshPanel = true;
    return e;
}

// n >= 1 pixels of the frame colour. Frames are short: a few stores, the
// last one overlapping, beat a call of memset (which a loop would become).
void FrameRun(uint8_t *at, int n) {
    constexpr uint64_t eight = 0x0101010101010101ull * FrameColour;
    if (n >= 16) {
#if defined(__SSE2__)
        const __m128i sixteen = _mm_set1_epi8(static_cast<char>(FrameColour));
        for (int i = 0; i < n - 16; i += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i *>(at + i), sixteen);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(at + n - 16), sixteen);
#else
        std::memset(at, FrameColour, static_cast<size_t>(n));
#endif
    } else if (n >= 8) {
        std::memcpy(at, &eight, 8);
        std::memcpy(at + n - 8, &eight, 8);
    } else if (n >= 4) {
        std::memcpy(at, &eight, 4);
        std::memcpy(at + n - 4, &eight, 4);
    } else {
        at[0] = at[n / 2] = at[n - 1] = FrameColour;
    }
}

// A member's frame as DrawFrame draws it within the view (columns 0..319,
// rows 0..ViewBottom).
struct ViewFrame {
    int16_t Y1, Y2;       // its top and bottom rows, either may be outside the view
    int16_t Left, Right;  // the columns of its top and bottom rows in the view
    int16_t Side1, Side2; // the columns of its sides in the view, -1 for none
};

bool FrameInView(int x1, int y1, int x2, int y2, ViewFrame &f) {
    if (x2 < 0 || x1 >= ScreenWidth || y2 < 0 || y1 > ViewBottom) return false;
    f.Y1 = I16(y1), f.Y2 = I16(y2);
    f.Left = I16(std::max(x1, 0)), f.Right = I16(std::min(x2, ScreenWidth - 1));
    f.Side1 = I16(x1 >= 0 ? x1 : -1), f.Side2 = I16(x2 < ScreenWidth ? x2 : -1);
    if (f.Side1 < 0) std::swap(f.Side1, f.Side2);
    return true;
}

// The frames written straight into the rows: a group of 400 parts has
// hundreds of them to draw on every pass. Worked out first and drawn after,
// which is quicker than both at once.
void DrawFramesInView(uint8_t *surface, const ViewFrame *frames, int count) {
    for (int i = 0; i < count; ++i) {
        const ViewFrame &f = frames[i];
        if (f.Y1 >= 0) FrameRun(surface + f.Y1 * ScreenWidth + f.Left, f.Right - f.Left + 1);
        if (f.Y2 <= ViewBottom)
            FrameRun(surface + f.Y2 * ScreenWidth + f.Left, f.Right - f.Left + 1);
        const int first = std::max<int>(f.Y1, 0), last = std::min<int>(f.Y2, ViewBottom);
        uint8_t *row = surface + first * ScreenWidth;
        if (f.Side2 >= 0) {
            for (int y = first; y <= last; ++y, row += ScreenWidth)
                row[f.Side1] = row[f.Side2] = FrameColour;
        } else if (f.Side1 >= 0) {
            for (int y = first; y <= last; ++y, row += ScreenWidth)
                row[f.Side1] = FrameColour;
        }
    }
}

} // namespace

GroupEffects GroupSettle() {
    GroupEffects e{};
    if (GroupDropIfLevelChanged() || (Group.Count > 0 && EditorState.Selection.Type != PartNone)) {
        e = Dropped(false);
    } else if (GroupDropUnpickable()) {
        e = Group.Count == 0 ? Dropped(false) : Changed(false);
    }
    if (Group.Count == 0) G.Dragging = false;
    if (G.ScreenWasGroups && !GroupScreenWanted()) {
        G.ScreenWasGroups = false;
        EditorState.LevelRenderRequest = 1;
        // The frames leave the screen at once: a context menu opens before
        // the pass composes the screen again.
        const DrawTarget screen(Screen);
        PutRows(0, ViewBottom, OffscreenBuffer);
    }
    return e;
}

GroupEffects GroupPointerSteps(const GroupPointerInput &in) {
    if (G.Banding || G.Dragging) {
        if (!in.Left || !in.InView) return FinishGesture();
        if (G.Dragging) return DragSteps(in);
        GroupEffects e{};
        e.Claimed = true;
        e.RefreshPanel = in.Active; // the pointer position follows the band
        return e;
    }
    if (G.WaitRelease) {
        G.WaitRelease = in.Left;
        GroupEffects e{};
        e.Claimed = true;
        return e;
    }
    if (!in.InView) return {};
    if (in.RightPressed && Group.Count > 0) return Dropped(false);
    if (!in.LeftPressed) return {};
    if (ShiftState & ShiftKeys) return ShiftPress(in.PartTaken);
    if (Group.Count == 0) return {};
    uint8_t type = 0;
    int slot = -1;
    if (PickAt(static_cast<int16_t>(PointerLevelX()), static_cast<int16_t>(PointerLevelY()), type,
               slot) &&
        GroupHas(type, slot)) {
        G.Dragging = true;
        G.DragOriginX = PointerLevelX();
        G.DragOriginY = PointerLevelY();
        G.MovedX = 0;
        G.MovedY = 0;
        GroupEffects e{};
        e.Claimed = true;
        return e;
    }
    // A plain click elsewhere ends the group; the loop then picks as usual.
    return Dropped(false);
}

GroupEffects GroupKeySteps(uint8_t key, bool partTaken) {
    if (KeyShiftState & CtrlKeys) return CtrlKey(key, partTaken);
    if (Group.Count == 0) return {};
    switch (key) {
    case KeyLeft:
    case KeyRight:
    case KeyUp:
    case KeyDown:
        return MoveKey(key);
    case KeyDelete: {
        bool yes = false;
        {
            const EditorCursorHidden hidden;
            RestoreFramesUnderCursor();
            yes = AskRemoveParts(Group.Count);
        }
        if (!yes) return GroupEffects{true, false, false, false};
        GroupRemoveAll();
        PartsChanged();
        return Changed(true);
    }
    case KeyInsert: {
        if (Pointer.CursorY > ViewBottom) return GroupEffects{true, false, false, false};
        PartListRecord copy;
        PartListFromGroup(copy);
        return PutDown(copy, PointerLevelX(), Pointer.CursorY);
    }
    case KeyEscape:
        return Dropped(true);
    default:
        return {};
    }
}

bool GroupInHand() {
    return G.Dragging;
}

bool GroupShown() {
    return Group.Count > 0;
}

bool GroupScreenWanted() {
    return Group.Count > 0 || G.Banding;
}

void GroupDrawOverlay() {
    GroupDropIfLevelChanged();
    const int view = EditorState.ViewX;
    {
        uint8_t *const surface = DrawSurface;
        const DrawTarget inView(surface, {0, ScreenWidth - 1, 0, ViewBottom});
        NoteScreenDrawn();
        if (EditorState.EditorSettings.ControlFlags & DrawSelectBox) {
            GroupReadRects();
            ViewFrame frames[ObjectSlots + TerrainSlots + SteelSlots];
            int count = 0;
            for (uint8_t type : {PartObject, PartTerrain, PartSteel}) {
                if (Group.KindCount[type] == 0) continue;
                const uint8_t *members = GroupKindMembers(type);
                const PartRect *rects = GroupKindRects(type);
                const int slots = SlotCountOf(type);
                for (int slot = 0; slot < slots; ++slot) {
                    if (!members[slot]) continue;
                    const PartRect &r = rects[slot];
                    count += FrameInView(r.Left - view - 1, r.Top - 1, r.Left + r.Width - view,
                                         r.Top + r.Height, frames[count]);
                }
            }
            DrawFramesInView(surface, frames, count);
        }
        if (G.Banding)
            DrawFrame(I16(G.BandX - view), I16(G.BandY), I16(PointerLevelX() - view),
                      I16(PointerLevelY()), FrameColour);
    }
    if (G.Dragging) Pointer.CursorShape = CursorMove;
    G.ScreenWasGroups = true;
}
