#pragma once
// The picture of an extended graphic set: a 960 x 160 landscape in eight
// colours of its own, kept in vgaspec<n>.dat, that is the whole terrain of a
// level naming the set in byte 29 (n + 1).
//
// The file is one compressed section. Decoded: 8 palette entries (red,
// green, blue, 6 bits), 16 EGA palette bytes nobody uses, then a run-length
// stream of four chunks. Each chunk gives 40 rows as three bit planes of
// 4800 bytes; a byte c < 0x80 copies the next c + 1 bytes, c > 0x80 repeats
// the next byte 257 - c times, 0x80 ends the chunk.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int SpecialPictureWidth = 960;
constexpr int SpecialPictureHeight = 160;
constexpr int SpecialPictureBytes = SpecialPictureWidth * SpecialPictureHeight;
// Level x of the picture's left edge.
constexpr int SpecialPictureLeft = 304;
constexpr int SpecialChunkRows = 40;
constexpr int SpecialChunkCount = SpecialPictureHeight / SpecialChunkRows;
constexpr int SpecialPlaneBytes = SpecialPictureWidth / 8 * SpecialChunkRows; // 4800
constexpr int SpecialChunkBytes = 3 * SpecialPlaneBytes;                      // 14400
constexpr int SpecialPaletteBytes = 24;
constexpr int SpecialHeadBytes = 40; // palette and the EGA bytes before the stream
constexpr uint8_t SpecialChunkEnd = 0x80;

// Palette entries of the picture's values 0..7: SpecialColourBase + value.
// Nothing else uses 200..207 (the set has 0..15, the colour scheme 16..63,
// the data file's pictures mark transparency with 255), and each has bit 3
// set, which the renderer's ground-only rule reads as terrain, as it reads
// the set's colours 8..15.
constexpr uint8_t SpecialColourBase = 200;

struct SpecialPictureRecord {
    uint8_t Palette[SpecialPaletteBytes]; // 6-bit red, green, blue of values 0..7
    uint8_t Pixels[SpecialPictureBytes];  // values 0..7 row by row; 0 is see-through
};

// The picture from the decoded bytes of the section. A chunk that ends early
// leaves the rest of its rows empty, as does a stream that ends before four
// chunks; bytes a chunk has no room for are dropped. False (picture cleared)
// only when the bytes cannot even hold the palette.
bool DecodeSpecialPictureData(const uint8_t *data, size_t size, SpecialPictureRecord &picture);

// The picture from the whole file in memory. False when the section does not
// decode or its data is too short; the codec's failure hook is not called
// (a damaged picture is the level's problem, not a failure of the program)
// and CodecError is left as it was.
bool DecodeSpecialPictureFile(const uint8_t *file, size_t size, SpecialPictureRecord &picture);

// The decoded bytes for a picture: palette, zero EGA bytes and the four
// chunks run-length coded. The inverse of DecodeSpecialPictureData.
std::vector<uint8_t> EncodeSpecialPictureData(const SpecialPictureRecord &picture);

// "vgaspec<n>.dat" for extended set n (byte 29 - 1).
std::string SpecialPictureFileName(int set);

enum class SpecialPictureStatus : uint8_t {
    None,       // byte 29 is 0: the level has no extended set
    Loaded,     // the picture is in use
    Missing,    // no file of that name
    Unreadable, // there, but it cannot be read or is larger than a graphic file
    Corrupt     // read, but it does not decode
};

// The picture in use and the byte 29 it belongs to.
struct SpecialPictureStateRecord {
    uint8_t ExtendedSetNumber; // byte 29 last loaded for (0 none)
    SpecialPictureStatus Status;
    SpecialPictureRecord Picture;
};
extern SpecialPictureStateRecord SpecialPictureState;

// Reads the picture of byte 29's extended set from the current directory
// (a fresh read even when it is the one in use) and, when it loaded, puts its
// colours into palette entries SpecialColourBase..+7.
SpecialPictureStatus LoadSpecialPicture(uint8_t extendedSetNumber);
// The pixels to draw for byte 29, loading them when byte 29 differs from the
// last load; null for no extended set or one whose file could not be used.
const uint8_t *SpecialPictureFor(uint8_t extendedSetNumber);
// Palette entries SpecialColourBase..+7 from the picture in use.
void ApplySpecialPalette();
