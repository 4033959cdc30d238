/*
 * Draws a captioned switch with sunken edges while on, and toggles it when the left button is
 * released over it after a press there; Changed is raised on each toggle and cleared here only by
 * SwitchDraw.
 */
#include "ui/switch.h"

#include "platform/mouse.h"
#include "platform/video.h"
#include "ui/button.h"
#include "ui/color_scheme.h"
#include "ui/panel.h"
#include "ui/pointer.h"

namespace {

void DrawEdges(const Switch &sw, bool sunken) {
    const auto x2 = static_cast<int16_t>(sw.X + sw.Width);
    const auto y2 = static_cast<int16_t>(sw.Y + sw.Height);
    if (sunken)
        DrawSunkenEdges(sw.X, sw.Y, x2, y2);
    else
        DrawRaisedEdges(sw.X, sw.Y, x2, y2);
}

} // namespace

void SwitchDraw(Switch &sw) {
    FillBox(sw.X, sw.Y, static_cast<int16_t>(sw.X + sw.Width),
            static_cast<int16_t>(sw.Y + sw.Height), ColSwitchFace);
    DrawCaption(sw.X, sw.Y, sw.Width, sw.Height, ColSwitchCaption, sw.Caption);
    sw.Pressed = 0;
    sw.Changed = 0;
    DrawEdges(sw, sw.On != 0);
}

void SwitchUpdate(Switch &sw) {
    const int x = Pointer.CursorX, y = Pointer.CursorY;
    const bool left = MouseState.MouseLeft != 0;
    sw.Hover = (sw.X <= x && x <= sw.X + sw.Width && sw.Y <= y && y <= sw.Y + sw.Height) ? 1 : 0;
    if (sw.Hover) {
        // Pressed from the last pass plus a released button means a click finished inside; leaving
        // the switch clears Pressed, so a release outside toggles nothing.
        if (!left && sw.Pressed) {
            sw.On = sw.On ? 0 : 1;
            sw.Changed = 1;
        }
        sw.Pressed = left ? 1 : 0;
        DrawEdges(sw, left || sw.On);
    } else {
        sw.Pressed = 0;
        DrawEdges(sw, sw.On != 0);
    }
}
