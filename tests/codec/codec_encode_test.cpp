// The encoder: operation choice, literal runs, levels, and failures.
#include "codec/codec.h"

#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "tests/codec/codec_test_support.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

using Bytes = std::vector<uint8_t>;

class Encoder : public CodecTest {};

// Bytes in which no two-byte pair occurs twice, so nothing can be copied.
Bytes Unrepeated(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::set<int> pairs;
    Bytes out;
    out.push_back(static_cast<uint8_t>(rng()));
    while (out.size() < n) {
        const uint8_t b = static_cast<uint8_t>(rng());
        // A byte is kept only if its pair with the byte before is new; rejected draws are dropped,
        // so each seed still gives one fixed output.
        if (pairs.insert(out.back() << 8 | b).second) out.push_back(b);
    }
    return out;
}

// Encodes with EncodeData alone (no proof); the stream follows the header.
Bytes EncodeOnly(const Bytes &data) {
    Bytes input = data;
    // The buffer is sized by WorstCaseStreamBytes so EncodeData never needs more room; any failure
    // code turns the result empty.
    Bytes stream(WorstCaseStreamBytes(static_cast<uint32_t>(data.size())));
    CodecState.Data = input.data();
    CodecState.DataCapacity = static_cast<uint32_t>(input.size());
    CodecState.DataSizeLimit = static_cast<uint16_t>(input.size());
    CodecState.Stream = stream.data();
    CodecState.StreamCapacity = static_cast<uint32_t>(stream.size());
    EncodeData();
    if (CodecState.CodecError != 0) return {};
    Bytes section(CodecState.Header.Bytes, CodecState.Header.Bytes + 10);
    // The header comes from CodecState.Header, and only the first ComPnt stream bytes hold output.
    section.insert(section.end(), stream.begin(), stream.begin() + CodecState.ComPnt);
    return section;
}

std::vector<int> OperationsCalled;
void RecordOperation() {
    OperationsCalled.push_back(CodecState.OperNr);
}

// One long literal of 264 bytes is 3 + 8 + 2112 = 2123 bits, which is 265 bytes and 3 bits, so 266
// stream bytes; a 265th byte adds a short literal of 13 bits, 2136 bits in all, exactly 267 bytes,
// so a filler makes 268.
TEST_F(Encoder, UnrepeatedRunsBecomeOneLongLiteralAndAShortOne) {
    OperationsCalled.clear();
    // The hook is called once per operation here, so the list is the sequence of operation
    // numbers.
    ProgressHook = RecordOperation;
    const Bytes data264 = Unrepeated(264, 1);
    Bytes section;
    ASSERT_TRUE(EncodeAndProve(data264.data(), 264, section));
    EXPECT_EQ(OperationsCalled, (std::vector<int>{7}));
    EXPECT_EQ(CodecState.L, 255);
    EXPECT_EQ(section.size(), 10u + 266u); // 2123 bits

    OperationsCalled.clear();
    const Bytes data265 = Unrepeated(265, 2);
    ASSERT_TRUE(EncodeAndProve(data265.data(), 265, section));
    EXPECT_EQ(OperationsCalled, (std::vector<int>{7, 0}));
    EXPECT_EQ(section[0], 0); // 2136 bits: whole bytes and a 0 filler
    EXPECT_EQ(section.size(), 10u + 268u);
}

TEST_F(Encoder, ProgressWithTheDataPositionEveryThirtySecondAndAtTheEnd) {
    std::vector<int> positions;
    // CodecHook is a plain function pointer, so the capture-free lambda reaches the local vector
    // through this static.
    static std::vector<int> *sink;
    sink = &positions;
    ProgressHook = [] { sink->push_back(CodecState.DecPnt); };
    Bytes section;
    const Bytes data(8, 'a'); // small: every operation
    ASSERT_TRUE(EncodeAndProve(data.data(), 8, section));
    EXPECT_EQ(positions, (std::vector<int>{3, 5, 8}));

    // A level of many short operations: a few dozen calls, the last at the end.
    for (const unsigned seed : {1u, 2u, 3u}) {
        positions.clear();
        const Bytes level = LevelLike(seed);
        ASSERT_TRUE(EncodeAndProve(level.data(), 2048, section));
        ASSERT_FALSE(positions.empty());
        EXPECT_LE(positions.size(), 33u);
        EXPECT_GE(positions.size(), 8u);
        EXPECT_EQ(positions.back(), 2048);
        for (size_t i = 1; i + 1 < positions.size(); ++i)
            EXPECT_GE(positions[i] - positions[i - 1], 64) << i;
    }
}

// EncodeData writes the stream without complaint, the decoder refuses it, and EncodeAndProve runs
// that decode, clears its output and fails, so the hook is called twice.
TEST_F(Encoder, IncompressibleStartEncodesButDoesNotProve) {
    const Bytes data = Unrepeated(600, 3);
    const Bytes section = EncodeOnly(data);
    ASSERT_FALSE(section.empty());
    EXPECT_EQ(Failures(), 0);
    Bytes back;
    EXPECT_FALSE(DecodeSectionBytes(section.data(), section.size(), back));
    EXPECT_EQ(CodecState.CodecError, CodecPointersCrossing);

    Bytes proved = {1, 2, 3};
    EXPECT_FALSE(EncodeAndProve(data.data(), 600, proved));
    EXPECT_EQ(CodecState.CodecError, CodecPointersCrossing);
    EXPECT_TRUE(proved.empty());
    EXPECT_EQ(Failures(), 2);
}

