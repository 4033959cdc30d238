#pragma once
// A handle dragged along a groove, horizontal or vertical.
#include <cstdint>
#include <vector>

struct Slider {
    // The whole control, X..X+Width by Y..Y+Height.
    int16_t X;
    int16_t Y;
    int16_t Width;
    int16_t Height;
    // The handle's offset in pixels: from the left end (horizontal) or the
    // bottom end (vertical).
    int16_t Position;
    int16_t DrawnPosition;
    int16_t HandleSize;  // the handle's length along the slider
    int16_t GrooveWidth; // the groove's thickness
    uint8_t Horizontal;  // 1 horizontal, 0 vertical
    uint8_t Changed;
    // The picture under the handle at DrawnPosition.
    std::vector<uint8_t> Saved;
};

// Groove and handle; DrawnPosition := Position, Changed := 0.
void SliderDraw(Slider &slider);
// Moves the drawn handle to Position (call after setting Position yourself).
void SliderMoveHandle(Slider &slider);
// While the button is held on the slider, centres the handle on the pointer.
void SliderUpdate(Slider &slider);
