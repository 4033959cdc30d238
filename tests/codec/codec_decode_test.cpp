// The decoder: operations read from hand-built streams, and corrupt input
// refused with a failure code instead of being followed.
#include "codec/codec.h"

#include "tests/codec/codec_test_support.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace {

using Bytes = std::vector<uint8_t>;

// Counting fixture: CodecTest sends failures to a hook that counts them, and Failures() reads the
// count back.
class Decoder : public CodecTest {};

// Three short literals take 2 + 3 + 24 = 29 bits, so the header's first byte is 5 leftover bits
// and the stream needs 4 bytes.
TEST_F(Decoder, BuilderReproducesTheWorkedExample) {
    ReadOrderStream s;
    s.Literals({'c', 'b', 'a'});
    EXPECT_EQ(s.Section(3), (Bytes{0x05, 0x0E, 0, 0, 0, 3, 0, 0, 0, 0x0E, 0x86, 0x46, 0xC6, 0x08}));
}

// The copy field stores the length less one and the long literal stores its count less 9, so 255
// in either 8-bit field means 256 copied or 264 literal bytes.
TEST_F(Decoder, LongestCopyAndLongestLiteralRun) {
    // A 256-byte copy with off 0 repeats the one literal byte after it.
    ReadOrderStream copy;
    copy.Literals({'x'});
    copy.Copy(6, 255, 0);
    Bytes data;
    Bytes section = copy.Section(257);
    ASSERT_TRUE(DecodeSectionBytes(section.data(), section.size(), data));
    EXPECT_EQ(data, Bytes(257, 'x'));

    // 264 literal bytes: the first taken is the last of the data.
    Bytes literals(264);
    std::iota(literals.begin(), literals.end(), uint8_t{7});
    ReadOrderStream run;
    run.Literals(literals);
    section = run.Section(264);
    ASSERT_TRUE(DecodeSectionBytes(section.data(), section.size(), data));
    ASSERT_EQ(data.size(), 264u);
    for (size_t i = 0; i < 264; ++i)
        ASSERT_EQ(data[263 - i], literals[i]) << i;
    EXPECT_EQ(CodecState.OperNr, 7);
    EXPECT_EQ(CodecState.L, 255);
    EXPECT_EQ(Failures(), 0);
}

// Operation 2 always copies two bytes, so the builder writes only its 8-bit offset and ignores l.
TEST_F(Decoder, CopyWithOffsetZeroRepeatsTheByteJustWritten) {
    ReadOrderStream s;
    s.Literals({'p', 'q'}); // p at 3, q at 2
    s.Copy(2, 1, 0);        // 1 from 2, 0 from 1
    Bytes data;
    const Bytes section = s.Section(4);
    ASSERT_TRUE(DecodeSectionBytes(section.data(), section.size(), data));
    EXPECT_EQ(data, (Bytes{'q', 'q', 'q', 'p'}));
}

// Operations 2, 4 and 5 copy a fixed 2, 3 and 4 bytes with 8, 9 and 10 offset bits; only operation
// 6 stores a length, here 15 for 16 bytes.
TEST_F(Decoder, EveryCopyOperationReadsItsOffsetWidth) {
    // Data: 16 literal bytes at the end, then copies of 2, 3, 4 and 16 bytes
    // from the largest offsets that still reach into them.
    Bytes tail(16);
    std::iota(tail.begin(), tail.end(), uint8_t{0x40});
    ReadOrderStream s;
    Bytes reversed(tail.rbegin(), tail.rend());
    // The literals are given reversed because the first byte read lands at the last position, so
    // reversed[0], which is tail[15], ends at 40.
    s.Literals(Bytes(reversed.begin(), reversed.begin() + 8));
    s.Literals(Bytes(reversed.begin() + 8, reversed.end()));
    // Position t receives t + off + 1.
    s.Copy(6, 15, 0); // 16 bytes repeating the literals 16 places later
    s.Copy(5, 3, 27); // 4 bytes from 28 places later
    s.Copy(4, 2, 33); // 3 bytes
    s.Copy(2, 1, 38); // 2 bytes
    Bytes expected(41);
    for (int i = 0; i < 16; ++i)
        expected[25 + i] = tail[i];
    for (int t = 24; t >= 9; --t)
        expected[t] = expected[t + 1];
    for (int t = 8; t >= 5; --t)
        expected[t] = expected[t + 28];
    for (int t = 4; t >= 2; --t)
        expected[t] = expected[t + 34];
    for (int t = 1; t >= 0; --t)
        expected[t] = expected[t + 39];
    const Bytes section = s.Section(41);
    Bytes data;
    ASSERT_TRUE(DecodeSectionBytes(section.data(), section.size(), data));
    EXPECT_EQ(data, expected);
}

