/*
 * Gives tests byte-level access to the level record's tables and writes hand-made descriptors into
 * the graphic set's ground data. The pointers and writes act on the global level image and ground
 * data directly, so each test sees what the others left there.
 */
#include "support/level_bytes.h"

#include "gfx/graphic_set.h"
#include "level/level_image.h"

namespace {

// Where the descriptors lie in the ground data.
constexpr int ObjectDescriptorBytes = 28;
constexpr int PieceDescriptorsAt = 448;
constexpr int PieceDescriptorBytes = 8;

} // namespace

// Object entries are 8 bytes and terrain and steel entries 4, counted from each table's offset;
// the caller keeps slot within its table.
uint8_t *ObjectBytesAt(int slot) {
    return LevelImage.Bytes + OffsetObjects + slot * 8;
}
uint8_t *TerrainBytesAt(int slot) {
    return LevelImage.Bytes + OffsetTerrainPieces + slot * 4;
}
uint8_t *SteelBytesAt(int slot) {
    return LevelImage.Bytes + OffsetSteelAreas + slot * 4;
}

std::vector<uint8_t> LevelBytes() {
    return std::vector<uint8_t>(LevelImage.Bytes, LevelImage.Bytes + LevelImageBytes);
}

void SetObjectDescriptor(int n, int w, int h, int frames, int offset) {
    // Object descriptors are 28 bytes each from the start and piece descriptors 8 bytes each from
    // byte 448; 16-bit values go low byte first, so offset 0x1234 stores 0x34 then 0x12.
    uint8_t *d = GroundData + n * ObjectDescriptorBytes;
    d[3] = static_cast<uint8_t>(frames);
    d[4] = static_cast<uint8_t>(w);
    d[5] = static_cast<uint8_t>(h);
    d[21] = static_cast<uint8_t>(offset);
    d[22] = static_cast<uint8_t>(offset >> 8);
}

void SetPieceDescriptor(int n, int w, int h, int second) {
    uint8_t *d = GroundData + PieceDescriptorsAt + n * PieceDescriptorBytes;
    d[0] = static_cast<uint8_t>(w);
    d[1] = static_cast<uint8_t>(h);
    d[4] = static_cast<uint8_t>(second);
    d[5] = static_cast<uint8_t>(second >> 8);
}
