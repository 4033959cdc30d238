#pragma once
// A decorative frame of one or more rings around an area (previews, groups).
#include <cstdint>

constexpr uint8_t BevelFlat = 0;
constexpr uint8_t BevelRaised = 1;
constexpr uint8_t BevelSunken = 255;

struct Bevel {
    int16_t X;
    int16_t Y;
    int16_t Width;
    int16_t Height;
    uint8_t Depth; // number of rings
    uint8_t Style; // BevelRaised, BevelSunken or BevelFlat (wipes a bevel out)
};

void BevelDraw(const Bevel &bevel);
