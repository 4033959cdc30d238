#pragma once
// The pointer as the program thread sees it: this pass's copy of the mouse
// position, what the last handled pass saw, and the editor cursor's shape.
#include <cstdint>

constexpr uint8_t CursorArrow = 1;
constexpr uint8_t CursorScrollLeft = 2;
constexpr uint8_t CursorScrollRight = 3;
constexpr uint8_t CursorMove = 4;

struct PointerRecord {
    int16_t CursorX;
    int16_t CursorY;
    int16_t DrawnCursorX;
    int16_t DrawnCursorY;
    uint8_t LastLeftButton;
    uint8_t LastRightButton;
    uint8_t CursorShape;
};

extern PointerRecord Pointer;
