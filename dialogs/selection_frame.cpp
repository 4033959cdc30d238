/*
 * Computes the selected part's frame in view coordinates and draws, saves or restores it through a
 * DrawTarget whose clip ends at ViewBottom, so nothing lands in the control panel. Save and
 * restore share FrameSaveBuffer, so a restore must use the rect of the last save.
 */
#include "dialogs/selection_frame.h"

#include "level/editor_state.h"
#include "platform/video.h"
#include "ui/color_scheme.h"

namespace {

// Frames never reach into the control panel.
ClipWindowRecord ViewClip() {
    ClipWindowRecord clip = ClipWindow;
    clip.ClipBottom = ViewBottom;
    return clip;
}

} // namespace

FrameRect SelectionFrameRect(int16_t viewX) {
    const SelectionRecord &s = EditorState.Selection;
    // One pixel outside the part: a part at x 100, width 8, seen from viewX 96 gives X1 = 3 and X2
    // = 12 around pixels 4..11.
    return {I16(s.X - viewX - 1), I16(s.Y - 1), I16(s.X + s.Width - viewX), I16(s.Y + s.Height)};
}

bool SelectionFrameWanted() {
    return (EditorState.EditorSettings.ControlFlags & DrawSelectBox) &&
           EditorState.Selection.Type != PartNone;
}

void DrawSelectionFrame(int16_t viewX) {
    if (SelectionFrameWanted()) DrawFrameAlways(SelectionFrameRect(viewX));
}

void SaveSelectionFrameEdges(const FrameRect &r) {
    const DrawTarget view(DrawSurface, ViewClip());
    SaveFrameEdges(r.X1, r.Y1, r.X2, r.Y2, FrameSaveBuffer);
}

void RestoreSelectionFrameEdges(const FrameRect &r) {
    const DrawTarget view(DrawSurface, ViewClip());
    RestoreFrameEdges(r.X1, r.Y1, r.X2, r.Y2, FrameSaveBuffer);
}

void DrawFrameAlways(const FrameRect &r) {
    const DrawTarget view(DrawSurface, ViewClip());
    DrawFrame(r.X1, r.Y1, r.X2, r.Y2, FrameColour);
}
