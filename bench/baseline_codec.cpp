// The codec as it was before the 64-bit bit reader, the block copies and
// the match index sized to its input: a frozen copy, so that one benchmark run
// can compare the two. Bench only; never linked into the program.
#include "bench/baseline_codec.h"

#include <array>
#include <cstring>
#include <vector>

namespace BaselineCodec {

namespace {

// Bit-reversal table: bit b moves to bit 7 - b, so 0x01 becomes 0x80 and 0x06 becomes 0x60.
constexpr std::array<uint8_t, 256> MakeReversed() {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        int r = 0;
        for (int b = 0; b < 8; ++b)
            if (i & (1 << b)) r |= 0x80 >> b;
        table[i] = static_cast<uint8_t>(r);
    }
    return table;
}
constexpr std::array<uint8_t, 256> Reversed = MakeReversed();

// The reader's fields copied out of CodecState, so the decode loop works on locals until
// StoreReader writes them back.
struct BitReader {
    const uint8_t *Stream;
    uint16_t ComPnt;
    uint8_t BitCnt; // 1 + bits left in Current
    uint8_t Current;
    uint8_t Accumulator;
};

BitReader LoadReader() {
    return {CodecState.Stream, CodecState.ComPnt, CodecState.BitCnt, CodecState.CurrentByte,
            CodecState.Accumulator};
}

void StoreReader(const BitReader &r) {
    CodecState.ComPnt = r.ComPnt;
    CodecState.BitCnt = r.BitCnt;
    CodecState.CurrentByte = r.Current;
    CodecState.Accumulator = r.Accumulator;
}

// Reads an n-bit field, most significant bit first. Bytes are fetched from the end of the stream
// towards its start, each used from bit 0 up and XORed into Accumulator. When the stream runs out
// it returns false, with BitCnt 0 and the bits read so far in value.
inline bool TakeBits(BitReader &r, int n, uint16_t &value) {
    uint32_t v = 0;
    while (n > 0) {
        if (r.BitCnt <= 1) {
            if (r.ComPnt == 0) {
                r.BitCnt = 0;
                value = static_cast<uint16_t>(v);
                return false;
            }
            --r.ComPnt;
            r.Current = r.Stream[r.ComPnt];
            r.Accumulator ^= r.Current;
            r.BitCnt = 9;
        }
        const int available = r.BitCnt - 1;
        const int k = n < available ? n : available;
        // The low k bits, bit 0 first, make a k-bit field read from the top.
        const uint32_t bits = Reversed[r.Current & ((1u << k) - 1)] >> (8 - k);
        v = (v << k) | bits;
        r.Current = static_cast<uint8_t>(r.Current >> k);
        r.BitCnt = static_cast<uint8_t>(r.BitCnt - k);
        n -= k;
    }
    value = static_cast<uint16_t>(v);
    return true;
}

// The 2-bit field doubled gives 0, 2, 4 or 6; 4 and 6 take one more bit, giving 4 to 7. Operation
// 0 carries 1 to 8 literal bytes and 7 carries 9 to 264. Operations 2, 4 and 5 copy 2, 3 or 4
// bytes from an 8, 9 or 10-bit offset, and 6 copies L + 1 bytes from a 12-bit offset.
inline bool ReadRecord(BitReader &r, uint8_t &failure) {
    CodecStateRecord &s = CodecState;
    uint16_t v = 0;
    failure = CodecPointersCrossing;
    if (!TakeBits(r, 2, v)) return false;
    s.OperNr = static_cast<uint8_t>(v * 2);
    if (s.OperNr >= 4) {
        if (!TakeBits(r, 1, v)) return false;
        s.OperNr = static_cast<uint8_t>(s.OperNr + v);
    }
    switch (s.OperNr) {
    case 0:
    case 7: {
        if (!TakeBits(r, s.OperNr == 0 ? 3 : 8, v)) return false;
        s.L = v;
        const int count = s.OperNr == 0 ? v + 1 : v + 9;
        for (int i = 0; i < count; ++i) {
            if (!TakeBits(r, 8, v)) return false;
            s.RawBuffer[i] = static_cast<uint8_t>(v);
        }
        return true;
    }
    case 2:
    case 4:
    case 5: {
        const int width = s.OperNr == 2 ? 8 : s.OperNr == 4 ? 9 : 10;
        if (!TakeBits(r, width, v)) return false;
        s.Off = v;
        s.L = s.OperNr == 2 ? 1 : s.OperNr == 4 ? 2 : 3;
        return true;
    }
    case 6:
        if (!TakeBits(r, 8, v)) return false;
        s.L = v;
        if (!TakeBits(r, 12, v)) return false;
        s.Off = v;
        return true;
    case 1:
        failure = CodecGetRecordOperation1;
        return false;
    default:
        failure = CodecGetRecordOperation3;
        return false;
    }
}

// Writes downward from DecPnt: a literal run puts RawBuffer[0] highest, and a copy takes each byte
// from Off + 1 above where it lands. Below zero the 16-bit pointer wraps to 65535, which the limit
// test catches for literals. DecPnt keeps where writing stopped, even on failure.
inline bool CarryOut(uint8_t &failure) {
    CodecStateRecord &s = CodecState;
    uint8_t *data = s.Data;
    const uint32_t limit = s.DataSizeLimit;
    uint16_t dec = s.DecPnt;
    bool ok = true;
    if (s.OperNr == 0 || s.OperNr == 7) {
        const int count = s.OperNr == 0 ? s.L + 1 : s.L + 9;
        for (int i = 0; i < count; ++i) {
            --dec;
            if (dec >= limit) {
                failure = CodecPutDByteOutOfBounds;
                ok = false;
                break;
            }
            data[dec] = s.RawBuffer[i];
        }
    } else {
        const int count = s.L + 1;
        for (int i = 0; i < count; ++i) {
            const uint32_t source = uint32_t{dec} + s.Off;
            if (dec == 0) {
                --dec;
                failure = CodecPutDByteOutOfBounds;
                ok = false;
                break;
            }
            if (source >= limit) {
                failure = CodecGetDByteOutOfBounds;
                ok = false;
                break;
            }
            --dec;
            data[dec] = data[source];
        }
    }
    s.DecPnt = dec;
    return ok;
}

} // namespace

