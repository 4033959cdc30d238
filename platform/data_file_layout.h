#pragma once
// The layout of the program's own data file "dravoli.dat" and its checksum:
// start-up reads it, the skills and colours dialogs read parts of it and the
// colours dialog rewrites its scheme. All multi-byte values are little-endian.
#include <cstddef>
#include <cstdint>

constexpr const char *DataFileName = "dravoli.dat";
constexpr int DataFileBytes = 7704;

// The register's starting value; start-up and the colours dialog share it.
constexpr uint32_t ChecksumSeed = 0x4C454D44;
// The program's own byte, compared with the file's byte at VersionTagOffset.
constexpr uint8_t VersionTag = 0x62;

constexpr int ChecksumOffset = 0;  // 4 bytes: checksum of bytes 4..7703
constexpr int ChecksummedFrom = 4; // first byte the checksum covers

// Skill pictures: 3408 bytes from 3040 (the pictures themselves take 3376,
// the last 32 are not read by the skills dialog).
constexpr int SkillPicturesOffset = 3040;
constexpr int SkillPictureBlockBytes = 3408;
constexpr int SkillPictureSlotsBytes = 3376;

constexpr int ArrowCursorOffset = 6420;
constexpr int MoveCursorOffset = 6568;
constexpr int ScrollLeftCursorOffset = 6716;
constexpr int ScrollRightCursorOffset = 6864;
constexpr int CursorWidth = 9;
constexpr int CursorHeight = 16;

// Icon i (IconUp, IconDown, IconLeft, IconRight, IconOrderDown, IconOrderUp,
// IconRestore) is 7 x 7 bytes at IconOffset(i).
constexpr int IconCount = 7;
constexpr int IconSize = 7;
constexpr int IconOffset(int i) {
    return 7012 + 53 * i;
}

constexpr int VersionTagOffset = 7379;
constexpr int DataFileVersionOffset = 7380; // word, must equal ProgramVersion
constexpr int DefaultColorSchemeOffset = 7392;
constexpr int ColorSchemeOffset = 7536; // the scheme in use

// One skill picture inside the skill-picture block. Skills are in the level's
// order (climbers, floaters, bombers, blockers, builders, bashers, miners,
// diggers); variant v's picture starts at PictureOffset + v * SlotBytes of
// the block, and the 4 bytes before each picture are not read.
struct SkillPictureSlot {
    uint16_t PictureOffset; // first picture byte of variant 0, from the block's start
    uint16_t SlotBytes;
    uint8_t Width;
    uint8_t Height;
};
constexpr int SkillCount = 8;
extern const SkillPictureSlot SkillPictureSlots[SkillCount];

// Reflected CRC-32 (polynomial 0xEDB88320) with the register starting at
// seed and no final inversion.
uint32_t DataFileChecksum(const uint8_t *bytes, size_t count, uint32_t seed = ChecksumSeed);

// Reads and writes the little-endian checksum at the start of a whole file.
uint32_t StoredDataFileChecksum(const uint8_t *file);
void StampDataFileChecksum(uint8_t *file); // file holds DataFileBytes bytes
