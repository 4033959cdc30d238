#pragma once
// The sample graphic sets as data, for the generator's own checks.
#include <cstdint>
#include <vector>

#include "assets/sets/art.h"

struct BuiltGraphicSet {
    std::vector<uint8_t> Ground;      // 1056 or 1040 bytes
    std::vector<uint8_t> TerrainData; // planar terrain section, decoded form
    std::vector<uint8_t> ObjectData;  // planar object section, decoded form
};

// The art of set 0 (earth) and set 1 (castle).
std::vector<art::SetArt> SampleSetArt();
// Lays a set out in the game's formats; false when it does not fit.
bool BuildGraphicSet(const art::SetArt &set, bool vga, BuiltGraphicSet &out);
