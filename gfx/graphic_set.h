#pragma once
// The loaded graphic set: the ground file's descriptors and palettes, and the
// set's pictures converted to packed 4-bit pixels in two image stores.
#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr int GroundDataBytes = 1056;
constexpr int GroundFileBytesVga = 1056; // pictures in vgagr<N>.dat
constexpr int GroundFileBytesOld = 1040; // pictures in ground<N>.dat
constexpr int ObjectDescriptorCount = 16;
constexpr int TerrainDescriptorCount = 64;
constexpr int TerrainDescriptorBytes = 8;
constexpr int ImageStoreBytes = 65528; // size of TerrainImages and ObjectImages
constexpr int ObjectFramePlanes = 5;

// The set in use and which of the two colour variants of the skill pictures
// suits its palette.
struct GraphicSetStateRecord {
    uint8_t CurrentGraphicSet;
    uint8_t SkillIconVariant;
};
extern GraphicSetStateRecord GraphicSetState;

extern uint8_t GroundData[GroundDataBytes];
// 16 for a 1056-byte ground file, 0 for a 1040-byte one.
extern uint8_t GroundVariant;
// The two picture stores (ImageStoreBytes each); allocated by whoever runs.
extern uint8_t *TerrainImages;
extern uint8_t *ObjectImages;

// Layout of GroundData for the current GroundVariant.
int ObjectDescriptorLength(); // 27 or 28
int ObjectDescriptorOffset(int n);
int TerrainDescriptorOffset(int n);
int CustomPaletteOffset();   // colours 8..15, 24 bytes
int StandardPaletteOffset(); // colours 0..7, 24 bytes

// Descriptor fields. A number outside 0..15 (objects) or 0..63 (pieces)
// reads as an all-zero, invalid descriptor.
int ObjectFrameCount(int n);
int ObjectWidth(int n);
int ObjectHeight(int n);
int ObjectFramesOffset(int n);
// What the object does to a lemming that touches it (byte 20); 1 is an exit.
int ObjectTriggerEffect(int n);
constexpr int TriggerEffectExit = 1;
int TerrainWidth(int n);
int TerrainHeight(int n);
int TerrainImageOffset(int n);
int TerrainSecondOffset(int n);
// Invalid (the part does not exist in this set): height 0 or width below 8.
bool ObjectDescriptorValid(int n);
bool TerrainDescriptorValid(int n);

// Both files of set n (last decimal digit) exist and the ground file has
// one of the two accepted sizes.
bool GraphicSetPresent(int n);
// Loads set n % 10 into the stores; workBuffer (ImageStoreBytes; null means
// DataFileBuffer) receives the decoded planar sections. True when both
// sections were decoded; a decoding failure also leaves CodecError set (after
// FailureHook). A ground file that cannot be read or has neither accepted
// size, or a missing section, gives false with the loaded set unchanged
// (ground data) and CodecError 0. Pictures whose descriptor points outside
// the decoded section or the store are left unconverted.
bool LoadGraphicSet(int n, uint8_t *terrainImages, uint8_t *objectImages,
                    uint8_t *workBuffer = nullptr);
// The same from the two files' contents in memory: the ground file (1040 or
// 1056 bytes) and the image file, whose name is only the codec's Source for
// a failure listing. Files are read whole by LoadGraphicSet with their size
// limits; anything else reaches this unread.
bool LoadGraphicSetBytes(const uint8_t *ground, size_t groundSize, const uint8_t *image,
                         size_t imageSize, std::string_view imageName, uint8_t *terrainImages,
                         uint8_t *objectImages, uint8_t *workBuffer);
// Palette entries 8..15 from the custom palette, 0..7 from the standard one;
// sets GraphicSetState.SkillIconVariant.
void ApplySetPalette();
// One byte per pixel (0..15), width x height bytes. Out-of-range numbers,
// zero sizes and pictures outside the store write nothing.
void ExtractPiecePreview(uint8_t *destination, const uint8_t *terrainImages, int piece);
// Frames at or above the object's frame count give its last frame.
void ExtractObjectPreview(uint8_t *destination, const uint8_t *objectImages, int frame, int object);
