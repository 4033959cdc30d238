#include "gfx/graphic_set.h"

#include <cstring>
#include <string>

#include "pack/codec.h"
#include "platform/files.h"
#include "platform/video.h"

GraphicSetStateRecord GraphicSetState{};
uint8_t GroundData[GroundDataBytes];
uint8_t GroundVariant = 16;
uint8_t *TerrainImages = nullptr;
uint8_t *ObjectImages = nullptr;

namespace {

// Byte `field` of object descriptor n, 0 for numbers outside the table.
int ObjectByte(int n, int field) {
    if (n < 0 || n >= ObjectDescriptorCount) return 0;
    return GroundData[ObjectDescriptorOffset(n) + field];
}

int TerrainByte(int n, int field) {
    if (n < 0 || n >= TerrainDescriptorCount) return 0;
    return GroundData[TerrainDescriptorOffset(n) + field];
}

// The variant is only ever 0 or 16; anything else is treated as the larger
// layout so that the tables stay inside GroundData.
int Variant() {
    return GroundVariant == 0 ? 0 : 16;
}

// Opens a file for reading; handle 0 counts as a failure (and is closed).
bool OpenForReading(const std::string &name, uint16_t &handle) {
    FileOpen(name, 0);
    if (FileResult == FileFailed) return false;
    handle = FileResult;
    if (handle != 0) return true;
    FileClose(handle);
    return false;
}

bool FileOpens(const std::string &name) {
    uint16_t handle = 0;
    if (!OpenForReading(name, handle)) return false;
    FileClose(handle);
    return true;
}

} // namespace

int ObjectDescriptorLength() {
    return 27 + Variant() / 16;
}
int ObjectDescriptorOffset(int n) {
    return n * ObjectDescriptorLength();
}
int TerrainDescriptorOffset(int n) {
    return 432 + Variant() + n * TerrainDescriptorBytes;
}
int CustomPaletteOffset() {
    return 968 + Variant();
}
int StandardPaletteOffset() {
    return 992 + Variant();
}

int ObjectFrameCount(int n) {
    return ObjectByte(n, 3);
}
int ObjectWidth(int n) {
    return ObjectByte(n, 4);
}
int ObjectHeight(int n) {
    return ObjectByte(n, 5);
}
int ObjectFramesOffset(int n) {
    return ObjectByte(n, 21) | ObjectByte(n, 22) << 8;
}
int TerrainWidth(int n) {
    return TerrainByte(n, 0);
}
int TerrainHeight(int n) {
    return TerrainByte(n, 1);
}
int TerrainImageOffset(int n) {
    return TerrainByte(n, 2) | TerrainByte(n, 3) << 8;
}
int TerrainSecondOffset(int n) {
    return TerrainByte(n, 4) | TerrainByte(n, 5) << 8;
}

bool ObjectDescriptorValid(int n) {
    return n >= 0 && n < ObjectDescriptorCount && ObjectHeight(n) != 0 && ObjectWidth(n) >= 8;
}
bool TerrainDescriptorValid(int n) {
    return n >= 0 && n < TerrainDescriptorCount && TerrainHeight(n) != 0 && TerrainWidth(n) >= 8;
}

bool GraphicSetPresent(int n) {
    const char digit = static_cast<char>('0' + (n < 0 ? -(n % 10) : n % 10));
    uint16_t handle = 0;
    if (!OpenForReading(std::string("ground") + digit + "o.dat", handle)) return false;
    FileSize(handle);
    const bool sized = FileResult != FileFailed;
    const int32_t length = FilePosition;
    FileClose(handle);
    if (!sized) return false;
    if (length == GroundFileBytesOld) return FileOpens(std::string("ground") + digit + ".dat");
    if (length == GroundFileBytesVga) return FileOpens(std::string("vgagr") + digit + ".dat");
    return false;
}

void ApplySetPalette() {
    const int custom = CustomPaletteOffset();
    for (int e = 8; e < 16; ++e) {
        const uint8_t *c = GroundData + custom + 3 * (e - 8);
        SetPaletteEntry(static_cast<uint8_t>(e), c[0] & 63, c[1] & 63, c[2] & 63);
    }
    const int standard = StandardPaletteOffset();
    for (int e = 0; e < 8; ++e) {
        const uint8_t *c = GroundData + standard + 3 * e;
        SetPaletteEntry(static_cast<uint8_t>(e), c[0] & 63, c[1] & 63, c[2] & 63);
    }
    // Colour 1 of the standard palette: bluish sets use the other skill row.
    GraphicSetState.SkillIconVariant =
        (Variant() == 16 && GroundData[standard + 5] < GroundData[standard + 3]) ? 1 : 0;
}

