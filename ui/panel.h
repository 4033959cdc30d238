#pragma once
// A framed, raised area that saves the screen under it and puts it back.
#include <cstdint>

struct Panel {
    // Covers X..X+Width by Y..Y+Height, both ends included.
    int16_t X;
    int16_t Y;
    int16_t Width;
    int16_t Height;
    // The picture under the panel, or null when memory was short.
    uint8_t *SavedScreen;
};

// Saves the screen under the panel when memory allows, then draws it.
void PanelOpen(Panel &panel);
// Draws the panel again, saving nothing.
void PanelRedraw(const Panel &panel);
// Puts the saved screen back and frees it, or clears the panel's face to
// ColBackground when nothing was saved. Panels close in reverse order.
void PanelClose(Panel &panel);

// The raised and sunken edges every control is drawn with: raised is bottom
// and right in ColShadow, then top and left in ColLight; sunken the reverse.
void DrawRaisedEdges(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void DrawSunkenEdges(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