// Output fills from DataSizeOf(h) down to 0, reading starts at the last byte of the section body,
// and Accumulator starts at the header checksum. Records are read and carried out until the output
// is full or a check fails.
void DecodeData() {
    CodecStateRecord &s = CodecState;
    s.CodecError = CodecOk;
    const SectionHeader &h = s.Header;
    const uint16_t sectionSize = SectionSizeOf(h);
    s.DataSizeLimit = DataSizeOf(h);
    s.DecPnt = s.DataSizeLimit;
    s.ComPnt = sectionSize > SectionHeaderBytes
                   ? static_cast<uint16_t>(sectionSize - SectionHeaderBytes)
                   : 0;
    // One more than the bits left in the current byte: a header count of 3 gives 4.
    s.BitCnt = static_cast<uint8_t>(LastByteBits(h) + 1);
    s.Accumulator = HeaderChecksumOf(h);
    s.OperNr = 0;

    // Corrupt headers are refused before any byte is touched.
    if (sectionSize <= SectionHeaderBytes || s.Stream == nullptr ||
        uint32_t{sectionSize} - SectionHeaderBytes > s.StreamCapacity || LastByteBits(h) > 7) {
        CodecFail(CodecPointersCrossing);
        return;
    }
    if (s.DataSizeLimit > s.DataCapacity) {
        CodecFail(CodecPutDByteOutOfBounds);
        return;
    }

    BitReader r = LoadReader();
    // The last body byte is taken here; TakeBits fetches another only once BitCnt is down to 1.
    --r.ComPnt;
    r.Current = r.Stream[r.ComPnt];
    r.Accumulator ^= r.Current;

    uint8_t failure = CodecOk;
    for (;;) {
        if (!ReadRecord(r, failure)) break;
        if (!CarryOut(failure)) break;
        // While stream bytes remain, the read position less one must not lie above the write
        // position; at ComPnt 0 the subtraction wraps to 65535, which the second test excludes.
        if (static_cast<uint16_t>(r.ComPnt - 1) > s.DecPnt && r.ComPnt != 0) {
            failure = CodecPointersCrossing;
            break;
        }
        // A full output is success, whatever bits remain.
        if (s.DecPnt == 0) {
            failure = CodecOk;
            break;
        }
    }
    StoreReader(r);
    if (failure != CodecOk) CodecFail(failure);
}

