// Round trips over many inputs, and the indexed match search against the
// straightforward one.
#include "codec/codec.h"

#include "tests/codec/codec_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Bytes = std::vector<uint8_t>;

class RoundTrip : public CodecTest {};

// Encodes and decodes; false only for the one refusal the format allows.
void ExpectRoundTrip(const Bytes &data, bool mustProve, const std::string &what) {
    // A refusal passes only for inputs not marked mustProve; a proved section must also leave the
    // accumulator at 0 and the unused header bytes 2, 3, 6 and 7 at 0.
    Bytes section;
    const bool ok = EncodeAndProve(data.data(), static_cast<uint16_t>(data.size()), section);
    if (!ok) {
        EXPECT_FALSE(mustProve) << what;
        EXPECT_EQ(CodecState.CodecError, CodecPointersCrossing) << what;
        return;
    }
    Bytes back;
    ASSERT_TRUE(DecodeSectionBytes(section.data(), section.size(), back)) << what;
    EXPECT_EQ(back, data) << what;
    EXPECT_EQ(CodecState.Accumulator, 0) << what;
    EXPECT_EQ(section[2], 0);
    EXPECT_EQ(section[3], 0);
    EXPECT_EQ(section[6], 0);
    EXPECT_EQ(section[7], 0);
}

TEST_F(RoundTrip, ManyInputsDecodeToWhatWasEncoded) {
    for (unsigned seed = 0; seed < 150; ++seed) {
        // n covers 1 to 3000; seed 1 gives 1 + 7919 % 3000 = 1920.
        const size_t n = 1 + (seed * 7919) % 3000;
        // Only level images must prove; the other generators may start with data that does not
        // compress.
        ExpectRoundTrip(LevelLike(seed), true, "level " + std::to_string(seed));
        ExpectRoundTrip(PictureLike(n, seed), false, "picture " + std::to_string(seed));
        ExpectRoundTrip(Periodic(n, seed), false, "periodic " + std::to_string(seed));
        ExpectRoundTrip(RandomBytes(n, seed, 1 + static_cast<int>(seed % 5)), false,
                        "alphabet " + std::to_string(seed));
        ExpectRoundTrip(RandomBytes(1 + seed % 40, seed, 256), false,
                        "short " + std::to_string(seed));
    }
}

// 65535 is the largest data size the 16-bit header field holds.
TEST_F(RoundTrip, LargestSectionsRoundTrip) {
    ExpectRoundTrip(PictureLike(65535, 77), true, "65535 picture");
    ExpectRoundTrip(Bytes(65535, 0), true, "65535 zeros");
}

TEST_F(RoundTrip, OversizedStreamIsRefusedNotTruncated) {
    // 65535 bytes that do not compress cannot fit a 16-bit section size.
    const Bytes data = RandomBytes(65535, 3);
    Bytes section;
    EXPECT_FALSE(EncodeAndProve(data.data(), 65535, section));
    EXPECT_EQ(CodecState.CodecError, CodecPutDByteOutOfBounds);
    EXPECT_TRUE(section.empty());
}

class Matcher : public CodecTest {};

// Every position of the data: the indexed search equals the scan.
void ExpectSameMatches(Bytes data, const std::string &what) {
    // data is a by-value copy, so CodecState.Data stays valid for the loop; BuildMatchIndex must
    // run on it before FindMatch.
    CodecState.Data = data.data();
    CodecState.DataCapacity = static_cast<uint32_t>(data.size());
    CodecState.DataSizeLimit = static_cast<uint16_t>(data.size());
    BuildMatchIndex();
    for (size_t p = 0; p < data.size(); ++p) {
        uint16_t l1 = 0, o1 = 0, l2 = 0, o2 = 0;
        FindMatch(static_cast<uint16_t>(p), l1, o1);
        FindMatchScan(static_cast<uint16_t>(p), l2, o2);
        // Both length and offset must agree, so the two searches must break ties the same way.
        ASSERT_EQ(l1, l2) << what << " at " << p;
        ASSERT_EQ(o1, o2) << what << " at " << p;
    }
}

TEST_F(Matcher, IndexedSearchMakesTheScansChoiceEverywhere) {
    for (unsigned seed = 0; seed < 8; ++seed) {
        const size_t n = 1500 + seed * 300;
        ExpectSameMatches(PictureLike(n, seed), "picture " + std::to_string(seed));
        ExpectSameMatches(Periodic(n, seed), "periodic " + std::to_string(seed));
        ExpectSameMatches(RandomBytes(n, seed, 2 + static_cast<int>(seed % 3)),
                          "alphabet " + std::to_string(seed));
        ExpectSameMatches(RandomBytes(n / 2, seed), "random " + std::to_string(seed));
        ExpectSameMatches(LevelLike(seed), "level " + std::to_string(seed));
    }
    // Runs around the offset window edges (256, 512, 1024, 4096).
    Bytes edges(9000, 0);
    for (size_t i = 0; i < edges.size(); ++i)
        edges[i] = static_cast<uint8_t>((i % 257 == 0 || i % 1025 == 3 || i % 4097 < 5) ? i : 0x11);
    ExpectSameMatches(edges, "window edges");
    // One value throughout: every earlier position is a match.
    ExpectSameMatches(Bytes(5000, 0x42), "one byte");
}

TEST_F(Matcher, LargeSectionsEncodeIdenticallyWithEitherSearch) {
    for (const Bytes &data : {PictureLike(60000, 21), Periodic(30000, 22)}) {
        Bytes indexed;
        ASSERT_TRUE(EncodeAndProve(data.data(), static_cast<uint16_t>(data.size()), indexed));
        // ScanMatcher switches the encoder to the scan; it is cleared right after, and TearDown
        // clears it too.
        CodecState.ScanMatcher = true;
        Bytes scanned;
        ASSERT_TRUE(EncodeAndProve(data.data(), static_cast<uint16_t>(data.size()), scanned));
        CodecState.ScanMatcher = false;
        EXPECT_EQ(indexed, scanned);
    }
}

} // namespace
