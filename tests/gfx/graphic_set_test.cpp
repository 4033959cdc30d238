/*
 * Loads graphic sets from files on disk and checks the result. SetFiles lays out a ground
 * descriptor file and two sections of four-plane pictures, encodes each section with the codec,
 * and writes them under names and in an order that depend on the layout. The fixture makes a
 * temporary directory the current path for each test and restores the old path afterwards. It also
 * routes the failure hook to a counter. The stores start filled with 0xEE, which shows the bytes
 * the loader left alone, and pictures are checked through previews or the packed stores directly.
 */
#include <unistd.h>

#include <filesystem>

#include "codec/codec.h"
#include "gfx_fixture.h"
#include "platform/video.h"
#include "support/e2e.h"

namespace {

int FailureCalls = 0;
void RecordFailure() {
    ++FailureCalls;
}

// Four colour planes (and a fifth, unused one for object frames).
std::vector<uint8_t> Planar(int w, int h, const PixelFunction &pixel, int planes) {
    // Planes follow one another; each plane row is w / 8 bytes with bit 7 leftmost, and plane q
    // holds bit q of every colour. Plane 4 stays zero, so a colour-1 pixel at x 0 gives 0x80 in
    // plane 0 only.
    std::vector<uint8_t> out;
    for (int q = 0; q < planes; ++q)
        for (int y = 0; y < h; ++y)
            for (int b = 0; b < w / 8; ++b) {
                uint8_t v = 0;
                for (int m = 0; m < 8; ++m)
                    if (q < 4 && (pixel(b * 8 + m, y) >> q) & 1)
                        v |= static_cast<uint8_t>(0x80 >> m);
                out.push_back(v);
            }
    return out;
}

void PutAt(std::vector<uint8_t> &data, size_t offset, const std::vector<uint8_t> &bytes) {
    // Grows the section with zeros, so a picture can lie past its first 64 bytes.
    if (data.size() < offset + bytes.size()) data.resize(offset + bytes.size(), 0);
    std::copy(bytes.begin(), bytes.end(), data.begin() + static_cast<long>(offset));
}

// A set on disk, built from descriptors and decoded section contents.
struct SetFiles {
    bool Vga = true;
    std::vector<uint8_t> Ground;
    std::vector<uint8_t> TerrainData = std::vector<uint8_t>(64, 0);
    std::vector<uint8_t> ObjectData = std::vector<uint8_t>(64, 0);

    // The ground file's size alone marks the layout: 1056 bytes for the VGA set, 1040 otherwise.
    explicit SetFiles(bool vga) : Vga(vga), Ground(vga ? 1056 : 1040, 0) {}
    int Variant() const { return Vga ? 16 : 0; }
    // Pieces take 8 bytes each from byte 432, moved 16 bytes in the 1056-byte layout: piece 1 of a
    // VGA set starts at 456.
    uint8_t *TerrainDescriptor(int n) { return &Ground[432 + Variant() + 8 * n]; }
    // Objects lie 27 bytes apart in the 1040-byte layout and 28 in the 1056-byte one, because 27 +
    // 16 / 16 is 28.
    uint8_t *ObjectDescriptor(int n) { return &Ground[(27 + Variant() / 16) * n]; }

    void Piece(int n, int w, int h, int offset, const PixelFunction &pixel) {
        uint8_t *d = TerrainDescriptor(n);
        d[0] = static_cast<uint8_t>(w);
        d[1] = static_cast<uint8_t>(h);
        PutLittleWord(d + 2, offset);
        PutAt(TerrainData, offset, Planar(w, h, pixel, 4));
    }
    // Frame f is drawn by pixel(x, y + f * h).
    void Object(int n, int w, int h, int offset, int frames, const PixelFunction &pixel) {
        uint8_t *d = ObjectDescriptor(n);
        d[3] = static_cast<uint8_t>(frames);
        d[4] = static_cast<uint8_t>(w);
        d[5] = static_cast<uint8_t>(h);
        PutLittleWord(d + 21, offset);
        // Each frame takes 5 * h * (w / 8) bytes, four colour planes and the empty fifth one.
        for (int f = 0; f < frames; ++f)
            PutAt(ObjectData, offset + f * 5 * h * (w / 8),
                  Planar(
                      w, h, [&](int x, int y) { return pixel(x, y + f * h); }, 5));
    }