// Random strings of 'a' and 'b', 4 to 15 long, are encoded until one needs 0 bits in the last
// byte; that stream ends on a byte boundary, and its last byte carries no bits.
TEST_F(Decoder, LastByteWithNoValidBitsIsAFillerInTheChecksum) {
    // Find data whose stream fills whole bytes, so a filler byte follows.
    std::mt19937 rng(11);
    Bytes section;
    Bytes data;
    for (int tries = 0; tries < 1000; ++tries) {
        Bytes candidate(4 + rng() % 12);
        for (uint8_t &b : candidate)
            b = static_cast<uint8_t>('a' + rng() % 2);
        ASSERT_TRUE(
            EncodeAndProve(candidate.data(), static_cast<uint16_t>(candidate.size()), section));
        if (section[0] == 0) {
            data = candidate;
            break;
        }
    }
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(section.back(), 0);
    // Any filler value decodes the same once the checksum accounts for it.
    section.back() = 0xA5;
    // Flipping the filler and the checksum by the same value keeps their XOR with the rest of the
    // stream at 0.
    section[1] ^= 0xA5;
    Bytes back;
    ASSERT_TRUE(DecodeSectionBytes(section.data(), section.size(), back));
    EXPECT_EQ(back, data);
    // A 0 accumulator shows the filler byte is still XORed in, although no bits are read from it.
    EXPECT_EQ(CodecState.Accumulator, 0);
}

// Data size 2 for three literals: they go to 1, 0 and then below 0, where DecPnt wraps to 65535
// and PutDByte refuses with code 1.
TEST_F(Decoder, DataSizeTooSmallFailsAtTheFirstByteTooMany) {
    Bytes section = {0x05, 0x0E, 0, 0, 0, 2, 0, 0, 0, 0x0E, 0x86, 0x46, 0xC6, 0x08};
    Bytes data;
    EXPECT_FALSE(DecodeSectionBytes(section.data(), section.size(), data));
    EXPECT_EQ(CodecState.CodecError, CodecPutDByteOutOfBounds);
    EXPECT_EQ(CodecState.DecPnt, 65535);
    EXPECT_EQ(Failures(), 1);
    EXPECT_EQ(LastFailureCode(), 1);
}

// The stream is read from its end, so the 72-byte run comes first and leaves DecPnt at 600 - 72 =
// 528 when the decoder refuses.
TEST_F(Decoder, IncompressibleStartIsRefusedAsPointersCrossing) {
    // Two full 264-byte literal runs and a short one: well formed, but more
    // stream than data remains after the first operation read.
    Bytes data(600);
    std::mt19937 rng(5);
    for (uint8_t &b : data)
        b = static_cast<uint8_t>(rng());
    ReadOrderStream s;
    s.Literals(Bytes(data.rbegin(), data.rbegin() + 72));
    s.Literals(Bytes(data.rbegin() + 72, data.rbegin() + 336));
    s.Literals(Bytes(data.rbegin() + 336, data.rend()));
    const Bytes section = s.Section(600);
    Bytes back;
    EXPECT_FALSE(DecodeSectionBytes(section.data(), section.size(), back));
    EXPECT_EQ(CodecState.CodecError, CodecPointersCrossing);
    EXPECT_EQ(CodecState.DecPnt, 528);
    EXPECT_EQ(Failures(), 1);
}

