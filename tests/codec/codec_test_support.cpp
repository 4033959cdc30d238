/*
 * Test support for the codec: a failure hook that counts calls and keeps the last code, fixture
 * steps that swap it and a null progress hook in around each test, and builders for sections and
 * data. ReadOrderStream collects bits in the order the decoder reads them, Section packs them
 * backwards from the end of the stream, and MakeSection puts the 10-byte header in front. The data
 * generators draw from mt19937 seeded by the caller.
 */
#include "tests/codec/codec_test_support.h"

#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "level/level_image.h"

#include <algorithm>
#include <random>

namespace {
// Reset by each SetUp, so counts are per test.
int FailureCount = 0;
uint8_t FailureCode = 0;
// The hooks in place before SetUp, restored by TearDown.
CodecHook SavedFailure = nullptr;
CodecHook SavedProgress = nullptr;

void RecordFailure() {
    ++FailureCount;
    FailureCode = CodecState.CodecError;
}
} // namespace

int Failures() {
    return FailureCount;
}
uint8_t LastFailureCode() {
    return FailureCode;
}

// Hooks are saved before being replaced; ProgressHook starts null, and tests that want progress
// set their own.
void CodecTest::SetUp() {
    FailureCount = 0;
    FailureCode = 0;
    SavedFailure = FailureHook;
    SavedProgress = ProgressHook;
    FailureHook = RecordFailure;
    ProgressHook = nullptr;
    CodecState.CodecError = 0;
    CodecState.ScanMatcher = false;
}

void CodecTest::TearDown() {
    FailureHook = SavedFailure;
    ProgressHook = SavedProgress;
    CodecState.ScanMatcher = false;
}

// Header: last-byte bit count, XOR of the stream bytes, two zeros, data size high byte first, two
// zeros, then section size (stream plus 10) high byte first. For abc, 0x86 ^ 0x46 ^ 0xC6 ^ 0x08 is
// 0x0E and the size is 14.
std::vector<uint8_t> MakeSection(uint8_t lastByteBits, uint16_t dataSize,
                                 const std::vector<uint8_t> &stream) {
    uint8_t checksum = 0;
    for (uint8_t b : stream)
        checksum ^= b;
    const uint32_t sectionSize = static_cast<uint32_t>(stream.size()) + 10;
    // Sized once: growing a 10-byte vector by insert trips GCC 12's bounds
    // check at -O3.
    std::vector<uint8_t> s(sectionSize);
    const uint8_t header[10] = {lastByteBits,
                                checksum,
                                0,
                                0,
                                static_cast<uint8_t>(dataSize >> 8),
                                static_cast<uint8_t>(dataSize),
                                0,
                                0,
                                static_cast<uint8_t>(sectionSize >> 8),
                                static_cast<uint8_t>(sectionSize)};
    std::copy(header, header + 10, s.begin());
    std::copy(stream.begin(), stream.end(), s.begin() + 10);
    return s;
}

// Bits go in from the highest of the n down, the order the decoder reads them.
void ReadOrderStream::Field(int n, uint32_t v) {
    for (int i = n - 1; i >= 0; --i)
        Bits.push_back(static_cast<uint8_t>((v >> i) & 1));
}

// 1 to 8 bytes: code 00 and the count less one in 3 bits; more: code 111 and the count less 9 in 8
// bits, so up to 264. Each byte then takes 8 bits.
void ReadOrderStream::Literals(const std::vector<uint8_t> &bytes) {
    if (bytes.size() <= 8) {
        Field(2, 0);
        Field(3, static_cast<uint32_t>(bytes.size() - 1));
    } else {
        Field(3, 7);
        Field(8, static_cast<uint32_t>(bytes.size() - 9));
    }
    for (uint8_t b : bytes)
        Field(8, b);
}

// Codes 01, 100 and 101 give operations 2, 4 and 5 with 8, 9 and 10 offset bits and no length; any
// other number is written as code 110 with an 8-bit l and a 12-bit offset.
void ReadOrderStream::Copy(uint8_t operNr, uint16_t l, uint16_t off) {
    switch (operNr) {
    case 2:
        Field(2, 1);
        Field(8, off);
        break;
    case 4:
        Field(3, 4);
        Field(9, off);
        break;
    case 5:
        Field(3, 5);
        Field(10, off);
        break;
    default:
        Field(3, 6);
        Field(8, l);
        Field(12, off);
        break;
    }
}