    void Write(const std::string &dir, int digit) const {
        std::vector<uint8_t> terrain, objects;
        // ASSERT_TRUE returns from Write on a failed encoding, so no file is written.
        ASSERT_TRUE(
            EncodeAndProve(TerrainData.data(), static_cast<uint16_t>(TerrainData.size()), terrain));
        ASSERT_TRUE(
            EncodeAndProve(ObjectData.data(), static_cast<uint16_t>(ObjectData.size()), objects));
        // The VGA image file holds the terrain section first and the object section second; the
        // other layout reverses them.
        std::vector<uint8_t> image = Vga ? terrain : objects;
        const std::vector<uint8_t> &second = Vga ? objects : terrain;
        image.insert(image.end(), second.begin(), second.end());
        const std::string d = std::to_string(digit);
        // Both layouts keep their descriptors in groundNo.dat; only the image file's name differs.
        WriteFileBytes(dir + "/ground" + d + "o.dat", Ground);
        WriteFileBytes(dir + (Vga ? "/vgagr" : "/ground") + d + ".dat", image);
    }
};

class GraphicSetTest : public ::testing::Test {
  protected:
    TempDir Dir;
    std::filesystem::path Previous = std::filesystem::current_path();
    // 0xEE is never written by these sets' conversions, so it marks bytes the loader skipped.
    std::vector<uint8_t> Terrain = std::vector<uint8_t>(ImageStoreBytes, 0xEE);
    std::vector<uint8_t> Objects = std::vector<uint8_t>(ImageStoreBytes, 0xEE);
    std::vector<uint8_t> Work = std::vector<uint8_t>(ImageStoreBytes, 0);

    void SetUp() override {
        // LoadGraphicSet gets only a set number, so the files must be found in the current
        // directory.
        std::filesystem::current_path(Dir.Path());
        // Failures are counted here rather than going through whatever the hook does elsewhere.
        FailureHook = RecordFailure;
        ProgressHook = nullptr;
        FailureCalls = 0;
    }
    void TearDown() override { std::filesystem::current_path(Previous); }

    bool Load(int n) { return LoadGraphicSet(n, Terrain.data(), Objects.data(), Work.data()); }