// Bytes 4 and 5 hold the data size 2048, high byte first, and bytes 8 and 9 hold the section size;
// the graphic set and ViewX are put back for later tests.
TEST_F(Encoder, NewLevelsCompressToTheirKnownSizesAndBack) {
    const uint8_t savedSet = GraphicSetState.CurrentGraphicSet;
    const int16_t savedView = EditorState.ViewX;
    for (auto [set, streamBytes] : {std::pair{0, 426}, std::pair{2, 429}}) {
        GraphicSetState.CurrentGraphicSet = static_cast<uint8_t>(set);
        NewLevel();
        Bytes section;
        ASSERT_TRUE(EncodeAndProve(LevelImage.Bytes, LevelImageBytes, section)) << set;
        EXPECT_EQ(section.size(), 10u + static_cast<size_t>(streamBytes)) << set;
        EXPECT_EQ(section[4], 0x08);
        EXPECT_EQ(section[5], 0x00);
        EXPECT_EQ(section[8] << 8 | section[9], 10 + streamBytes);
        Bytes back;
        ASSERT_TRUE(DecodeSectionBytes(section.data(), section.size(), back));
        EXPECT_EQ(back, Bytes(LevelImage.Bytes, LevelImage.Bytes + LevelImageBytes));
    }
    GraphicSetState.CurrentGraphicSet = savedSet;
    EditorState.ViewX = savedView;
}

// With no data, the very first data fetch already fails.
TEST_F(Encoder, EmptyDataFailsInTheFetch) {
    Bytes section = {9};
    EXPECT_FALSE(EncodeAndProve(nullptr, 0, section));
    EXPECT_EQ(CodecState.CodecError, CodecGetDByteOutOfBounds);
    EXPECT_EQ(Failures(), 1);
    EXPECT_TRUE(section.empty());
}

TEST_F(Encoder, UndefinedOperationsFailWithoutWriting) {
    // Operation numbers 1 and 3 have no encoding: PutRecord reports 6 and 7 and writes nothing.
    for (auto [oper, code] : {std::pair{1, 6}, std::pair{3, 7}}) {
        CodecState.CodecError = 0;
        Bytes stream(4, 0xEE);
        CodecState.Stream = stream.data();
        CodecState.StreamCapacity = 4;
        CodecState.ComPnt = 0;
        CodecState.BitCnt = 1;
        CodecState.OperNr = static_cast<uint8_t>(oper);
        PutRecord();
        EXPECT_EQ(CodecState.CodecError, code);
        EXPECT_EQ(CodecState.ComPnt, 0);
        EXPECT_EQ(stream, Bytes(4, 0xEE));
    }
    EXPECT_EQ(Failures(), 2);
}

// The encoder stops with ComPnt at the 40-byte capacity and gives the out-of-bounds code named for
// PutDByte.
TEST_F(Encoder, StopsBeforeWritingPastItsStreamBuffer) {
    const Bytes data = Unrepeated(300, 4);
    Bytes input = data;
    Bytes stream(40);
    CodecState.Data = input.data();
    CodecState.DataCapacity = 300;
    CodecState.DataSizeLimit = 300;
    CodecState.Stream = stream.data();
    CodecState.StreamCapacity = 40;
    EncodeData();
    EXPECT_EQ(CodecState.CodecError, CodecPutDByteOutOfBounds);
    EXPECT_EQ(CodecState.ComPnt, 40);
    EXPECT_EQ(Failures(), 1);
}

TEST_F(Encoder, WorstCaseBufferHoldsTheCostliestPattern) {
    // Nine unrepeated bytes and then a 2-byte copy of bytes far behind,
    // over and over: the costliest mix of operations.
    Bytes data;
    const Bytes pool = Unrepeated(4000, 6);
    size_t next = 0;
    // Groups are added while a whole one still fits: 186 groups, 2046 bytes.
    while (data.size() + 11 <= 2048) {
        for (int i = 0; i < 9; ++i)
            data.push_back(pool[next++]);
        data.push_back(0xF0);
        data.push_back(0x0F);
    }
    const Bytes section = EncodeOnly(data);
    ASSERT_FALSE(section.empty());
    EXPECT_GT(section.size() - 10, data.size());
    EXPECT_LE(section.size() - 10, WorstCaseStreamBytes(static_cast<uint32_t>(data.size())));
}

// Bits go out low bit first, and the first bit of a byte lands at its top, so 0,1,1 then 1,0,1
// then 1,0 make 01110110 = 0x76; the finished byte is XORed into the accumulator and BitCnt is
// back at 1.
TEST_F(Encoder, PiecesWriteBitsInFileOrder) {
    Bytes stream(2, 0);
    CodecState.Stream = stream.data();
    CodecState.StreamCapacity = 2;
    CodecState.ComPnt = 0;
    CodecState.BitCnt = 1;
    CodecState.CurrentByte = 0;
    CodecState.Accumulator = 0;
    PutBits(3, 0b110); // 0, 1, 1
    PutOperation(5);   // 1, then 0, 1 of 2
    PutBits(2, 0b01);  // completes the first byte: 0 1 1 1 0 1 1 0
    EXPECT_EQ(CodecState.ComPnt, 1);
    EXPECT_EQ(stream[0], 0x76);
    EXPECT_EQ(CodecState.BitCnt, 1);
    EXPECT_EQ(CodecState.Accumulator, 0x76);
}

} // namespace
