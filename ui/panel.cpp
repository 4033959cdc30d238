/*
 * Opens and closes dialog panels and draws the shared raised and sunken edges. PanelOpen saves the
 * screen under the panel when a large enough block is free, then draws two raised rings around the
 * face. PanelClose puts the saved pixels back and frees them, or, with nothing saved, paints the
 * inside in the background colour.
 */
#include "ui/panel.h"

#include <new>

#include "platform/files.h"
#include "platform/video.h"
#include "ui/color_scheme.h"

namespace {

void DrawPanelFrame(const Panel &panel) {
    const int x = panel.X, y = panel.Y, w = panel.Width, h = panel.Height;
    DrawRaisedEdges(I16(x), I16(y), I16(x + w), I16(y + h));
    // Inner ring, one pixel in.
    DrawHLine(I16(y + h - 1), I16(x + 1), I16(x + w - 1), ColShadow);
    DrawVLine(I16(x + w - 1), I16(y + 1), I16(y + h - 1), ColShadow);
    DrawHLine(I16(y + 1), I16(x + 1), I16(x + w - 1), ColLight);
    DrawVLine(I16(x + 1), I16(y + 1), I16(y + h - 1), ColLight);
    FillBox(I16(x + 2), I16(y + 2), I16(x + w - 2), I16(y + h - 2), ColPanelFace);
}

} // namespace

// The light lines are drawn last, so the top-right and bottom-left corner pixels take the light
// colour; DrawSunkenEdges ends the same way.
void DrawRaisedEdges(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    DrawHLine(y2, x1, x2, ColShadow);
    DrawVLine(x2, y1, y2, ColShadow);
    DrawHLine(y1, x1, x2, ColLight);
    DrawVLine(x1, y1, y2, ColLight);
}

void DrawSunkenEdges(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    DrawHLine(y1, x1, x2, ColShadow);
    DrawVLine(x1, y1, y2, ColShadow);
    DrawHLine(y2, x1, x2, ColLight);
    DrawVLine(x2, y1, y2, ColLight);
}

void PanelOpen(Panel &panel) {
    panel.SavedScreen = nullptr;
    if (panel.Width >= 0 && panel.Height >= 0) {
        // Bounds are inclusive: a panel 270 wide and 119 high saves 271 * 120 = 32520 bytes.
        const uint32_t size = static_cast<uint32_t>(panel.Width + 1) * (panel.Height + 1);
        if (LargestFreeBlock() > size) {
            panel.SavedScreen = new (std::nothrow) uint8_t[size];
            if (panel.SavedScreen != nullptr) {
                GetImage(panel.X, panel.Y, I16(panel.X + panel.Width), I16(panel.Y + panel.Height),
                         panel.SavedScreen);
            }
        }
    }
    // The frame is drawn whether or not the screen was saved.
    DrawPanelFrame(panel);
}

void PanelRedraw(const Panel &panel) {
    DrawPanelFrame(panel);
}

void PanelClose(Panel &panel) {
    if (panel.SavedScreen != nullptr) {
        PutImage(panel.X, panel.Y, I16(panel.X + panel.Width), I16(panel.Y + panel.Height),
                 panel.SavedScreen);
        delete[] panel.SavedScreen;
        // Nulled so that a second close does not free the block again.
        panel.SavedScreen = nullptr;
    } else {
        FillBox(I16(panel.X + 2), I16(panel.Y + 2), I16(panel.X + panel.Width - 2),
                I16(panel.Y + panel.Height - 2), ColBackground);
    }
}
