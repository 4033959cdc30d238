#include "gfx/graphic_set.h"

uint8_t GroundData[GroundDataBytes];
uint8_t GroundVariant = 16;
uint8_t *TerrainImages = nullptr;
uint8_t *ObjectImages = nullptr;
