/*
 * Draws a bevel as Depth nested rings, each one pixel inside the one before, in the edge style
 * that Style names. Any other Style value draws nothing.
 */
#include "ui/bevel.h"

#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/panel.h"

void BevelDraw(const Bevel &bevel) {
    for (int i = 1; i <= bevel.Depth; ++i) {
        // Ring i spans X+i-1 to X+Width-i+1. With X 10, Width 20 and Depth 2, ring 1 covers 10..30
        // and ring 2 covers 11..29.
        const auto x1 = static_cast<int16_t>(bevel.X + i - 1);
        const auto y1 = static_cast<int16_t>(bevel.Y + i - 1);
        const auto x2 = static_cast<int16_t>(bevel.X + bevel.Width - i + 1);
        const auto y2 = static_cast<int16_t>(bevel.Y + bevel.Height - i + 1);
        switch (bevel.Style) {
        case BevelSunken:
            DrawSunkenEdges(x1, y1, x2, y2);
            break;
        case BevelRaised:
            DrawRaisedEdges(x1, y1, x2, y2);
            break;
        case BevelFlat:
            DrawFrame(x1, y1, x2, y2, ColPanelFace);
            break;
        default:
            return;
        }
    }
}