struct CorruptCase {
    const char *Name;
    Bytes Section;
    uint8_t Code;
};

// Bytes 0, 5 and 9 of this section are the last-byte bit count, the low data-size byte and the low
// section-size byte.
Bytes AbcWith(int at, uint8_t value) {
    Bytes s = {0x05, 0x0E, 0, 0, 0, 3, 0, 0, 0, 0x0E, 0x86, 0x46, 0xC6, 0x08};
    s[static_cast<size_t>(at)] = value;
    return s;
}

// z sits at 2 and the copy fills 1 and then 0; position 1 reads 1 + off + 1, so off 1 already
// reads position 3, which equals DataSize.
Bytes CopyBeyondData(uint16_t off) {
    ReadOrderStream s;
    s.Literals({'z'});
    s.Copy(2, 1, off);
    return s.Section(3);
}

class CorruptSection : public CodecTest, public testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSection, IsRefusedWithItsCodeAndOneHookCall) {
    const CorruptCase &c = GetParam();
    // Exact-size copies, so that any access past them is caught.
    Bytes section = c.Section;
    Bytes data;
    EXPECT_FALSE(DecodeSectionBytes(section.data(), section.size(), data));
    EXPECT_EQ(CodecState.CodecError, c.Code);
    EXPECT_EQ(Failures(), 1);
    EXPECT_TRUE(data.empty());
}

// Section sizes 5, 10 and 15 fall inside the header, leave no stream and pass the 14 bytes given;
// data size 4 asks for a byte the stream cannot supply; a last-byte count of 8 is outside 0 to 7.
INSTANTIATE_TEST_SUITE_P(
    Refusals, CorruptSection,
    testing::Values(
        // Copy source at DataSize (the position just past the data) and far beyond.
        CorruptCase{"CopySourceAtDataSize", CopyBeyondData(1), CodecGetDByteOutOfBounds},
        CorruptCase{"CopySourceBeyondData", CopyBeyondData(200), CodecGetDByteOutOfBounds},
        CorruptCase{"SectionSizeBelowHeader", AbcWith(9, 5), CodecPointersCrossing},
        CorruptCase{"SectionSizeOfHeaderOnly", AbcWith(9, 10), CodecPointersCrossing},
        CorruptCase{"SectionSizeBeyondBytes", AbcWith(9, 15), CodecPointersCrossing},
        CorruptCase{"StreamRunsOutOfBits", AbcWith(5, 4), CodecPointersCrossing},
        CorruptCase{"LastByteBitsAboveSeven", AbcWith(0, 8), CodecPointersCrossing},
        CorruptCase{"ShorterThanHeader", Bytes{5, 0, 0, 0}, CodecPointersCrossing}),
    [](const testing::TestParamInfo<CorruptCase> &info) { return std::string(info.param.Name); });

// DecodeData is driven directly with a header claiming 3 data bytes and a 2-byte buffer; the
// refusal comes before any write, so both 0xEE bytes survive.
TEST_F(Decoder, DataSizeBeyondTheDataBufferIsRefused) {
    Bytes section = {0x05, 0x0E, 0, 0, 0, 3, 0, 0, 0, 0x0E, 0x86, 0x46, 0xC6, 0x08};
    Bytes data(2, 0xEE);
    for (int i = 0; i < 10; ++i)
        CodecState.Header.Bytes[i] = section[static_cast<size_t>(i)];
    CodecState.Stream = section.data() + 10;
    CodecState.StreamCapacity = 4;
    CodecState.Data = data.data();
    CodecState.DataCapacity = 2;
    DecodeData();
    EXPECT_EQ(CodecState.CodecError, CodecPutDByteOutOfBounds);
    EXPECT_EQ(data, Bytes(2, 0xEE));
    EXPECT_EQ(Failures(), 1);
}

