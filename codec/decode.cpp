// The section decoder: bits are taken from the end of the stream towards its
// start, and the data is written from its end towards its start.
#include "codec/bit_order.h"
#include "codec/codec.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

// The bit reader's part of the state, held in locals while decoding.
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

// Takes n (<= 12) bits, the first taken as the most significant. False when
// the stream has no byte left; nothing before the stream is ever read.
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
        const uint32_t bits = ReversedBits[r.Current & ((1u << k) - 1)] >> (8 - k);
        v = (v << k) | bits;
        r.Current = static_cast<uint8_t>(r.Current >> k);
        r.BitCnt = static_cast<uint8_t>(r.BitCnt - k);
        n -= k;
    }
    value = static_cast<uint16_t>(v);
    return true;
}

// The decoding loop's reader: up to 64 stream bits at a time, the next bit
// in bit 63, refilled eight bytes at once. The byte-wise state (ComPnt,
// BitCnt, CurrentByte, Accumulator) is worked out from it when the loop ends.
struct WideReader {
    const uint8_t *Stream;
    uint16_t Last;    // the stream's last byte, taken first
    uint8_t LastBits; // its valid bits
    uint32_t Next;    // bytes Stream[0 .. Next) are not loaded yet
    uint64_t Bits;    // loaded bits, first in bit 63; below Count only
    int Count;        // bits of later stream bytes, or zeros
    bool RanOut;
};

// Reverses the bits within each byte.
inline uint64_t ReverseBytesBits(uint64_t w) {
    w = (w >> 1 & 0x5555555555555555ull) | (w & 0x5555555555555555ull) << 1;
    w = (w >> 2 & 0x3333333333333333ull) | (w & 0x3333333333333333ull) << 2;
    return (w >> 4 & 0x0F0F0F0F0F0F0F0Full) | (w & 0x0F0F0F0F0F0F0F0Full) << 4;
}

inline void Refill(WideReader &r) {
    if (r.Next >= 8) {
        uint64_t w;
        std::memcpy(&w, r.Stream + r.Next - 8, 8);
        if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
        // Stream[Next - 1] is now the top byte: it comes first.
        r.Bits |= ReverseBytesBits(w) >> r.Count;
        const int bytes = (64 - r.Count) / 8;
        r.Next -= static_cast<uint32_t>(bytes);
        r.Count += 8 * bytes;
        return;
    }
    while (r.Count <= 56 && r.Next > 0) {
        --r.Next;
        r.Bits |= uint64_t{ReversedBits[r.Stream[r.Next]]} << (56 - r.Count);
        r.Count += 8;
    }
}

// Takes n (<= 12) bits, the first taken as the most significant. False when
// the stream has no bit left for them (all that were left are taken).
inline bool TakeBits(WideReader &r, int n, uint16_t &value) {
    if (r.Count < n) {
        Refill(r);
        if (r.Count < n) {
            value = static_cast<uint16_t>(r.Count > 0 ? r.Bits >> (64 - r.Count) : 0);
            r.Bits = 0;
            r.Count = 0;
            r.RanOut = true;
            return false;
        }
    }
    value = static_cast<uint16_t>(r.Bits >> (64 - n));
    r.Bits <<= n;
    r.Count -= n;
    return true;
}

// The index of the byte the byte-wise reader would have taken last: every
// loaded byte below the partly taken one is whole.
inline uint16_t ComPntOf(const WideReader &r) {
    return static_cast<uint16_t>(r.Next + static_cast<uint32_t>(r.Count) / 8);
}

WideReader LoadWideReader(uint16_t streamBytes, uint8_t lastByteBits) {
    WideReader r{};
    r.Stream = CodecState.Stream;
    r.Last = static_cast<uint16_t>(streamBytes - 1);
    r.LastBits = lastByteBits;
    r.Next = r.Last;
    // Only the last byte's low bits are stream bits: the rest never enter.
    const uint8_t first =
        ReversedBits[r.Stream[r.Last]] & static_cast<uint8_t>(0xFF00 >> lastByteBits);
    r.Bits = uint64_t{first} << 56;
    r.Count = lastByteBits;
    return r;
}

