#pragma once
// Draws LevelImage with the loaded graphic set into a 320 x 160 picture.
#include <cstdint>

#include "level/level_image.h"
#include "ui/color_scheme.h" // SteelPatternColour

constexpr int RenderWidth = 320;
constexpr int RenderHeight = 160;
constexpr int RenderBytes = RenderWidth * RenderHeight;

// Draws `level`. destination: RenderBytes, row 0 at the top, byte (r, c)
// showing level point (viewX + c, r). 0 = nothing drawn, 1..15 set colours,
// steelColour for the steel pattern. displayFlags: the DisplayFlags bits of
// level/editor_state.h.
void RenderLevel(const LevelImageRecord &level, int16_t viewX, const uint8_t *terrainImages,
                 const uint8_t *objectImages, uint8_t *destination, uint8_t displayFlags,
                 uint8_t steelColour);
// The same for LevelImage with the steel pattern in SteelPatternColour.
void RenderLevel(int16_t viewX, const uint8_t *terrainImages, const uint8_t *objectImages,
                 uint8_t *destination, uint8_t displayFlags);