// A section size of 14 needs 4 stream bytes, but StreamCapacity allows only 3.
TEST_F(Decoder, StreamLongerThanItsBufferIsRefused) {
    Bytes section = {0x05, 0x0E, 0, 0, 0, 3, 0, 0, 0, 0x0E, 0x86, 0x46, 0xC6, 0x08};
    Bytes data(3);
    for (int i = 0; i < 10; ++i)
        CodecState.Header.Bytes[i] = section[static_cast<size_t>(i)];
    Bytes stream(section.begin() + 10, section.begin() + 13); // one byte short
    CodecState.Stream = stream.data();
    CodecState.StreamCapacity = 3;
    CodecState.Data = data.data();
    CodecState.DataCapacity = 3;
    DecodeData();
    EXPECT_EQ(CodecState.CodecError, CodecPointersCrossing);
}

// The state is set as it stands after the abc header: ComPnt indexes the current byte, the last
// one, and BitCnt 6 is one more than its 5 valid bits; after 2 + 3 + 8 bits, that byte and all of
// byte 2 are used, leaving ComPnt 2 and BitCnt 1.
TEST_F(Decoder, PiecesFollowTheStateRecord) {
    // GetBits on the worked example's stream, then the byte helpers.
    Bytes stream = {0x86, 0x46, 0xC6, 0x08};
    CodecState.Stream = stream.data();
    CodecState.StreamCapacity = 4;
    CodecState.ComPnt = 3;
    CodecState.CurrentByte = 0x08;
    CodecState.BitCnt = 6;
    CodecState.Accumulator = 0;
    EXPECT_EQ(GetOperation(), 0);
    EXPECT_EQ(GetBits(3), 2);
    EXPECT_EQ(GetBits(8), 'c');
    EXPECT_EQ(CodecState.ComPnt, 2);
    EXPECT_EQ(CodecState.BitCnt, 1);
    EXPECT_EQ(GetBits(12), 'b' << 4 | ('a' >> 4));
    EXPECT_EQ(GetBits(4), 'a' & 15);
    EXPECT_EQ(Failures(), 0);
    EXPECT_EQ(GetBits(1), 0); // nothing before the stream is taken
    EXPECT_EQ(CodecState.CodecError, CodecPointersCrossing);

    // Cleared so the check below sees the code from GetDByte, not the one GetBits left.
    CodecState.CodecError = 0;
    Bytes data(2, 0);
    CodecState.Data = data.data();
    CodecState.DataCapacity = 2;
    CodecState.DataSizeLimit = 2;
    // PutDByte lowers DecPnt before writing, so from 2 the bytes go to 1 and then 0; GetDByte then
    // reads upward from 0.
    CodecState.DecPnt = 2;
    PutDByte(9);
    PutDByte(8);
    EXPECT_EQ(data, (Bytes{8, 9}));
    EXPECT_EQ(GetDByte(), 8);
    EXPECT_EQ(GetDByte(), 9);
    EXPECT_EQ(Failures(), 1);
    // At DataSizeLimit 2 the read fails, yet DecPnt still moves on to 3.
    GetDByte();
    EXPECT_EQ(CodecState.CodecError, CodecGetDByteOutOfBounds);
    EXPECT_EQ(CodecState.DecPnt, 3);
}

TEST(CodecTexts, FailureTextsAreTheSystemsOwn) {
    EXPECT_EQ(CodecErrorText(0), "Everything O.K.");
    EXPECT_EQ(CodecErrorText(1), "General Failure , PutDByte out of bounds !");
    EXPECT_EQ(CodecErrorText(3), "General Failure , GetRecord undefined operation #1 !!");
    EXPECT_EQ(CodecErrorText(5), "General Failure , DecodeData pointers crossing !");
    EXPECT_EQ(CodecErrorText(7), "General Failure , PutRecord undefined operation #3 !!");
}

} // namespace
