/*
 * Builds, draws and polls push buttons. ButtonUpdate reads the shared pointer position and left
 * button state on each pass and turns them into the Hover, Armed, Held and Clicked flags, then
 * redraws only the edges. ButtonInit must run before the first update so that LastLeft matches the
 * current mouse state.
 */
#include "ui/button.h"

#include <utility>

#include "platform/font.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/panel.h"
#include "ui/pointer.h"

void DrawCaption(int16_t x, int16_t y, int16_t width, int16_t height, uint8_t colour,
                 std::string_view caption) {
    const int length = static_cast<int>(caption.size());
    // Centring assumes each character is 6 pixels wide and 6 high. A width of 60 with a
    // 4-character caption starts the text at x + (60-24)/2 + 1 = x + 19.
    DrawText(I16(x + (width - 6 * length) / 2 + 1), I16(y + (height - 6) / 2 + 1), colour, caption);
}

Button MakeButton(int x, int y, int width, int height, std::string caption) {
    Button b{};
    b.X = I16(x);
    b.Y = I16(y);
    b.Width = I16(width);
    b.Height = I16(height);
    b.Caption = std::move(caption);
    return b;
}

void ButtonInit(Button &button) {
    FillBox(button.X, button.Y, I16(button.X + button.Width), I16(button.Y + button.Height),
            ColButtonFace);
    DrawCaption(button.X, button.Y, button.Width, button.Height, ColButtonCaption, button.Caption);
    button.Clicked = 0;
    button.Held = 0;
    button.Armed = 0;
    // Seeding LastLeft from the current state keeps a press that is already held at drawing time
    // from arming the button.
    button.LastLeft = MouseState.MouseLeft ? 1 : 0;
}

void ButtonUpdate(Button &button) {
    const int x = Pointer.CursorX, y = Pointer.CursorY;
    const uint8_t left = MouseState.MouseLeft ? 1 : 0;
    button.Hover = (button.X <= x && x <= button.X + button.Width && button.Y <= y &&
                    y <= button.Y + button.Height)
                       ? 1
                       : 0;
    // Arming needs a fresh press, one that was up on the previous update, made over the button.
    // Dragging onto it with the button held does not arm it.
    if (button.LastLeft == 0 && button.Hover && left) button.Armed = 1;
    button.LastLeft = left;
    // A release counts only while the pointer is still over the button. Releasing elsewhere
    // disarms it without a click.
    button.Clicked = (!left && button.Armed && button.Hover) ? 1 : 0;
    button.Held = (left && button.Hover && button.Armed) ? 1 : 0;

    const int16_t x2 = I16(button.X + button.Width), y2 = I16(button.Y + button.Height);
    if (button.Hover) {
        if (button.Armed && left)
            DrawSunkenEdges(button.X, button.Y, x2, y2);
        else
            DrawRaisedEdges(button.X, button.Y, x2, y2);
    } else {
        DrawFrame(button.X, button.Y, x2, y2, ColButtonFace);
    }
    // Disarming comes after the drawing, so the release pass still sees Armed for its Clicked
    // test.
    button.Armed = (button.Armed && left) ? 1 : 0;
}

void ButtonRedraw(const Button &button) {
    // The fill stops one pixel inside the outline so the edges drawn by ButtonUpdate stay intact.
    FillBox(I16(button.X + 1), I16(button.Y + 1), I16(button.X + button.Width - 1),
            I16(button.Y + button.Height - 1), ColButtonFace);
    DrawCaption(button.X, button.Y, button.Width, button.Height, ColButtonCaption, button.Caption);
}
