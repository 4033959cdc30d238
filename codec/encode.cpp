// The section encoder: the data is taken from its first byte to its last and
// every operation is written in the reverse of the order the decoder reads it.
#include "codec/bit_order.h"
#include "codec/codec.h"

#include <array>

namespace {

uint32_t StreamLimit() {
    const CodecStateRecord &s = CodecState;
    return s.StreamCapacity < MaxStreamBytes ? s.StreamCapacity : MaxStreamBytes;
}

// Appends a complete stream byte; fails rather than write past the buffer.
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

// The hook shows progress: it is called when at least a 32nd of the data is
// done since its last call, and at the end, not after every operation (each
// call may redraw and present a progress bar).
constexpr uint32_t ProgressSteps = 32;
uint32_t NextProgressAt = 0;

void Progress() {
    if (!ProgressHook) return;
    const uint32_t size = CodecState.DataSizeLimit;
    if (CodecState.DecPnt < NextProgressAt && CodecState.DecPnt < size) return;
    NextProgressAt = CodecState.DecPnt + (size + ProgressSteps - 1) / ProgressSteps;
    ProgressHook();
}

} // namespace

void PutBits(int n, uint16_t v) {
    CodecStateRecord &s = CodecState;
    if (s.CodecError != CodecOk || n <= 0) return;
    // The n bits go in whole: the first (bit 0 of v) ends up highest, as if
    // shifted in one by one. CurrentByte holds BitCnt - 1 bits.
    const uint32_t reversed =
        (uint32_t{ReversedBits[v & 0xFF]} << 8 | ReversedBits[v >> 8]) >> (16 - n);
    uint32_t bits = uint32_t{s.CurrentByte} << n | reversed;
    int count = s.BitCnt - 1 + n;
    while (count >= 8) {
        count -= 8;
        const uint8_t byte = static_cast<uint8_t>(bits >> count);
        if (!EmitByte(byte)) {
            // As the bit-by-bit writer leaves it at the failure.
            s.CurrentByte = byte;
            s.BitCnt = 0;
            return;
        }
    }
    s.CurrentByte = static_cast<uint8_t>(bits & ((1u << count) - 1));
    s.BitCnt = static_cast<uint8_t>(count + 1);
}

void PutOperation(uint8_t operNr) {
    if (operNr >= 4) PutBits(1, operNr % 2);
    PutBits(2, operNr / 2);
}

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
        if (uint32_t{s.DecPnt} + last < s.DataSizeLimit &&
            uint32_t{s.DecPnt} + last < s.DataCapacity) {
            // All inside the data: what GetDByte would give, without its checks.
            const uint8_t *from = s.Data + s.DecPnt;
            for (int i = last; i >= 0; --i)
                s.RawBuffer[i] = from[last - i];
            s.DecPnt = static_cast<uint16_t>(s.DecPnt + last + 1);
            break;
        }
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
    NextProgressAt = 0;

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
    s.Header.Bytes[HeaderLastByteBits] = static_cast<uint8_t>(s.BitCnt - 1);
    s.Header.Bytes[HeaderChecksum] = s.Accumulator;
    s.Header.Bytes[4] = static_cast<uint8_t>(s.DecPnt >> 8);
    s.Header.Bytes[5] = static_cast<uint8_t>(s.DecPnt);
    const uint16_t sectionSize = static_cast<uint16_t>(s.ComPnt + SectionHeaderBytes);
    s.Header.Bytes[8] = static_cast<uint8_t>(sectionSize >> 8);
    s.Header.Bytes[9] = static_cast<uint8_t>(sectionSize);
}

uint32_t WorstCaseStreamBytes(uint32_t size) {
    // The costliest pattern is nine literals and a 2-byte copy: 93 bits for
    // 11 bytes. One spare literal operation and the final byte on top.
    return (size * 93 + 87) / 88 + 40;
}

bool EncodeAndProve(const uint8_t *data, uint16_t size, std::vector<uint8_t> &section) {
    CodecStateRecord &s = CodecState;
    section.clear();
    std::vector<uint8_t> input(data, data + size);
    std::vector<uint8_t> stream(WorstCaseStreamBytes(size));
    s.Data = input.data();
    s.DataCapacity = size;
    s.DataSizeLimit = size;
    s.Stream = stream.data();
    s.StreamCapacity = static_cast<uint32_t>(stream.size());
    EncodeData();
    bool good = s.CodecError == CodecOk;
    if (good) {
        section.assign(s.Header.Bytes, s.Header.Bytes + SectionHeaderBytes);
        section.insert(section.end(), stream.begin(), stream.begin() + s.ComPnt);
        // The proof: what we write must read back as the same bytes.
        std::vector<uint8_t> back(size);
        good = DecodeStream(section.data() + SectionHeaderBytes, s.ComPnt, back.data(), size);
        if (good && back != input) {
            CodecFail(CodecPointersCrossing);
            good = false;
        }
    }
    s.Stream = nullptr;
    s.StreamCapacity = 0;
    s.Data = nullptr;
    s.DataCapacity = 0;
    if (!good) section.clear();
    return good;
}
