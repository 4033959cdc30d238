#pragma once
// The push button: flat until the pointer is over it, raised under it, sunken
// while pressed; Clicked is set for exactly the update that sees the release.
#include <cstdint>
#include <string>
#include <string_view>

struct Button {
    // Covers X..X+Width by Y..Y+Height, both ends included.
    int16_t X;
    int16_t Y;
    int16_t Width;
    int16_t Height;
    std::string Caption;
    uint8_t Held;
    uint8_t Clicked;
    uint8_t Hover;
    uint8_t Armed;
    uint8_t LastLeft;
};

// A button at (x, y) of width x height with the caption, its flags clear.
Button MakeButton(int x, int y, int width, int height, std::string caption);
// Draws the button flat with its caption and resets its flags.
void ButtonInit(Button &button);
// Computes the flags from CursorX, CursorY and MouseLeft and redraws the edges.
void ButtonUpdate(Button &button);
// Repaints the face inside the edges and the caption.
void ButtonRedraw(const Button &button);

// The caption placement shared by buttons, switches and progress bars: centred
// with signed divisions truncating toward zero.
void DrawCaption(int16_t x, int16_t y, int16_t width, int16_t height, uint8_t colour,
                 std::string_view caption);
