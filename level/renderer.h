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
// level/editor_state.h. specialPicture: the pixels of the level's extended
// set (gfx/extended_picture.h) or null; drawn as terrain before the pieces, at
// level x SpecialPictureLeft, in colours SpecialColourBase + value.
void RenderLevel(const LevelImageRecord &level, int16_t viewX, const uint8_t *terrainImages,
                 const uint8_t *objectImages, uint8_t *destination, uint8_t displayFlags,
                 uint8_t steelColour, const uint8_t *specialPicture = nullptr);

// The vector instructions RenderLevel may use: the widest the processor has
// (Best), SSE2 at most, or none. The pictures are the same; tests compare them.
enum class RenderPath : uint8_t { Best, Sse2, Plain };
extern RenderPath RenderPathLimit;

// The same for LevelImage with the steel pattern in SteelPatternColour.
void RenderLevel(int16_t viewX, const uint8_t *terrainImages, const uint8_t *objectImages,
                 uint8_t *destination, uint8_t displayFlags,
                 const uint8_t *specialPicture = nullptr);
// The picture to draw for the level's extended set (byte 29), loaded when
// byte 29 changed since the last load; null for none or an unusable file.
const uint8_t *LevelSpecialPicture(const LevelImageRecord &level);
