#pragma once
// The frame around the selected part, as the editor screen, its menus and
// its dialogs draw it: one pixel outside the part, over the level view only.
#include <cstdint>

struct FrameRect {
    int16_t X1, Y1, X2, Y2;
};

// The frame of the selected part in a view whose left edge is viewX.
FrameRect SelectionFrameRect(int16_t viewX);
// A part is selected and the settings ask for its frame (DrawSelectBox).
bool SelectionFrameWanted();
// Draws the frame on the current surface when it is wanted.
void DrawSelectionFrame(int16_t viewX);
// The pixels under the frame into / back from the FrameSaveBuffer, clipped
// to the level view.
void SaveSelectionFrameEdges(const FrameRect &r);
void RestoreSelectionFrameEdges(const FrameRect &r);
// Draws the frame whatever the settings say (a part marked for a question).
void DrawFrameAlways(const FrameRect &r);