// The first total % 8 bits fill the last byte from bit 0 up, and each later 8 fill the byte before
// it; abc's 29 bits give k 5 and 4 bytes, with bit 5 going to bit 0 of byte 2. With k 0, the last
// byte stays a 0 filler.
std::vector<uint8_t> ReadOrderStream::Section(uint16_t dataSize) const {
    const size_t total = Bits.size();
    const size_t k = total % 8;
    const size_t bytes = total / 8 + 1;
    std::vector<uint8_t> stream(bytes, 0);
    for (size_t j = 0; j < total; ++j) {
        if (!Bits[j]) continue;
        if (j < k) {
            stream[bytes - 1] |= static_cast<uint8_t>(1 << j);
        } else {
            const size_t r = j - k;
            stream[bytes - 2 - r / 8] |= static_cast<uint8_t>(1 << (r % 8));
        }
    }
    return MakeSection(static_cast<uint8_t>(k), dataSize, stream);
}

std::vector<uint8_t> RandomBytes(size_t n, unsigned seed, int alphabet) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> out(n);
    for (uint8_t &b : out)
        b = static_cast<uint8_t>(rng() % static_cast<unsigned>(alphabet));
    return out;
}

// Rows are 16 to 63 wide; each repeats the last with up to three spans of 1 to 12 bytes
// recoloured, to 0 in about a third of them and otherwise below 16, and one row in five gets a
// random byte.
std::vector<uint8_t> PictureLike(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> out;
    out.reserve(n);
    const size_t width = 16 + rng() % 48;
    std::vector<uint8_t> row(width, 0);
    while (out.size() < n) {
        // Each row is the previous one with a few spans changed.
        const int changes = static_cast<int>(rng() % 4);
        for (int c = 0; c < changes; ++c) {
            const size_t a = rng() % width;
            const size_t len = 1 + rng() % 12;
            const uint8_t colour = static_cast<uint8_t>(rng() % 3 == 0 ? 0 : rng() % 16);
            for (size_t i = a; i < a + len && i < width; ++i)
                row[i] = colour;
        }
        if (rng() % 5 == 0) row[rng() % width] = static_cast<uint8_t>(rng());
        for (size_t i = 0; i < width && out.size() < n; ++i)
            out.push_back(row[i]);
    }
    return out;
}

// NewLevel builds an image for a random set 0 to 4, after which the set, ViewX and LevelImage are
// put back; random counts of object, terrain and steel entries follow, steel at multiples of 4
// with sizes 4 to 64, then a 20-letter title padded with spaces.
std::vector<uint8_t> LevelLike(unsigned seed) {
    std::mt19937 rng(seed);
    LevelImageRecord level{};
    std::vector<uint8_t> out(LevelImageBytes, 0);
    const uint8_t savedSet = GraphicSetState.CurrentGraphicSet;
    const int16_t savedView = EditorState.ViewX;
    const LevelImageRecord saved = LevelImage;
    GraphicSetState.CurrentGraphicSet = static_cast<uint8_t>(rng() % 5);
    NewLevel();
    level = LevelImage;
    LevelImage = saved;
    GraphicSetState.CurrentGraphicSet = savedSet;
    EditorState.ViewX = savedView;
    for (int i = 0; i < 16; ++i)
        level.Bytes[i] = static_cast<uint8_t>(i % 2 ? rng() % 100 : 0);
    const int objects = static_cast<int>(rng() % ObjectSlots);
    for (int i = 0; i < objects; ++i)
        WriteObjectEntry(level, i,
                         {static_cast<int16_t>(rng() % 1584), static_cast<int16_t>(rng() % 160),
                          static_cast<uint8_t>(rng() % 16), static_cast<uint8_t>(rng() % 8)});
    const int pieces = static_cast<int>(rng() % TerrainSlots);
    for (int i = 0; i < pieces; ++i)
        WriteTerrainEntry(level, i,
                          {static_cast<int16_t>(rng() % 1584), static_cast<int16_t>(rng() % 160),
                           static_cast<uint8_t>(rng() % 64), static_cast<uint8_t>(rng() % 8)});
    const int steel = static_cast<int>(rng() % SteelSlots);
    for (int i = 0; i < steel; ++i)
        WriteSteelEntry(level, i,
                        {static_cast<int16_t>(rng() % 1584 & ~3),
                         static_cast<int16_t>(rng() % 160 & ~3),
                         static_cast<uint8_t>(4 + (rng() % 16) * 4),
                         static_cast<uint8_t>(4 + (rng() % 16) * 4)});
    for (int i = 0; i < TitleLength; ++i)
        level.Bytes[OffsetTitle + i] = static_cast<uint8_t>(i < 20 ? 'A' + rng() % 26 : ' ');
    out.assign(level.Bytes, level.Bytes + LevelImageBytes);
    return out;
}

// A random pattern of 1 to 300 bytes is repeated, with about one position in 97 changing a pattern
// byte so later periods differ.
std::vector<uint8_t> Periodic(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    const size_t period = 1 + rng() % 300;
    std::vector<uint8_t> pattern = RandomBytes(period, seed + 1, 1 + static_cast<int>(rng() % 256));
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        out[i] = pattern[i % period];
        if (rng() % 97 == 0) pattern[rng() % period] = static_cast<uint8_t>(rng());
    }
    return out;
}