namespace {

uint32_t StreamLimit() {
    const CodecStateRecord &s = CodecState;
    return s.StreamCapacity < MaxStreamBytes ? s.StreamCapacity : MaxStreamBytes;
}

// Each byte written also goes into Accumulator, which becomes the header checksum.
bool EmitByte(uint8_t b) {
    CodecStateRecord &s = CodecState;
    if (s.Stream == nullptr || s.ComPnt >= StreamLimit()) {
        CodecFail(CodecPutDByteOutOfBounds);
        return false;
    }
    s.Accumulator ^= b;
    s.Stream[s.ComPnt++] = b;
    return true;
}

// A copy of L + 1 bytes needs the operation whose offset width fits: L 1 gives 2, 2 gives 4, 3
// gives 5, longer gives 6.
uint8_t CopyOperation(uint16_t l) {
    switch (l) {
    case 1:
        return 2;
    case 2:
        return 4;
    case 3:
        return 5;
    default:
        return 6;
    }
}

// Example: 5 literals give operation 0 with L 4; 20 give operation 7 with L 11.
void WriteLiteralRun(uint16_t count) {
    CodecStateRecord &s = CodecState;
    if (count <= 8) {
        s.OperNr = 0;
        s.L = static_cast<uint16_t>(count - 1);
    } else {
        s.OperNr = 7;
        s.L = static_cast<uint16_t>(count - 9);
    }
    PutRecord();
}

void Progress() {
    if (ProgressHook) ProgressHook();
}

} // namespace

// Shifts the low n bits of v into CurrentByte from the bottom and emits the byte when it fills;
// BitCnt is one more than the bits it holds. The last bit written lands in bit 0, the first the
// decoder reads.
void PutBits(int n, uint16_t v) {
    CodecStateRecord &s = CodecState;
    for (int i = 0; i < n; ++i) {
        if (s.CodecError != CodecOk) return;
        const uint8_t bit = v & 1;
        v = static_cast<uint16_t>(v >> 1);
        s.CurrentByte = static_cast<uint8_t>(s.CurrentByte << 1 | bit);
        if (s.BitCnt == 8) {
            s.BitCnt = 0;
            if (!EmitByte(s.CurrentByte)) return;
            s.CurrentByte = 0;
        }
        ++s.BitCnt;
    }
}

// The extra bit goes first because the decoder reads it second: operation 5 writes 1, then 2,
// which reads back as 2 × 2 + 1.
void PutOperation(uint8_t operNr) {
    if (operNr >= 4) PutBits(1, operNr % 2);
    PutBits(2, operNr / 2);
}

