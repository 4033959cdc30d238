#pragma once
// The level record and the graphic set's descriptors at the byte level, for
// tests that build small sets and levels by hand or read what an edit wrote.
#include <cstdint>
#include <vector>

// The entries of the level record's tables.
uint8_t *ObjectBytesAt(int slot);
uint8_t *TerrainBytesAt(int slot);
uint8_t *SteelBytesAt(int slot);
// The whole level record.
std::vector<uint8_t> LevelBytes();

// Descriptor n of the ground data: an object of w x h with its frame count
// and picture offset, a piece of w x h with its second word.
void SetObjectDescriptor(int n, int w, int h, int frames = 0, int offset = 0);
void SetPieceDescriptor(int n, int w, int h, int second = 0);
