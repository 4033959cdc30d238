/*
 * Draws and polls check boxes. The square takes the control's height as its side, and the caption
 * sits to the right of it. CheckBoxUpdate toggles Checked and sets Changed on a release over the
 * control. It repaints only the square's inside.
 */
#include "ui/check_box.h"

#include "platform/font.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/panel.h"
#include "ui/pointer.h"

namespace {

void DrawInside(const CheckBox &box) {
    const int x = box.X, y = box.Y, h = box.Height;
    // The fill and the cross stay one pixel inside the sunken square edges.
    FillBox(I16(x + 1), I16(y + 1), I16(x + h - 1), I16(y + h - 1), ColCrossBack);
    if (box.Checked) {
        DrawLine(I16(x + 1), I16(y + 1), I16(x + h - 1), I16(y + h - 1), ColCheckCross);
        DrawLine(I16(x + h - 1), I16(y + 1), I16(x + 1), I16(y + h - 1), ColCheckCross);
    }
}

} // namespace

void CheckBoxDraw(CheckBox &box) {
    FillBox(box.X, box.Y, I16(box.X + box.Width), I16(box.Y + box.Height), ColPanelFace);
    DrawSunkenEdges(box.X, box.Y, I16(box.X + box.Height), I16(box.Y + box.Height));
    // The caption starts one pixel past the square and is centred vertically for 6-pixel-high
    // text.
    DrawText(I16(box.X + box.Height + 1), I16(box.Y + (box.Height - 6) / 2 + 1), ColCheckCaption,
             box.Caption);
    DrawInside(box);
    box.Pressed = 0;
    box.Changed = 0;
}

void CheckBoxRedraw(const CheckBox &box) {
    DrawSunkenEdges(box.X, box.Y, I16(box.X + box.Height), I16(box.Y + box.Height));
    DrawInside(box);
}

void CheckBoxUpdate(CheckBox &box) {
    const int x = Pointer.CursorX, y = Pointer.CursorY;
    const bool left = MouseState.MouseLeft != 0;
    box.Hover =
        (box.X <= x && x <= box.X + box.Width && box.Y <= y && y <= box.Y + box.Height) ? 1 : 0;
    // Pressed holds the previous update's view that the button was down over the control. The
    // first update after the button is released over it makes the toggle.
    if (box.Hover && box.Pressed && !left) {
        box.Checked = box.Checked ? 0 : 1;
        box.Changed = 1;
        DrawInside(box);
    }
    // This is recomputed each pass, so Changed stays set until CheckBoxDraw clears it.
    box.Pressed = (left && box.Hover) ? 1 : 0;
}