// Moves DecPnt over the bytes a record covers, then writes its fields in the reverse of the
// decoder's reading order, the operation last, since decoding reads the stream from its end.
void PutRecord() {
    CodecStateRecord &s = CodecState;
    // Fetch.
    switch (s.OperNr) {
    case 0:
    case 7: {
        const int last = s.OperNr == 0 ? s.L : s.L + 8;
        if (last >= RawBufferBytes) {
            CodecFail(CodecGetDByteOutOfBounds);
            return;
        }
        // Filled from the last index down, so index 0 holds the byte fetched last.
        for (int i = last; i >= 0; --i) {
            s.RawBuffer[i] = GetDByte();
            if (s.CodecError != CodecOk) return;
        }
        break;
    }
    case 2:
        s.DecPnt = static_cast<uint16_t>(s.DecPnt + 2);
        break;
    case 4:
        s.DecPnt = static_cast<uint16_t>(s.DecPnt + 3);
        break;
    case 5:
        s.DecPnt = static_cast<uint16_t>(s.DecPnt + 4);
        break;
    case 6:
        s.DecPnt = static_cast<uint16_t>(s.DecPnt + s.L + 1);
        break;
    default:
        break;
    }
    // Fields, last read first.
    switch (s.OperNr) {
    case 0:
    case 7: {
        const int last = s.OperNr == 0 ? s.L : s.L + 8;
        for (int i = last; i >= 0; --i)
            PutBits(8, s.RawBuffer[i]);
        // The count goes after the bytes so that the decoder reads it first.
        PutBits(s.OperNr == 0 ? 3 : 8, s.L);
        break;
    }
    case 1:
        CodecFail(CodecPutRecordOperation1);
        return;
    case 2:
        PutBits(8, s.Off);
        break;
    case 4:
        PutBits(9, s.Off);
        break;
    case 5:
        PutBits(10, s.Off);
        break;
    case 6:
        PutBits(12, s.Off);
        PutBits(8, s.L);
        break;
    default:
        CodecFail(CodecPutRecordOperation3);
        return;
    }
    PutOperation(s.OperNr);
}

// Encodes forward from DecPnt 0. r counts the literals waiting at DecPnt, and p, just after them,
// is tried for a copy. A found copy first flushes the waiting literals as one run. ProgressHook,
// when set, runs after each record.
void EncodeData() {
    CodecStateRecord &s = CodecState;
    s.CodecError = CodecOk;
    s.ComPnt = 0;
    s.DecPnt = 0;
    s.CurrentByte = 0;
    s.Accumulator = 0;
    s.BitCnt = 1;
    s.OperNr = 0;
    const uint32_t size = s.DataSizeLimit;
    if (size > s.DataCapacity || (size > 0 && s.Data == nullptr)) {
        CodecFail(CodecGetDByteOutOfBounds);
        return;
    }
    if (!s.ScanMatcher) BuildMatchIndex();

    uint32_t r = 0; // literals waiting before the next copy
    do {
        uint16_t l = 0;
        uint16_t off = 0;
        const uint32_t p = s.DecPnt + r;
        if (p < size) {
            FindMatch(static_cast<uint16_t>(p), l, off);
        }
        if (l != 0) {
            if (r != 0) {
                WriteLiteralRun(static_cast<uint16_t>(r));
                if (s.CodecError != CodecOk) return;
                Progress();
            }
            s.OperNr = CopyOperation(l);
            s.L = l;
            s.Off = off;
            PutRecord();
            if (s.CodecError != CodecOk) return;
            Progress();
            r = 0;
        } else {
            ++r;
        }
        // 264 waiting literals, the most one record carries, go out as operation 7 with L 255 (255
        // + 9).
        if (r > 263) {
            s.OperNr = 7;
            s.L = 255;
            PutRecord();
            if (s.CodecError != CodecOk) return;
            Progress();
            r = 0;
        }
    } while (s.CodecError == CodecOk && s.DecPnt + r != size);
    if (s.CodecError != CodecOk) return;

    if (r != 0) {
        WriteLiteralRun(static_cast<uint16_t>(r));
        if (s.CodecError != CodecOk) return;
        Progress();
    }
    // The last byte is written even when no bits are pending.
    if (!EmitByte(s.CurrentByte)) return;

    for (uint8_t &b : s.Header.Bytes)
        b = 0;
    // The bits used in the final byte, BitCnt - 1: BitCnt 4 stores 3.
    s.Header.Bytes[HeaderLastByteBits] = static_cast<uint8_t>(s.BitCnt - 1);
    s.Header.Bytes[HeaderChecksum] = s.Accumulator;
    // DecPnt, now the data size, and the section size, body plus header, are both stored high byte
    // first.
    s.Header.Bytes[4] = static_cast<uint8_t>(s.DecPnt >> 8);
    s.Header.Bytes[5] = static_cast<uint8_t>(s.DecPnt);
    const uint16_t sectionSize = static_cast<uint16_t>(s.ComPnt + SectionHeaderBytes);
    s.Header.Bytes[8] = static_cast<uint8_t>(sectionSize >> 8);
    s.Header.Bytes[9] = static_cast<uint8_t>(sectionSize);
}

