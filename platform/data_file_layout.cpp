/*
 * Lists where each skill picture lies in the data file and computes the data file's checksum. A
 * CRC table is built at compile time, the checksum runs over bytes with it, and the stored value
 * is read from or stamped into the file's first four bytes.
 */
#include "platform/data_file_layout.h"

#include <array>

// One entry per skill, in the level's skill order, each read as SkillPictureSlot's fields.
const SkillPictureSlot SkillPictureSlots[SkillCount] = {
    {1724, 200, 14, 14}, // climbers
    {2524, 214, 14, 15}, // floaters
    {804, 260, 16, 16},  // bombers
    {404, 200, 14, 14},  // blockers
    {1324, 200, 14, 14}, // builders
    {4, 200, 14, 14},    // bashers
    {2952, 214, 14, 15}, // miners
    {2124, 200, 14, 14}, // diggers
};

namespace {
// Entry i is byte i shifted through eight rounds of the reflected polynomial, which lets the
// checksum handle one byte per lookup.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t r = i;
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 1) ? (r >> 1) ^ 0xEDB88320u : r >> 1;
        table[i] = r;
    }
    return table;
}
constexpr std::array<uint32_t, 256> CrcTable = MakeCrcTable();
} // namespace

uint32_t DataFileChecksum(const uint8_t *bytes, size_t count, uint32_t seed) {
    uint32_t reg = seed;
    for (size_t i = 0; i < count; ++i)
        reg = (reg >> 8) ^ CrcTable[(reg ^ bytes[i]) & 0xFF];
    return reg;
}

uint32_t StoredDataFileChecksum(const uint8_t *file) {
    // Little-endian: the bytes 0x78, 0x56, 0x34, 0x12 read as 0x12345678.
    return static_cast<uint32_t>(file[0]) | static_cast<uint32_t>(file[1]) << 8 |
           static_cast<uint32_t>(file[2]) << 16 | static_cast<uint32_t>(file[3]) << 24;
}

void StampDataFileChecksum(uint8_t *file) {
    // The sum starts at byte 4, so the stored checksum never feeds itself. It uses the default
    // seed and is written low byte first, as StoredDataFileChecksum reads it.
    uint32_t sum = DataFileChecksum(file + ChecksummedFrom, DataFileBytes - ChecksummedFrom);
    for (int i = 0; i < 4; ++i)
        file[ChecksumOffset + i] = static_cast<uint8_t>(sum >> (8 * i));
}