// The byte-wise reader's state for where the wide one stands.
void StoreWideReader(const WideReader &r, uint8_t checksum, uint16_t streamBytes) {
    CodecStateRecord &s = CodecState;
    const uint16_t at = ComPntOf(r);
    const int left = r.Count % 8; // bits not taken of byte `at`
    const int taken = (at == r.Last ? r.LastBits : 8) - left;
    s.ComPnt = at;
    s.BitCnt = r.RanOut ? 0 : static_cast<uint8_t>(left + 1);
    s.CurrentByte = static_cast<uint8_t>(taken >= 8 ? 0 : r.Stream[at] >> taken);
    // Every byte from `at` to the end has been taken.
    uint8_t acc = checksum;
    uint32_t i = at;
    uint64_t wide = 0;
    for (; i + 8 <= streamBytes; i += 8) {
        uint64_t w;
        std::memcpy(&w, r.Stream + i, 8);
        wide ^= w;
    }
    for (int b = 0; b < 8; ++b)
        acc ^= static_cast<uint8_t>(wide >> (8 * b));
    for (; i < streamBytes; ++i)
        acc ^= r.Stream[i];
    s.Accumulator = acc;
}

// Reads one operation into OperNr, L, Off and RawBuffer. False with the
// failure code when the stream ran out or the operation is undefined.
template <typename Reader> inline bool ReadRecord(Reader &r, uint8_t &failure) {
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

// Writes the decoded operation. False with the failure code at the first
// byte that has no place or whose copy source lies outside the data.
inline bool CarryOut(uint8_t &failure) {
    CodecStateRecord &s = CodecState;
    uint8_t *data = s.Data;
    const uint32_t limit = s.DataSizeLimit;
    uint16_t dec = s.DecPnt;
    bool ok = true;
    if (s.OperNr == 0 || s.OperNr == 7) {
        const int count = s.OperNr == 0 ? s.L + 1 : s.L + 9;
        if (dec >= count) { // all in place (dec never exceeds the limit)
            uint8_t *out = data + dec - 1;
            for (int i = 0; i < count; ++i)
                out[-i] = s.RawBuffer[i];
            s.DecPnt = static_cast<uint16_t>(dec - count);
            return true;
        }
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
        if (dec >= count && uint32_t{dec} + s.Off < limit) {
            // Every byte in place, every source inside the data. The source
            // starts off + 1 bytes above: blocks of that size copy whole.
            const int block = s.Off + 1;
            for (int left = count; left > 0;) {
                const int n = left < block ? left : block;
                std::memcpy(data + dec - n, data + dec + block - n, static_cast<size_t>(n));
                dec = static_cast<uint16_t>(dec - n);
                left -= n;
            }
            s.DecPnt = dec;
            return true;
        }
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

uint16_t GetBits(int n) {
    BitReader r = LoadReader();
    uint16_t value = 0;
    const bool ok = TakeBits(r, n, value);
    StoreReader(r);
    if (!ok) CodecFail(CodecPointersCrossing);
    return value;
}

uint8_t GetOperation() {
    uint16_t a = GetBits(2);
    if (CodecState.CodecError != CodecOk) return CodecState.OperNr;
    CodecState.OperNr = static_cast<uint8_t>(a * 2);
    if (CodecState.OperNr >= 4) {
        a = GetBits(1);
        if (CodecState.CodecError != CodecOk) return CodecState.OperNr;
        CodecState.OperNr = static_cast<uint8_t>(CodecState.OperNr + a);
    }
    return CodecState.OperNr;
}

void GetRecord() {
    BitReader r = LoadReader();
    uint8_t failure = CodecOk;
    const bool ok = ReadRecord(r, failure);
    StoreReader(r);
    if (!ok) CodecFail(failure);
}

void PutDByte(uint8_t b) {
    --CodecState.DecPnt;
    if (CodecState.DecPnt >= CodecState.DataSizeLimit ||
        CodecState.DecPnt >= CodecState.DataCapacity) {
        CodecFail(CodecPutDByteOutOfBounds);
        return;
    }
    CodecState.Data[CodecState.DecPnt] = b;
}

uint8_t GetDByte() {
    const uint16_t at = CodecState.DecPnt++;
    if (at >= CodecState.DataSizeLimit || at >= CodecState.DataCapacity) {
        CodecFail(CodecGetDByteOutOfBounds);
        return 0;
    }
    return CodecState.Data[at];
}

void StartDecodeState() {
    CodecStateRecord &s = CodecState;
    s.CodecError = CodecOk;
    const SectionHeader &h = s.Header;
    const uint16_t sectionSize = SectionSizeOf(h);
    s.DataSizeLimit = DataSizeOf(h);
    s.DecPnt = s.DataSizeLimit;
    s.ComPnt = sectionSize > SectionHeaderBytes
                   ? static_cast<uint16_t>(sectionSize - SectionHeaderBytes)
                   : 0;
    s.BitCnt = static_cast<uint8_t>(LastByteBits(h) + 1);
    s.Accumulator = HeaderChecksumOf(h);
    s.OperNr = 0;
}

void DecodeData() {
    StartDecodeState();
    CodecStateRecord &s = CodecState;
    const SectionHeader &h = s.Header;
    const uint16_t sectionSize = SectionSizeOf(h);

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

    const uint16_t streamBytes = static_cast<uint16_t>(sectionSize - SectionHeaderBytes);
    WideReader r = LoadWideReader(streamBytes, LastByteBits(h));
    uint8_t failure = CodecOk;
    for (;;) {
        if (!ReadRecord(r, failure)) break;
        if (!CarryOut(failure)) break;
        const uint16_t comPnt = ComPntOf(r);
        if (static_cast<uint16_t>(comPnt - 1) > s.DecPnt && comPnt != 0) {
            failure = CodecPointersCrossing;
            break;
        }
        if (s.DecPnt == 0) {
            failure = CodecOk;
            break;
        }
    }
    StoreWideReader(r, HeaderChecksumOf(h), streamBytes);
    if (failure != CodecOk) CodecFail(failure);
}

bool DecodeStream(uint8_t *stream, uint32_t streamBytes, uint8_t *data, uint32_t dataCapacity) {
    CodecStateRecord &s = CodecState;
    s.Stream = stream;
    s.StreamCapacity = streamBytes;
    s.Data = data;
    s.DataCapacity = dataCapacity;
    DecodeData();
    s.Stream = nullptr;
    s.StreamCapacity = 0;
    s.Data = nullptr;
    s.DataCapacity = 0;
    return s.CodecError == CodecOk;
}

bool DecodeSectionBytes(const uint8_t *section, size_t length, std::vector<uint8_t> &data) {
    CodecStateRecord &s = CodecState;
    s.CodecError = CodecOk;
    data.clear();
    if (section == nullptr || length < SectionHeaderBytes) {
        CodecFail(CodecPointersCrossing);
        return false;
    }
    for (int i = 0; i < SectionHeaderBytes; ++i)
        s.Header.Bytes[i] = section[i];
    const uint16_t sectionSize = SectionSizeOf(s.Header);
    if (sectionSize > length) {
        CodecFail(CodecPointersCrossing);
        return false;
    }
    std::vector<uint8_t> decoded(DataSizeOf(s.Header));
    if (!DecodeStream(const_cast<uint8_t *>(section + SectionHeaderBytes),
                      sectionSize > SectionHeaderBytes ? sectionSize - SectionHeaderBytes : 0,
                      decoded.data(), static_cast<uint32_t>(decoded.size())))
        return false;
    data = std::move(decoded);
    return true;
}