namespace {

constexpr int MaxL = 15;
constexpr int32_t NoPosition = -1;
constexpr int HeadCount = 65536;

// Offsets each L allows, from field widths of 8, 9, 10 and 12 bits. SmallestL is the reverse, so
// offset 300 needs L 2 or more.
constexpr int OffsetLimit(int l) {
    return l == 1 ? 256 : l == 2 ? 512 : l == 3 ? 1024 : 4096;
}
inline int SmallestL(int off) {
    return off < 256 ? 1 : off < 512 ? 2 : off < 1024 ? 3 : 4;
}

// Prefix lengths of the four chains, tried longest first.
constexpr int Prefixes[] = {16, 8, 4, 2};
constexpr int Levels = 4;

uint64_t Load64(const uint8_t *d) {
    uint64_t v;
    std::memcpy(&v, d, 8);
    return v;
}

// Gives a key in 0..65535 for every k. The 2-byte key is exact; the others are hashed, so equal
// keys may still cover different bytes.
inline int KeyAt(const uint8_t *d, uint32_t q, int k) {
    switch (k) {
    case 2:
        return d[q] << 8 | d[q + 1];
    case 4: {
        const uint32_t v =
            uint32_t{d[q]} << 24 | uint32_t{d[q + 1]} << 16 | uint32_t{d[q + 2]} << 8 | d[q + 3];
        return static_cast<int>((v * 2654435761u) >> 16);
    }
    case 8:
        return static_cast<int>((Load64(d + q) * 0x9E3779B97F4A7C15ull) >> 48);
    default: {
        const uint64_t v = Load64(d + q) * 0x9E3779B97F4A7C15ull ^ Load64(d + q + 8);
        return static_cast<int>((v * 0xC2B2AE3D27D4EB4Full) >> 48);
    }
    }
}

// Chains for one data buffer: Next[level][q] is the next later position with the same key, or
// NoPosition. Head is scratch space for the build and is kept between builds.
struct MatchIndex {
    const uint8_t *Data = nullptr;
    uint32_t Size = 0;
    bool Valid = false;
    // For each prefix length: the next later position with the same key.
    std::vector<int32_t> Next[Levels];
    std::vector<int32_t> Head[Levels];
};
MatchIndex Index;

// Tries the later position q as a copy source for p, with offset field o = q - p - 1. The cap
// keeps L + 1 within o and the source inside the data. Example: o 10 and 6 equal bytes give m 6
// and L 5.
inline void Consider(const uint8_t *d, int size, int p, int q, int &best, int &bestOff) {
    const int o = q - p - 1;
    if (o < 2) return;
    int cap = MaxL;
    if (o - 1 < cap) cap = o - 1;
    if (size - 1 - q < cap) cap = size - 1 - q;
    if (cap <= best || cap < SmallestL(o)) return;
    // Only a longer copy counts: check the byte that decides that first.
    if (d[p + best + 1] != d[q + best + 1]) return;
    int m = 0;
    while (m <= cap && d[p + m] == d[q + m])
        ++m;
    const int u = m - 1;
    if (u > best && u >= SmallestL(o)) {
        best = u;
        bestOff = o;
    }
}

} // namespace

