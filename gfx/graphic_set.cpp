#include "gfx/graphic_set.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "codec/codec.h"
#include "platform/files.h"
#include "platform/video.h"
#include "platform/whole_file.h"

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
int ObjectTriggerEffect(int n) {
    return ObjectByte(n, 20);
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

// Decodes section n (from 1) of an image file held in memory into work, with
// store as the stream buffer, finding it as ReadSection finds a section in a
// file. Gives the decoded size, or -1 (CodecError 0 when the file has no
// section n, else set through FailureHook).
long DecodeImageSection(const uint8_t *file, size_t length, std::string_view name, uint16_t n,
                        uint8_t *store, uint8_t *work) {
    CodecStateRecord &s = CodecState;
    s.CodecError = CodecOk;
    s.Source = std::string(name.substr(0, 255));
    s.Target = "*Memory*";
    size_t consumed = 0;
    for (uint32_t k = 1;; ++k) {
        for (uint8_t &b : s.Header.Bytes)
            b = 0;
        const size_t got = std::min<size_t>(SectionHeaderBytes, length - consumed);
        if (got > 0) std::memcpy(s.Header.Bytes, file + consumed, got);
        consumed += got;
        if (got < SectionHeaderBytes) return -1; // the file ends before section n
        s.DataSizeLimit = DataSizeOf(s.Header);
        const uint16_t sectionSize = SectionSizeOf(s.Header);
        if (sectionSize < SectionHeaderBytes) {
            CodecFail(CodecPointersCrossing);
            return -1;
        }
        const size_t streamBytes = sectionSize - SectionHeaderBytes;
        if (k == n) {
            if (streamBytes == 0 || streamBytes > ImageStoreBytes ||
                streamBytes > length - consumed) {
                CodecFail(CodecPointersCrossing);
                return -1;
            }
            std::memcpy(store, file + consumed, streamBytes);
            s.Stream = store;
            s.StreamCapacity = ImageStoreBytes;
            s.Data = work;
            s.DataCapacity = ImageStoreBytes;
            DecodeData();
            return s.CodecError == CodecOk ? DataSizeOf(s.Header) : -1;
        }
        consumed += std::min(streamBytes, length - consumed);
        if (consumed + 9 >= length) return -1;
    }
}

} // namespace

bool LoadGraphicSet(int n, uint8_t *terrainImages, uint8_t *objectImages, uint8_t *workBuffer) {
    CodecState.CodecError = CodecOk;
    const char digit = static_cast<char>('0' + (n < 0 ? -(n % 10) : n % 10));
    // Both files whole, each within its largest sensible size; anything else
    // leaves the loaded set as it was.
    std::vector<uint8_t> ground;
    if (ReadWholeFile(std::string("ground") + digit + "o.dat", GroundFileMaxBytes, ground) !=
        FileReadStatus::Done)
        return false;
    const bool vga = ground.size() == GroundFileBytesVga;
    const std::string imageFile =
        vga ? std::string("vgagr") + digit + ".dat" : std::string("ground") + digit + ".dat";
    std::vector<uint8_t> image;
    if (ReadWholeFile(imageFile, GraphicFileMaxBytes, image) != FileReadStatus::Done) return false;
    return LoadGraphicSetBytes(ground.data(), ground.size(), image.data(), image.size(), imageFile,
                               terrainImages, objectImages, workBuffer);
}

bool LoadGraphicSetBytes(const uint8_t *groundFile, size_t groundSize, const uint8_t *image,
                         size_t imageSize, std::string_view imageName, uint8_t *terrainImages,
                         uint8_t *objectImages, uint8_t *workBuffer) {
    uint8_t *work = workBuffer != nullptr ? workBuffer : DataFileBuffer;
    if (work == nullptr || terrainImages == nullptr || objectImages == nullptr) return false;
    const DataFileBufferHold hold("the graphic set loader", work == DataFileBuffer);
    // Only the two known sizes describe a set.
    if (groundFile == nullptr ||
        (groundSize != GroundFileBytesOld && groundSize != GroundFileBytesVga))
        return false;
    if (image == nullptr) imageSize = 0;
    std::memset(GroundData, 0, GroundDataBytes);
    std::memcpy(GroundData, groundFile, groundSize);
    GroundVariant = static_cast<uint8_t>(groundSize - GroundFileBytesOld);
    const bool vga = GroundVariant == 16;

    const long terrainSize =
        DecodeImageSection(image, imageSize, imageName, vga ? 1 : 2, terrainImages, work);
    if (terrainSize < 0) return false;
    for (int i = 0; i < TerrainDescriptorCount; ++i) {
        const int w = TerrainWidth(i), h = TerrainHeight(i);
        if (!DescriptorInRange(w, h)) break;
        ConvertPicture(work, terrainSize, terrainImages, TerrainImageOffset(i), w / 8, h);
    }

    const long objectSize =
        DecodeImageSection(image, imageSize, imageName, vga ? 2 : 1, objectImages, work);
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
