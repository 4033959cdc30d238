// DecodeData takes the stream 64 bits at a time and copies in blocks; the
// single-step pieces (GetRecord, one byte at a time) say what it must do.
// Both run on the fuzz seeds and on damaged sections, and must leave the same
// data, the same failure and the same state for the failure listing.
#include "codec_test_support.h"

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/e2e.h"

namespace {

// The decoding loop written as plainly as it can be.
void StepByStepDecode() {
    // From here on the loop reads and writes only the shared CodecState, which Run has filled with
    // the header and the buffers.
    StartDecodeState();
    CodecStateRecord &s = CodecState;
    const SectionHeader &h = s.Header;
    const uint16_t sectionSize = SectionSizeOf(h);
    // The section must hold at least one stream byte, its stream must fit the buffer, and the last
    // byte can have at most 7 valid bits. Any breach is reported as pointers crossing before any
    // byte is read.
    if (sectionSize <= SectionHeaderBytes ||
        uint32_t{sectionSize} - SectionHeaderBytes > s.StreamCapacity || LastByteBits(h) > 7) {
        CodecFail(CodecPointersCrossing);
        return;
    }
    // A data size larger than the buffer fails as PutDByte out of bounds before anything is
    // written.
    if (s.DataSizeLimit > s.DataCapacity) {
        CodecFail(CodecPutDByteOutOfBounds);
        return;
    }
    // The stream is read from its end backwards. The last byte is loaded first and folded into the
    // accumulator before the first record is read.
    --s.ComPnt;
    s.CurrentByte = s.Stream[s.ComPnt];
    s.Accumulator ^= s.CurrentByte;
    for (;;) {
        // Going by the uses below, GetRecord fills OperNr, L and Off, and for literals puts their
        // bytes in RawBuffer. It sets CodecError when the stream runs out.
        GetRecord();
        if (s.CodecError != CodecOk) return;
        if (s.OperNr == 0 || s.OperNr == 7) {
            // Operation 0 carries L + 1 literal bytes and operation 7 carries L + 9. For example,
            // L = 2 gives 3 or 11.
            const int count = s.OperNr == 0 ? s.L + 1 : s.L + 9;
            for (int i = 0; i < count; ++i) {
                // Data is filled from its end towards index 0. A decrement from 0 wraps to a large
                // value, so the bound check also catches writes before the start.
                --s.DecPnt;
                if (s.DecPnt >= s.DataSizeLimit) return CodecFail(CodecPutDByteOutOfBounds);
                s.Data[s.DecPnt] = s.RawBuffer[i];
            }
        } else {
            // A copy takes L + 1 bytes from Off places after the write position, from bytes
            // decoded earlier. For example, DecPnt 100 and Off 4 copy byte 104 into 99, then 103
            // into 98.
            for (int i = 0; i < s.L + 1; ++i) {
                const uint32_t source = uint32_t{s.DecPnt} + s.Off;
                // Running out of room is checked before a bad source. The decrement still happens,
                // so the failing DecPnt matches what DecodeData leaves.
                if (s.DecPnt == 0) {
                    --s.DecPnt;
                    return CodecFail(CodecPutDByteOutOfBounds);
                }
                // The source lies outside the data, so GetDByte fails with DecPnt not yet moved.
                if (source >= s.DataSizeLimit) return CodecFail(CodecGetDByteOutOfBounds);
                --s.DecPnt;
                s.Data[s.DecPnt] = s.Data[source];
            }
        }
        // After each operation the read position ComPnt - 1 may not pass the write position. For
        // example, ComPnt 50 and DecPnt 40 fail. The cast makes ComPnt 0 wrap high, which is why 0
        // is left out.
        if (static_cast<uint16_t>(s.ComPnt - 1) > s.DecPnt && s.ComPnt != 0)
            return CodecFail(CodecPointersCrossing);
        // Reaching index 0 means the data is complete. This is the only return with no failure.
        if (s.DecPnt == 0) return;
    }
}

// Everything both readers must agree on: the data left in the buffer and the state fields the
// failure listing reads. The defaulted == compares every member.
struct Outcome {
    std::vector<uint8_t> Data;
    uint8_t Error, BitCnt, CurrentByte, Accumulator, OperNr;
    uint16_t DecPnt, ComPnt, L, Off;
    bool operator==(const Outcome &) const = default;
};

// Loads the header, points CodecState at buffers copied from the section, and runs one reader.
Outcome Run(const std::vector<uint8_t> &section, void (*decode)()) {
    CodecStateRecord &s = CodecState;
    std::memcpy(s.Header.Bytes, section.data(), SectionHeaderBytes);
    // Exactly sized buffers, so that a read or write past them is caught.
    std::vector<uint8_t> stream(section.begin() + SectionHeaderBytes, section.end());
    // The 0x5A fill makes bytes that were never written visible, so both readers must also skip
    // the same bytes.
    std::vector<uint8_t> data(DataSizeOf(s.Header), 0x5A);
    s.Stream = stream.data();
    s.StreamCapacity = static_cast<uint32_t>(stream.size());
    s.Data = data.data();
    s.DataCapacity = static_cast<uint32_t>(data.size());
    decode();
    Outcome o{data,     s.CodecError, s.BitCnt, s.CurrentByte, s.Accumulator,
              s.OperNr, s.DecPnt,     s.ComPnt, s.L,           s.Off};
    // Cleared because both vectors are destroyed when Run returns.
    s.Stream = nullptr;
    s.Data = nullptr;
    return o;
}

// Sections shorter than a header are skipped, since the header copy would read past them. The
// single-field checks give a readable message first, and the final == also covers Data, OperNr, L
// and Off.
void ExpectSame(const std::vector<uint8_t> &section, const std::string &what) {
    if (section.size() < SectionHeaderBytes) return;
    const Outcome wide = Run(section, DecodeData);
    const Outcome plain = Run(section, StepByStepDecode);
    EXPECT_EQ(wide.Error, plain.Error) << what;
    EXPECT_EQ(wide.DecPnt, plain.DecPnt) << what;
    EXPECT_EQ(wide.ComPnt, plain.ComPnt) << what;
    EXPECT_EQ(wide.BitCnt, plain.BitCnt) << what;
    EXPECT_EQ(wide.CurrentByte, plain.CurrentByte) << what;
    EXPECT_EQ(wide.Accumulator, plain.Accumulator) << what;
    EXPECT_TRUE(wide == plain) << what << ": data or the last operation differ";
}

// The first section of a file, with SectionSize clipped to the bytes there.
std::vector<uint8_t> FirstSection(std::vector<uint8_t> bytes) {
    // A file shorter than a header comes back unchanged and ExpectSame then skips it.
    if (bytes.size() < SectionHeaderBytes) return bytes;
    SectionHeader h;
    std::memcpy(h.Bytes, bytes.data(), SectionHeaderBytes);
    // A declared size that fits is kept, but never below 11 bytes; resize pads with zeros when it
    // grows.
    if (SectionSizeOf(h) <= bytes.size()) bytes.resize(std::max<size_t>(SectionSizeOf(h), 11));
    // Longer files are clipped to 65535, and the real length is written big-endian into bytes 8
    // and 9. A 70000-byte file therefore becomes 65535 bytes with bytes 8 and 9 set to 0xFF.
    const size_t size = std::min<size_t>(bytes.size(), 65535);
    bytes.resize(size);
    bytes[8] = static_cast<uint8_t>(size >> 8);
    bytes[9] = static_cast<uint8_t>(size);
    return bytes;
}

} // namespace

