// The extended set's picture: the run-length chunks of hand-made files, the
// whole file through the codec, and the loader's outcomes on disk.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "codec/codec.h"
#include "gfx/extended_picture.h"
#include "platform/video.h"
#include "platform/whole_file.h"
#include "support/e2e.h"

namespace {

// A palette whose entry v is (v, 2v, 3v), the EGA bytes, then the stream.
std::vector<uint8_t> Data(const std::vector<uint8_t> &stream) {
    std::vector<uint8_t> d;
    for (int v = 0; v < 8; ++v)
        d.insert(d.end(), {uint8_t(v), uint8_t(2 * v), uint8_t(3 * v)});
    d.resize(SpecialHeadBytes, 0xEE);
    d.insert(d.end(), stream.begin(), stream.end());
    return d;
}

// Byte i of chunk k's three planes, as the pixels show it.
uint8_t ChunkByte(const SpecialPictureRecord &p, int k, int i) {
    const int plane = i / SpecialPlaneBytes, at = i % SpecialPlaneBytes;
    const int row = k * SpecialChunkRows + at / (SpecialPictureWidth / 8);
    const int x = at % (SpecialPictureWidth / 8) * 8;
    uint8_t b = 0;
    for (int m = 0; m < 8; ++m)
        if (p.Pixels[row * SpecialPictureWidth + x + m] >> plane & 1) b |= uint8_t(0x80 >> m);
    return b;
}

// Every byte of chunk k, from the pixels.
std::vector<uint8_t> Chunk(const SpecialPictureRecord &p, int k) {
    std::vector<uint8_t> c(SpecialChunkBytes);
    for (int i = 0; i < SpecialChunkBytes; ++i)
        c[i] = ChunkByte(p, k, i);
    return c;
}

std::unique_ptr<SpecialPictureRecord> Decode(const std::vector<uint8_t> &data) {
    auto p = std::make_unique<SpecialPictureRecord>();
    EXPECT_TRUE(DecodeSpecialPictureData(data.data(), data.size(), *p));
    return p;
}

// Appends the code for n zero bytes.
void Zeros(std::vector<uint8_t> &s, int n) {
    for (; n >= 2; n -= std::min(n, 128))
        s.insert(s.end(), {uint8_t(257 - std::min(n, 128)), 0});
    if (n == 1) s.insert(s.end(), {0x00, 0});
}

TEST(SpecialPicture, PlanesGiveThePixelValuesMostSignificantBitLeft) {
    // Chunk 0: plane 0 byte 0 = 0x80, plane 1 byte 0 = 0xC0, plane 2 byte 119
    // (the end of row 0) = 0x01; chunk 1: plane 2's first byte 0xFF.
    std::vector<uint8_t> s = {0x00, 0x80};
    Zeros(s, SpecialPlaneBytes - 1);
    s.insert(s.end(), {0x00, 0xC0});
    Zeros(s, SpecialPlaneBytes - 1 + 119);
    s.insert(s.end(), {0x00, 0x01, SpecialChunkEnd});
    Zeros(s, 2 * SpecialPlaneBytes);
    s.insert(s.end(), {0x00, 0xFF, SpecialChunkEnd});
    const auto p = Decode(Data(s));
    const auto at = [&](int x, int y) { return p->Pixels[y * SpecialPictureWidth + x]; };
    EXPECT_EQ(at(0, 0), 3); // plane 0 and plane 1
    EXPECT_EQ(at(1, 0), 2); // plane 1 only
    EXPECT_EQ(at(2, 0), 0);
    EXPECT_EQ(at(959, 0), 4); // plane 2, the last bit of the row
    EXPECT_EQ(at(958, 0), 0);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(at(x, 40), 4) << x; // chunk 1 is rows 40..79
    EXPECT_EQ(at(8, 40), 0);
    EXPECT_EQ(at(0, 1), 0);
    // The palette, the EGA bytes left out.
    for (int v = 0; v < 8; ++v) {
        EXPECT_EQ(p->Palette[3 * v], v);
        EXPECT_EQ(p->Palette[3 * v + 2], 3 * v);
    }
}

// Runs and repeats at their bounds, chunks and streams that end early, and
// more bytes than a chunk holds.
TEST(SpecialPicture, RunsRepeatsAndEndsFillTheChunks) {
    std::vector<uint8_t> run128(128);
    for (int i = 0; i < 128; ++i)
        run128[i] = uint8_t(i + 1);
    std::vector<uint8_t> runOf128 = {0x7F};
    runOf128.insert(runOf128.end(), run128.begin(), run128.end());
    std::vector<uint8_t> full; // 14400 bytes of 0x11 by repeats, then 3 bytes too many
    for (int i = 0; i < SpecialChunkBytes / 128; ++i)
        full.insert(full.end(), {0x81, 0x11});
    full.insert(full.end(), {0xB1, 0x11}); // 14400 - 112 * 128 = 64
    full.insert(full.end(), {0x02, 0xA1, 0xA2, 0xA3, SpecialChunkEnd, 0x00, 0x5C, 0x80});

    struct Case {
        const char *Name;
        std::vector<uint8_t> Stream;
        std::vector<std::vector<uint8_t>> Chunks; // expected starts of chunks 0..3
    };
    const Case cases[] = {
        {"a run of 1", {0x00, 0xAB, 0x80}, {{0xAB, 0}}},
        {"a run of 128", runOf128, {run128}},
        {"a repeat of 2", {0xFF, 0x33, 0x80}, {{0x33, 0x33, 0}}},
        {"a repeat of 128", {0x81, 0x44, 0x00, 0x01, 0x80}, {[] {
             std::vector<uint8_t> v(128, 0x44);
             v.insert(v.end(), {0x01, 0});
             return v;
         }()}},
        {"a chunk ended early", {0x00, 0x21, 0x80, 0x00, 0x22, 0x80}, {{0x21, 0}, {0x22, 0}}},
        {"an empty chunk between two", {0x80, 0x00, 0x22}, {{0}, {0x22, 0}}},
        {"a stream without end marks", {0x01, 0x31, 0x32}, {{0x31, 0x32, 0}, {0}, {0}, {0}}},
        {"a run cut short by the end", {0x05, 0x41, 0x42}, {{0x41, 0x42, 0}, {0}}},
        {"a repeat without its byte", {0x00, 0x51, 0xF0}, {{0x51, 0}}},
        {"a full chunk and three more", full, {std::vector<uint8_t>(16, 0x11), {0x5C, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto p = Decode(Data(c.Stream));
        for (int k = 0; k < SpecialChunkCount; ++k) {
            const std::vector<uint8_t> chunk = Chunk(*p, k);
            std::vector<uint8_t> want =
                k < static_cast<int>(c.Chunks.size()) ? c.Chunks[k] : std::vector<uint8_t>{};
            // The rest of a chunk is empty.
            for (size_t i = 0; i < SpecialChunkBytes; ++i)
                if ((i < want.size() ? want[i] : 0) != chunk[i] &&
                    !(c.Name == std::string("a full chunk and three more") && k == 0)) {
                    ADD_FAILURE() << "chunk " << k << " byte " << i << ": " << int(chunk[i])
                                  << " for " << int(i < want.size() ? want[i] : 0);
                    break;
                }
        }
    }
    // The full chunk holds 0x11 to its last byte; the three extra bytes are gone.
    const auto p = Decode(Data(full));
    EXPECT_EQ(Chunk(*p, 0), std::vector<uint8_t>(SpecialChunkBytes, 0x11));
}

TEST(SpecialPicture, TooShortForAPaletteIsRefused) {
    SpecialPictureRecord p;
    const std::vector<uint8_t> d(SpecialHeadBytes - 1, 7);
    EXPECT_FALSE(DecodeSpecialPictureData(d.data(), d.size(), p));
    EXPECT_FALSE(DecodeSpecialPictureData(nullptr, 0, p));
    // Only the head: a picture with nothing in it.
    const std::vector<uint8_t> head(SpecialHeadBytes, 7);
    ASSERT_TRUE(DecodeSpecialPictureData(head.data(), head.size(), p));
    for (uint8_t v : p.Pixels)
        ASSERT_EQ(v, 0);
}

// A picture of random pixels with long runs comes back through our own
// run-length coder and the section codec unchanged.
TEST(SpecialPicture, EncodedPictureDecodesToItself) {
    auto picture = std::make_unique<SpecialPictureRecord>();
    std::mt19937 random(24);
    for (int i = 0; i < SpecialPaletteBytes; ++i)
        picture->Palette[i] = uint8_t(i * 2 % 64);
    for (int i = 0; i < SpecialPictureBytes;) {
        const int value = random() % 8, length = 1 + random() % (random() % 4 == 0 ? 400 : 6);
        for (int k = 0; k < length && i < SpecialPictureBytes; ++k)
            picture->Pixels[i++] = uint8_t(value);
    }
    const std::vector<uint8_t> data = EncodeSpecialPictureData(*picture);
    auto back = std::make_unique<SpecialPictureRecord>();
    ASSERT_TRUE(DecodeSpecialPictureData(data.data(), data.size(), *back));
    EXPECT_EQ(std::memcmp(back.get(), picture.get(), sizeof *back), 0);

    std::vector<uint8_t> section;
    const CodecHook hook = FailureHook;
    FailureHook = [] {};
    ASSERT_TRUE(EncodeAndProve(data.data(), uint16_t(data.size()), section));
    FailureHook = hook;
    ASSERT_TRUE(DecodeSpecialPictureFile(section.data(), section.size(), *back));
    EXPECT_EQ(std::memcmp(back.get(), picture.get(), sizeof *back), 0);
}

// Damaged files are refused without the codec's failure hook and leave the
// codec's error as it was.
TEST(SpecialPicture, DamagedFilesAreRefusedQuietly) {
    auto picture = std::make_unique<SpecialPictureRecord>();
    for (int i = 0; i < SpecialPictureBytes; ++i)
        picture->Pixels[i] = uint8_t(i / 97 % 8);
    const std::vector<uint8_t> data = EncodeSpecialPictureData(*picture);
    std::vector<uint8_t> good;
    static int failures;
    failures = 0;
    const CodecHook hook = FailureHook;
    FailureHook = [] { ++failures; };
    ASSERT_TRUE(EncodeAndProve(data.data(), uint16_t(data.size()), good));
    const struct {
        const char *Name;
        std::vector<uint8_t> File;
    } cases[] = {
        {"empty", {}},
        {"a header only", {good.begin(), good.begin() + 10}},
        {"cut in half", {good.begin(), good.begin() + good.size() / 2}},
        {"one byte short", {good.begin(), good.end() - 1}},
        {"data size too small",
         [&] {
             auto f = good;
             f[4] = 0, f[5] = 20;
             return f;
         }()},
        {"data size below a palette",
         [&] {
             // A section of its own whose data is 30 bytes.
             std::vector<uint8_t> s;
             EncodeAndProve(data.data(), 30, s);
             return s;
         }()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        CodecState.CodecError = CodecOk;
        SpecialPictureRecord &p = *picture;
        EXPECT_FALSE(DecodeSpecialPictureFile(c.File.data(), c.File.size(), p));
        EXPECT_EQ(CodecState.CodecError, CodecOk);
    }
    EXPECT_EQ(failures, 0);
    FailureHook = hook;
    // Trailing bytes after the one section are not looked at.
    std::vector<uint8_t> longer = good;
    longer.resize(good.size() + 300, 0xEE);
    EXPECT_TRUE(DecodeSpecialPictureFile(longer.data(), longer.size(), *picture));
}

// The loader in a directory: file names, outcomes, the palette and the load
// on a change of byte 29.
TEST(SpecialPicture, LoaderFollowsByte29) {
    TempDir dir;
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    auto picture = std::make_unique<SpecialPictureRecord>();
    for (int i = 0; i < SpecialPaletteBytes; ++i)
        picture->Palette[i] = uint8_t(40 + i);
    for (int i = 0; i < SpecialPictureBytes; ++i)
        picture->Pixels[i] = uint8_t(i % 960 < 480 ? 5 : 0);
    const std::vector<uint8_t> data = EncodeSpecialPictureData(*picture);
    std::vector<uint8_t> section;
    ASSERT_TRUE(EncodeAndProve(data.data(), uint16_t(data.size()), section));
    WriteFileBytes("VGASPEC3.DAT", section); // the game's files come in capitals
    WriteFileBytes("vgaspec4.dat", {section.begin(), section.begin() + 40});

    EXPECT_EQ(SpecialPictureFileName(3), "vgaspec3.dat");
    EXPECT_EQ(LoadSpecialPicture(0), SpecialPictureStatus::None);
    EXPECT_EQ(LoadSpecialPicture(4), SpecialPictureStatus::Loaded);
    EXPECT_EQ(SpecialPictureState.Picture.Pixels[0], 5);
    EXPECT_EQ(SpecialPictureState.Picture.Pixels[480], 0);
    EXPECT_EQ(Palette[SpecialColourBase + 7][2], 40 + 23);
    EXPECT_EQ(LoadSpecialPicture(5), SpecialPictureStatus::Corrupt);
    EXPECT_EQ(LoadSpecialPicture(6), SpecialPictureStatus::Missing);
    ASSERT_EQ(mkdir("vgaspec6.dat", 0755), 0);
    EXPECT_EQ(LoadSpecialPicture(7), SpecialPictureStatus::Unreadable);

    // SpecialPictureFor loads on a change of byte 29 only.
    EXPECT_EQ(SpecialPictureFor(0), nullptr);
    EXPECT_EQ(SpecialPictureFor(4), SpecialPictureState.Picture.Pixels);
    std::remove("VGASPEC3.DAT");
    EXPECT_NE(SpecialPictureFor(4), nullptr); // still the one loaded
    EXPECT_EQ(SpecialPictureFor(0), nullptr);
    EXPECT_EQ(SpecialPictureFor(4), nullptr); // read again: now missing
    EXPECT_EQ(SpecialPictureState.Status, SpecialPictureStatus::Missing);
    ASSERT_EQ(chdir(previous), 0);
}

} // namespace
