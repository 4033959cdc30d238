#pragma once
// A bar that fills from the left, with a text on it.
#include <cstdint>
#include <string>

struct ProgressBar {
    int16_t X;
    int16_t Y;
    int16_t Width;
    int16_t Height;
    int16_t Done; // width of the completed part, 0..Width-1
    std::string Text;
};

// Sunken frame, then the inside.
void ProgressBarDraw(const ProgressBar &bar);
// Repaints the inside from Done and the Text.
void ProgressBarUpdate(const ProgressBar &bar);