// Positions are walked from the end down, so each head holds the lowest position seen yet, and
// Next links it to the next higher one with the same key. A size over DataCapacity counts as zero
// and leaves the index invalid.
void BuildMatchIndex() {
    const CodecStateRecord &s = CodecState;
    const uint32_t size = s.DataSizeLimit <= s.DataCapacity ? s.DataSizeLimit : 0;
    Index.Data = s.Data;
    Index.Size = size;
    Index.Valid = s.Data != nullptr && size > 0;
    for (int level = 0; level < Levels; ++level) {
        Index.Next[level].assign(size, NoPosition);
        if (Index.Head[level].empty()) Index.Head[level].assign(HeadCount, NoPosition);
    }
    if (!Index.Valid) return;
    for (int level = 0; level < Levels; ++level) {
        const uint32_t k = static_cast<uint32_t>(Prefixes[level]);
        if (size < k) continue;
        std::vector<int32_t> &next = Index.Next[level];
        std::vector<int32_t> &head = Index.Head[level];
        for (int32_t q = static_cast<int32_t>(size - k); q >= 0; --q) {
            const int key = KeyAt(s.Data, static_cast<uint32_t>(q), static_cast<int>(k));
            next[static_cast<size_t>(q)] = head[static_cast<size_t>(key)];
            head[static_cast<size_t>(key)] = q;
        }
        // Leave the heads empty for the next data.
        for (uint32_t q = 0; q + k <= size; ++q)
            head[static_cast<size_t>(KeyAt(s.Data, q, static_cast<int>(k)))] = NoPosition;
    }
}

// Tries each L from 15 down and each offset from L + 1 up, comparing bytes at p and p + o + 1. It
// returns the first hit, which is the longest copy at its smallest offset; with no hit l stays 0.
void FindMatchScan(uint16_t p, uint16_t &l, uint16_t &off) {
    const CodecStateRecord &s = CodecState;
    const uint8_t *d = s.Data;
    const int size = s.DataSizeLimit <= s.DataCapacity ? s.DataSizeLimit : 0;
    l = 0;
    off = 0;
    for (int len = MaxL; len >= 1; --len) {
        const int limit = OffsetLimit(len);
        for (int o = len + 1; o < limit && p + o + len + 1 < size; ++o) {
            const uint8_t *a = d + p;
            const uint8_t *b = d + p + o + 1;
            int i = 0;
            while (i <= len && a[i] == b[i])
                ++i;
            if (i > len) {
                l = static_cast<uint16_t>(len);
                off = static_cast<uint16_t>(o);
                return;
            }
        }
    }
}

void FindMatch(uint16_t p, uint16_t &l, uint16_t &off) {
    const CodecStateRecord &s = CodecState;
    if (s.ScanMatcher || !Index.Valid || Index.Data != s.Data || Index.Size != s.DataSizeLimit) {
        FindMatchScan(p, l, off);
        return;
    }
    const uint8_t *d = Index.Data;
    const int size = static_cast<int>(Index.Size);
    l = 0;
    off = 0;
    // The smallest copy needs its source at p + 3 and inside the data.
    if (p + 4 > size) return;
    for (int level = 0; level < Levels; ++level) {
        const int k = Prefixes[level];
        if (p + k > size) continue;
        // Copies shorter than 4 bytes need off < 1024 (3 bytes) or < 512.
        const int last = p + (k >= 4 ? 4096 : 512);
        int best = 0;
        int bestOff = 0;
        const std::vector<int32_t> &next = Index.Next[level];
        // The chain rises in position and is left once a copy of MaxL is found.
        for (int32_t q = next[p]; q != NoPosition && q <= last && best < MaxL;
             q = next[static_cast<size_t>(q)])
            Consider(d, size, p, q, best, bestOff);
        // A level's best is kept when the copy spans at least its k-byte prefix; otherwise the
        // next shorter prefix is tried. The last level's answer is taken as it is. Example: best 9
        // at level 16 moves on, while 9 at level 8 is kept.
        if (best >= k - 1 || level == Levels - 1) {
            l = static_cast<uint16_t>(best);
            off = static_cast<uint16_t>(bestOff);
            return;
        }
    }
}

} // namespace BaselineCodec