namespace {

// Plane byte -> the four packed bytes (byte j in bits 8j..8j+7) with that
// plane's bit of every pixel at nibble bit 0; plane q is shifted left by q.
struct PlaneSpread {
    uint32_t Bits[256];
    PlaneSpread() {
        for (int b = 0; b < 256; ++b) {
            uint32_t v = 0;
            for (int j = 0; j < 4; ++j) {
                if (b & (0x80 >> (2 * j))) v |= 0x10u << (8 * j);
                if (b & (0x40 >> (2 * j))) v |= 0x01u << (8 * j);
            }
            Bits[b] = v;
        }
    }
};
const PlaneSpread Spread;

// Converts the four colour planes at base of the decoded section into packed
// pixels at the same offset of the store. Refuses pictures that do not lie
// wholly inside the decoded data and the store.
void ConvertPicture(const uint8_t *planar, long dataSize, uint8_t *store, long base, int wb,
                    int h) {
    const long planeBytes = static_cast<long>(h) * wb;
    if (base < 0 || base + 4 * planeBytes > dataSize || base + 4 * planeBytes > ImageStoreBytes)
        return;
    const uint8_t *p0 = planar + base;
    const uint8_t *p1 = p0 + planeBytes;
    const uint8_t *p2 = p1 + planeBytes;
    const uint8_t *p3 = p2 + planeBytes;
    uint8_t *out = store + base;
    for (long i = 0; i < planeBytes; ++i) {
        const uint32_t v = Spread.Bits[p0[i]] | Spread.Bits[p1[i]] << 1 | Spread.Bits[p2[i]] << 2 |
                           Spread.Bits[p3[i]] << 3;
        out[4 * i] = static_cast<uint8_t>(v);
        out[4 * i + 1] = static_cast<uint8_t>(v >> 8);
        out[4 * i + 2] = static_cast<uint8_t>(v >> 16);
        out[4 * i + 3] = static_cast<uint8_t>(v >> 24);
    }
}

bool DescriptorInRange(int w, int h) {
    return w / 8 >= 1 && w / 8 <= 31 && h >= 1 && h <= 199;
}

} // namespace

namespace {

// Decodes section `section` of the image file into work, with store as the
// stream buffer. Gives the decoded size, or -1.
long DecodeImageSection(const std::string &name, uint16_t section, uint8_t *store, uint8_t *work) {
    CodecState.Stream = store;
    CodecState.StreamCapacity = ImageStoreBytes;
    if (!ReadSection(name, section, work, ImageStoreBytes)) return -1;
    return DataSizeOf(CodecState.Header);
}

} // namespace

bool LoadGraphicSet(int n, uint8_t *terrainImages, uint8_t *objectImages, uint8_t *workBuffer) {
    uint8_t *work = workBuffer != nullptr ? workBuffer : DataFileBuffer;
    if (work == nullptr || terrainImages == nullptr || objectImages == nullptr) return false;
    const char digit = static_cast<char>('0' + (n < 0 ? -(n % 10) : n % 10));

    // The ground file: only the two known sizes describe a set. Anything else
    // leaves the loaded set as it was.
    uint16_t handle = 0;
    if (!OpenForReading(std::string("ground") + digit + "o.dat", handle)) return false;
    uint8_t ground[GroundDataBytes + 1];
    FileRead(handle, sizeof ground, ground);
    const int got = FileResult == FileFailed ? 0 : FileResult;
    FileClose(handle);
    if (got != GroundFileBytesOld && got != GroundFileBytesVga) return false;
    std::memset(GroundData, 0, GroundDataBytes);
    std::memcpy(GroundData, ground, got);
    GroundVariant = static_cast<uint8_t>(got - GroundFileBytesOld);

    const bool vga = GroundVariant == 16;
    const std::string imageFile =
        vga ? std::string("vgagr") + digit + ".dat" : std::string("ground") + digit + ".dat";

    const long terrainSize = DecodeImageSection(imageFile, vga ? 1 : 2, terrainImages, work);
    if (terrainSize < 0) return false;
    for (int i = 0; i < TerrainDescriptorCount; ++i) {
        const int w = TerrainWidth(i), h = TerrainHeight(i);
        if (!DescriptorInRange(w, h)) break;
        ConvertPicture(work, terrainSize, terrainImages, TerrainImageOffset(i), w / 8, h);
    }

    const long objectSize = DecodeImageSection(imageFile, vga ? 2 : 1, objectImages, work);
    if (objectSize < 0) return false;
    for (int i = 0; i < ObjectDescriptorCount; ++i) {
        const int w = ObjectWidth(i), h = ObjectHeight(i);
        if (!DescriptorInRange(w, h)) break;
        const long frameBytes = static_cast<long>(ObjectFramePlanes) * h * (w / 8);
        for (int f = 0; f < ObjectFrameCount(i); ++f)
            ConvertPicture(work, objectSize, objectImages, ObjectFramesOffset(i) + f * frameBytes,
                           w / 8, h);
    }
    return true;
}