TEST_F(CodecTest, WideReaderDecodesTheFuzzSeedsAsTheSingleStepsDo) {
    int seen = 0;
    for (const char *target : {"fuzz_codec_decode", "fuzz_level_pack", "fuzz_codec_roundtrip"}) {
        const std::filesystem::path dir =
            std::filesystem::path(DRAVOLI_SOURCE_DIR) / "fuzz" / "seeds" / target;
        // A missing seed directory is skipped, but at least 6 seed files must be seen across all
        // three.
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto &entry : std::filesystem::directory_iterator(dir)) {
            ExpectSame(FirstSection(ReadFileBytes(entry.path().string())),
                       entry.path().filename().string());
            ++seen;
        }
    }
    EXPECT_GE(seen, 6);
}

TEST_F(CodecTest, WideReaderFailsWhereAndAsTheSingleStepsDo) {
    std::mt19937 rng(23);
    int failed = 0, decoded = 0;
    for (int round = 0; round < 400; ++round) {
        // Every fourth round allows up to 3000 bytes and the others up to 300. The input kind
        // cycles with round % 3: a 4-symbol alphabet, picture-like data, then fully random bytes.
        const size_t n = 1 + rng() % (round % 4 == 0 ? 3000 : 300);
        const std::vector<uint8_t> data = round % 3 == 0   ? RandomBytes(n, round, 4)
                                          : round % 3 == 1 ? PictureLike(n, round)
                                                           : RandomBytes(n, round);
        std::vector<uint8_t> good;
        if (!EncodeAndProve(data.data(), static_cast<uint16_t>(n), good)) {
            // Data that does not compress: the encoder's stream, unproved.
            continue;
        }
        ExpectSame(good, "intact " + std::to_string(round));
        for (int damage = 0; damage < 6; ++damage) {
            std::vector<uint8_t> bad = good;
            // The number of stream bytes after the header, used as the range for the damage below.
            const size_t stream = bad.size() - SectionHeaderBytes;
            switch (damage) {
            case 0: // a flipped bit
                bad[SectionHeaderBytes + rng() % stream] ^= static_cast<uint8_t>(1 << rng() % 8);
                break;
            case 1: // another count of valid bits in the last byte
                bad[0] = static_cast<uint8_t>(rng() % 8);
                break;
            case 2: // more data than the stream holds
                // Only the low byte of DataSize changes, so it can wrap without a carry.
                bad[5] = static_cast<uint8_t>(bad[5] + 1 + rng() % 40);
                break;
            case 3: // less
                bad[5] = static_cast<uint8_t>(bad[5] - 1 - rng() % 3);
                break;
            case 4: { // the stream's first bytes gone
                const size_t cut = 1 + rng() % std::min<size_t>(stream, 5);
                // Cutting the whole stream would leave no section to test, so that draw is left
                // intact.
                if (cut >= stream) break;
                bad.erase(bad.begin() + SectionHeaderBytes, bad.begin() + SectionHeaderBytes + cut);
                const size_t size = bad.size();
                // The section size in bytes 8 and 9 follows the shorter length, so the cut shows
                // up in the stream and not in the header.
                bad[8] = static_cast<uint8_t>(size >> 8), bad[9] = static_cast<uint8_t>(size);
                break;
            }
            default: // random bytes
                // Each stream byte is replaced with probability 1 in 4.
                for (size_t i = SectionHeaderBytes; i < bad.size(); ++i)
                    if (rng() % 4 == 0) bad[i] = static_cast<uint8_t>(rng());
                break;
            }
            ExpectSame(bad, "round " + std::to_string(round) + " damage " + std::to_string(damage));
            (CodecState.CodecError != CodecOk ? failed : decoded)++;
        }
    }
    // Tiny sections end while the reader is still in the stream's last byte.
    for (unsigned n = 1; n <= 6; ++n) {
        // Covers 6 sizes × 8 bit counts × 5 DataSize changes, giving 240 sections, all small
        // enough to end inside the last stream byte.
        const std::vector<uint8_t> data = RandomBytes(n, n);
        std::vector<uint8_t> good;
        ASSERT_TRUE(EncodeAndProve(data.data(), static_cast<uint16_t>(n), good));
        for (int bits = 0; bits < 8; ++bits)
            for (int more = -1; more <= 3; ++more) {
                std::vector<uint8_t> bad = good;
                bad[0] = static_cast<uint8_t>(bits);
                bad[5] = static_cast<uint8_t>(bad[5] + more);
                ExpectSame(bad, "tiny " + std::to_string(n) + " bits " + std::to_string(bits) +
                                    " more " + std::to_string(more));
            }
    }
    // Both outcomes were seen often.
    EXPECT_GT(failed, 200);
    // Both counts must be large, so the damage cases exercise successful decodes as well as
    // failures.
    EXPECT_GT(decoded, 50);
}
