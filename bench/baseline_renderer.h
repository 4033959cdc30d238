/*
 * The frozen RenderLevel overloads: one takes the level and steel colour explicitly, the other
 * passes the global LevelImage and SteelPatternColour to it.
 */
#pragma once
// RenderLevel before its speed-up, for side-by-side benchmarks.
#include "level/renderer.h"

namespace BaselineRenderer {
void RenderLevel(const LevelImageRecord &level, int16_t viewX, const uint8_t *terrainImages,
                 const uint8_t *objectImages, uint8_t *destination, uint8_t displayFlags,
                 uint8_t steelColour);
void RenderLevel(int16_t viewX, const uint8_t *terrainImages, const uint8_t *objectImages,
                 uint8_t *destination, uint8_t displayFlags);
} // namespace BaselineRenderer
