#pragma once
// A square that toggles a cross, with a caption to its right.
#include <cstdint>
#include <string>

struct CheckBox {
    // The control, X..X+Width by Y..Y+Height; the square is Height x Height
    // at its left.
    int16_t X;
    int16_t Y;
    int16_t Width;
    int16_t Height;
    std::string Caption;
    uint8_t Checked;
    uint8_t Pressed;
    uint8_t Hover;
    uint8_t Changed;
};

void CheckBoxDraw(CheckBox &box);
// The square, its inside and the cross, not the caption.
void CheckBoxRedraw(const CheckBox &box);
void CheckBoxUpdate(CheckBox &box);