    // One byte per pixel, pre-filled with 0xCC, so skipped pixels would show.
    std::vector<uint8_t> PiecePreview(int n) {
        std::vector<uint8_t> out(static_cast<size_t>(TerrainWidth(n)) * TerrainHeight(n), 0xCC);
        ExtractPiecePreview(out.data(), Terrain.data(), n);
        return out;
    }
    std::vector<uint8_t> ObjectPreview(int n, int frame) {
        std::vector<uint8_t> out(static_cast<size_t>(ObjectWidth(n)) * ObjectHeight(n), 0xCC);
        ExtractObjectPreview(out.data(), Objects.data(), frame, n);
        return out;
    }
};

// One byte per pixel, row by row; frame f is read from row f * h onward, as SetFiles::Object draws
// it.
std::vector<uint8_t> Expected(int w, int h, const PixelFunction &pixel, int frame = 0) {
    std::vector<uint8_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.push_back(static_cast<uint8_t>(pixel(x, y + frame * h)));
    return out;
}

// Cycles through all 16 colours, so every plane bit is used.
const PixelFunction Rainbow = [](int x, int y) { return (x + 3 * y) % 16; };

TEST_F(GraphicSetTest, LoadsBothLayoutsFromTheirOwnFilesAndSections) {
    for (const bool vga : {true, false}) {
        SCOPED_TRACE(vga ? "1056-byte ground file" : "1040-byte ground file");
        SetFiles set(vga);
        set.Piece(0, 16, 3, 64, Rainbow);
        set.Piece(1, 8, 2, 200, Solid(9));
        set.Object(0, 8, 2, 64, 2, Rainbow);
        set.Object(1, 16, 1, 300, 1, Solid(5)); // its descriptor sits at 27 or 28
        set.Write(Dir.Path(), 4);
        ASSERT_TRUE(GraphicSetPresent(4));
        ASSERT_TRUE(Load(4));
        EXPECT_EQ(0, CodecState.CodecError);
        EXPECT_EQ(vga ? 16 : 0, GroundVariant);
        EXPECT_EQ(Expected(16, 3, Rainbow), PiecePreview(0));
        EXPECT_EQ(Expected(8, 2, Solid(9)), PiecePreview(1));
        EXPECT_EQ(Expected(8, 2, Rainbow, 1), ObjectPreview(0, 1));
        EXPECT_EQ(16, ObjectWidth(1));
        EXPECT_EQ(Expected(16, 1, Solid(5)), ObjectPreview(1, 0));
        // The next layout writes the other image file, so the stale one is removed first.
        std::filesystem::remove(Dir.File("vgagr4.dat"));
        std::filesystem::remove(Dir.File("ground4.dat"));
    }
}

TEST_F(GraphicSetTest, PresenceNeedsTheRightImageFileForTheGroundFileSize) {
    struct Case {
        const char *Name;
        int GroundSize; // 0: no ground file
        const char *ImageFile;
        int Number;
        bool Present;
    } cases[] = {
        {"vga set", 1056, "vgagr3.dat", 3, true},
        {"old set", 1040, "ground3.dat", 3, true},
        {"vga ground with old image", 1056, "ground3.dat", 3, false},
        {"old ground with vga image", 1040, "vgagr3.dat", 3, false},
        {"odd ground size", 1000, "vgagr3.dat", 3, false},
        {"no ground file", 0, "vgagr3.dat", 3, false},
        {"no image file", 1056, nullptr, 3, false},
        {"last digit names the files", 1056, "vgagr3.dat", 13, true},
    };
    // Each case starts with none of the three files present.
    for (const Case &k : cases) {
        SCOPED_TRACE(k.Name);
        for (const char *name : {"ground3o.dat", "vgagr3.dat", "ground3.dat"})
            std::filesystem::remove(Dir.File(name));
        if (k.GroundSize)
            WriteFileBytes(Dir.File("ground3o.dat"), std::vector<uint8_t>(k.GroundSize));
        if (k.ImageFile) WriteFileBytes(Dir.File(k.ImageFile), {1, 2, 3});
        EXPECT_EQ(k.Present, GraphicSetPresent(k.Number));
    }
}

// Only the set number's last digit names the files, so set 12 reads ground2o.dat and vgagr2.dat.
TEST_F(GraphicSetTest, SetTwelveLoadsTheFilesOfSetTwo) {
    SetFiles set(true);
    set.Piece(0, 8, 1, 64, Solid(11));
    set.Write(Dir.Path(), 2);
    ASSERT_TRUE(Load(12));
    EXPECT_EQ(Expected(8, 1, Solid(11)), PiecePreview(0));
}

TEST_F(GraphicSetTest, PlanesBecomePackedPixels) {
    SetFiles set(true);
    // Piece 0: plane 0 = 0x80, other planes 0. Piece 1: pixel x has colour x.
    set.Piece(0, 8, 1, 64, [](int x, int) { return x == 0 ? 1 : 0; });
    set.Piece(1, 16, 1, 100, [](int x, int) { return x; });
    // Colour 1 at x 0 sets bit 7 of plane 0's first byte.
    ASSERT_EQ(0x80, set.TerrainData[64]);
    set.Write(Dir.Path(), 0);
    ASSERT_TRUE(Load(0));
    // Left pixel in the high nibble: colour 1 at x 0 packs to 0x10, and an 8-pixel row takes 4
    // bytes.
    EXPECT_EQ((std::vector<uint8_t>{0x10, 0, 0, 0}),
              std::vector<uint8_t>(Terrain.begin() + 64, Terrain.begin() + 68));
    // Colours 0 to 15 across 16 pixels pack to 0x01, 0x23 and so on up to 0xEF.
    EXPECT_EQ((std::vector<uint8_t>{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}),
              std::vector<uint8_t>(Terrain.begin() + 100, Terrain.begin() + 108));
}

TEST_F(GraphicSetTest, EveryFrameIsConvertedAtItsFivePlaneStride) {
    SetFiles set(true);
    // Frame 0 (rows 0 and 1) gets colours 3 and 4, frame 1 gets 6 and 7, frame 2 gets 9 and 10,
    // and frame 3 gets 12 and 13, alternating by column.
    const PixelFunction byFrame = [](int x, int y) { return (y / 2 + 1) * 3 % 16 + (x & 1); };
    set.Object(0, 8, 2, 64, 3, byFrame);
    set.Object(1, 8, 2, 200, 4, byFrame);
    set.Write(Dir.Path(), 0);
    ASSERT_TRUE(Load(0));
    for (int f = 0; f < 3; ++f) {
        // An 8 x 2 frame packs to 8 bytes, yet frames start 10 bytes apart, so the two bytes after
        // each frame are not checked.
        const int at = 64 + f * 5 * 2 * 1; // FramesOffset + f * 5 * h * w / 8
        std::vector<uint8_t> packed(Objects.begin() + at, Objects.begin() + at + 8);
        std::vector<uint8_t> want;
        for (int k = 0; k < 8; ++k)
            want.push_back(static_cast<uint8_t>(byFrame(2 * (k % 4), k / 4 + 2 * f) << 4 |
                                                byFrame(2 * (k % 4) + 1, k / 4 + 2 * f)));
        EXPECT_EQ(want, packed) << "frame " << f;
    }
    // Frames past the last give the last.
    EXPECT_EQ(Expected(8, 2, byFrame, 3), ObjectPreview(1, 9));
    EXPECT_EQ(Expected(8, 2, byFrame, 3), ObjectPreview(1, 3));
    EXPECT_EQ(Expected(8, 2, byFrame, 2), ObjectPreview(1, 2));
}

TEST_F(GraphicSetTest, WidestPieceConvertsAndTallPieceEndsTheList) {
    SetFiles set(true);
    set.Piece(0, 248, 1, 64, Rainbow);
    set.Piece(1, 8, 200, 2000, Solid(9)); // height 200: the list ends here
    set.Piece(2, 8, 1, 8000, Solid(9));
    set.Write(Dir.Path(), 0);
    ASSERT_TRUE(Load(0));
    EXPECT_EQ(Expected(248, 1, Rainbow), PiecePreview(0));
    // Neither the 200-high piece nor piece 2 after it was converted.
    EXPECT_EQ(0xEE, Terrain[2000]);
    EXPECT_EQ(0xEE, Terrain[8000]);
    // Piece 2 still has a valid descriptor; only the conversion stops at the tall piece.
    EXPECT_TRUE(TerrainDescriptorValid(2));
}

TEST_F(GraphicSetTest, DescriptorsPointingOutsideTheSectionAreNotConverted) {
    SetFiles set(true);
    set.TerrainData.resize(4096, 0);
    // Four planes of 4 rows of 2 bytes from 4080 need bytes up to 4112.
    set.Piece(0, 16, 4, 4080, Solid(9));
    set.TerrainData.resize(4096); // piece 0 now runs past the section's end
    uint8_t *far = set.TerrainDescriptor(1);
    far[0] = 64, far[1] = 100;
    PutLittleWord(far + 2, 65500);       // past the section and the store
    set.Piece(2, 8, 2, 3000, Solid(10)); // still converted
    set.ObjectData.resize(4096, 0);
    set.Object(0, 8, 4, 4000, 3, Solid(3)); // frame 0 fits, frames 1 and 2 do not
    // Frames of 5 * 4 * 1 = 20 bytes from 4000: frame 0 ends at 4020, inside the 4030-byte
    // section, and frame 1 would end at 4040.
    set.ObjectData.resize(4030);
    uint8_t *wild = set.ObjectDescriptor(1);
    // Every field set to a large value: 255 frames of 248 x 199 pixels.
    wild[3] = 255, wild[4] = 248, wild[5] = 199;
    PutLittleWord(wild + 21, 0xFFFF);
    set.Write(Dir.Path(), 0);
    ASSERT_TRUE(Load(0));
    // Piece 0's bytes are left at 0xEE, not partly converted.
    EXPECT_EQ(0xEE, Terrain[4080]);
    EXPECT_EQ(0xEE, Terrain[65500]);
    EXPECT_EQ(Expected(8, 2, Solid(10)), PiecePreview(2));
    EXPECT_EQ(Expected(8, 4, Solid(3)), ObjectPreview(0, 0));
    // Frames 1 and 2 would start 20 and 40 bytes after frame 0.
    EXPECT_EQ(0xEE, Objects[4000 + 5 * 4]);
    EXPECT_EQ(0xEE, Objects[4000 + 2 * 5 * 4]);
    // Previews of pictures outside the store write nothing.
    std::vector<uint8_t> out(64 * 100, 0xCC);
    ExtractPiecePreview(out.data(), Terrain.data(), 1);
    ExtractObjectPreview(out.data(), Objects.data(), 300, 1);
    ExtractPiecePreview(out.data(), Terrain.data(), 64);
    ExtractObjectPreview(out.data(), Objects.data(), 0, 16);
    EXPECT_EQ(std::vector<uint8_t>(64 * 100, 0xCC), out);
}

TEST_F(GraphicSetTest, DamagedOrMissingFilesFailWithoutTouchingTheLoadedSet) {
    SetFiles set(true);
    set.Piece(0, 8, 1, 64, Solid(9));
    set.Write(Dir.Path(), 0);
    ASSERT_TRUE(Load(0));
    // A copy of the descriptors, to show that a refused load leaves them unchanged.
    const std::vector<uint8_t> ground(GroundData, GroundData + GroundDataBytes);

    // A ground file of another size is refused before anything is read.
    WriteFileBytes(Dir.File("ground5o.dat"), std::vector<uint8_t>(1000, 7));
    WriteFileBytes(Dir.File("vgagr5.dat"), {1, 2, 3});
    // Refused by size alone: the codec reports no error because nothing was decoded.
    EXPECT_FALSE(Load(5));
    EXPECT_EQ(0, CodecState.CodecError);
    EXPECT_EQ(ground, std::vector<uint8_t>(GroundData, GroundData + GroundDataBytes));

    // An image file without the object section.
    std::vector<uint8_t> image = ReadFileBytes(Dir.File("vgagr0.dat"));
    // Bytes 8 and 9, read big-endian, are taken as the length of the first section, so cutting
    // there keeps only the terrain section.
    const size_t first = static_cast<size_t>(image[8]) << 8 | image[9];
    WriteFileBytes(Dir.File("vgagr0.dat"),
                   std::vector<uint8_t>(image.begin(), image.begin() + first));
    EXPECT_FALSE(Load(0));
    EXPECT_EQ(0, CodecState.CodecError);

    // A damaged section (its stream makes more data than its header says)
    // goes through the failure hook once.
    image[4] = 0;
    image[5] = 1;
    WriteFileBytes(Dir.File("vgagr0.dat"), image);
    FailureCalls = 0;
    EXPECT_FALSE(Load(0));
    // The first failure goes through the hook once and leaves its code in CodecState.
    EXPECT_EQ(CodecPutDByteOutOfBounds, CodecState.CodecError);
    EXPECT_EQ(1, FailureCalls);
}

TEST_F(GraphicSetTest, PaletteComesFromTheLayoutsPaletteTables) {
    struct Case {
        int Variant;
        uint8_t Red1, Blue1;
        int SkillIconVariant;
    } cases[] = {{16, 40, 10, 1}, {16, 10, 40, 0}, {16, 20, 20, 0}, {0, 40, 10, 0}};
    for (const Case &k : cases) {
        std::memset(GroundData, 0, GroundDataBytes);
        GroundVariant = static_cast<uint8_t>(k.Variant);
        for (int e = 0; e < 8; ++e)
            for (int c = 0; c < 3; ++c) {
                GroundData[968 + k.Variant + 3 * e + c] = static_cast<uint8_t>(30 + e + c);
                GroundData[992 + k.Variant + 3 * e + c] = static_cast<uint8_t>(e + c);
            }
        GroundData[992 + k.Variant + 3] = k.Red1;
        GroundData[992 + k.Variant + 5] = k.Blue1;
        ApplySetPalette();
        // SkillIconVariant is 1 only in the 1056-byte layout with entry 1's red byte above its
        // blue one: 40 over 10 gives 1, while 10 under 40, a tie at 20 or the 1040-byte layout all
        // give 0.
        EXPECT_EQ(k.SkillIconVariant, GraphicSetState.SkillIconVariant) << k.Variant;
        EXPECT_EQ(k.Red1, Palette[1][0]);
        EXPECT_EQ(k.Blue1, Palette[1][2]);
        EXPECT_EQ(2, Palette[2][0]);
        EXPECT_EQ(9, Palette[7][2]);
        EXPECT_EQ(30, Palette[8][0]);
        EXPECT_EQ(39, Palette[15][2]);
    }
}

} // namespace
