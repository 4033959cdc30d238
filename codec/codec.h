#pragma once
// The game's section codec: files of compressed sections (level packs and
// graphic image files), the decoder, the encoder and their shared state.
//
// A section is a 10-byte header followed by its stream. The stream is read
// backwards, bit 0 of each byte first, and produces the data from its last
// byte towards its first. Decoder and encoder share one state record; only
// one codec call runs at a time.
//
// A failure sets CodecState.CodecError (1..7), calls FailureHook once and
// abandons the call; DecPnt, ComPnt, BitCnt and OperNr keep their values at
// the failure for the listing. Each top-level call (DecodeData, ReadSection,
// EncodeData, EncodeAndProve, DecodeSectionBytes) starts with CodecError 0.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int SectionHeaderBytes = 10;
constexpr int RawBufferBytes = 320;
// SectionSize is a 16-bit field: no stream can be longer than this.
constexpr uint32_t MaxStreamBytes = 65535 - SectionHeaderBytes;

// Failure codes.
constexpr uint8_t CodecOk = 0;
constexpr uint8_t CodecPutDByteOutOfBounds = 1; // also: DataSize beyond the data buffer,
                                                // a stream that does not fit its buffer
constexpr uint8_t CodecGetDByteOutOfBounds = 2; // also: a copy from at or beyond DataSize
constexpr uint8_t CodecGetRecordOperation1 = 3;
constexpr uint8_t CodecGetRecordOperation3 = 4;
constexpr uint8_t CodecPointersCrossing = 5; // also: SectionSize below 11 or beyond the
                                             // stream buffer, a stream out of bits
constexpr uint8_t CodecPutRecordOperation1 = 6;
constexpr uint8_t CodecPutRecordOperation3 = 7;

// The texts of the failure codes 0..7 ("Everything O.K." for 0).
std::string_view CodecErrorText(uint8_t code);

// Header field offsets.
constexpr int HeaderLastByteBits = 0;
constexpr int HeaderChecksum = 1;
constexpr int HeaderDataSize = 2;    // 32-bit big-endian; bytes 4-5 are used
constexpr int HeaderSectionSize = 6; // 32-bit big-endian; bytes 8-9 are used

struct SectionHeader {
    uint8_t Bytes[SectionHeaderBytes];
};
uint8_t LastByteBits(const SectionHeader &header);
uint8_t HeaderChecksumOf(const SectionHeader &header);
uint16_t DataSizeOf(const SectionHeader &header);    // bytes 4-5
uint16_t SectionSizeOf(const SectionHeader &header); // bytes 8-9

using CodecHook = void (*)();

struct CodecStateRecord {
    SectionHeader Header;
    // Stream bytes without the header, and the data; the capacities bound
    // every access.
    uint8_t *Stream;
    uint32_t StreamCapacity;
    uint8_t *Data;
    uint32_t DataCapacity;
    uint16_t DecPnt;
    uint16_t ComPnt;
    uint8_t BitCnt;
    uint8_t CurrentByte;
    uint8_t OperNr;
    uint16_t L;
    uint16_t Off;
    uint8_t RawBuffer[RawBufferBytes];
    uint8_t Accumulator; // XOR of the stream bytes taken or written
    uint16_t DataSizeLimit;
    std::string Source; // file read from, or "*Memory*"
    std::string Target; // file written to, or "*Memory*"
    uint8_t CodecError;
    // When set, FindMatch uses the straightforward search (a test oracle).
    bool ScanMatcher;
};
extern CodecStateRecord CodecState;

// Replaceable procedure slots. FailureHook is called once when CodecError is
// set; ProgressHook by the encoder after an operation that completes at least
// a 32nd of the data since its last call, and after the last (may be null). The
// initial forms are TextModeFailure and TextModeProgress.
extern CodecHook FailureHook;
extern CodecHook ProgressHook;
// Switches to text mode, prints the failure and its listing and ends the
// program (code 0 prints "Everything O.K." and returns).
void TextModeFailure();
// Writes the character 24 and DecPnt to standard output.
void TextModeProgress();

// Sets CodecError to code and calls FailureHook (once per call in progress).
void CodecFail(uint8_t code);

// Decoder pieces, on CodecState.
uint16_t GetBits(int n); // n <= 12
uint8_t GetOperation();
void GetRecord();
void PutDByte(uint8_t b);
uint8_t GetDByte();

// The decoder's state at the start of a section, from its header: the
// pointers at the ends, the bit count, the checksum, no operation yet.
void StartDecodeState();
// Decodes CodecState.Stream into CodecState.Data as the header says. Result
// in CodecError: 0 means the data buffer holds DataSize bytes.
void DecodeData();
// DecodeData from `stream` (streamBytes) into `data` (dataCapacity) for the
// header in CodecState.Header; the codec lets go of both buffers after it.
// True when CodecError is 0.
bool DecodeStream(uint8_t *stream, uint32_t streamBytes, uint8_t *data, uint32_t dataCapacity);

// Decodes section n (1-based) of the named file into data. The caller points
// CodecState.Stream at a buffer for the section. True when section n was
// decoded. A file that cannot be opened or ends before section n gives false
// with CodecError 0 and the data unchanged; a damaged section gives false with
// CodecError set (through FailureHook).
bool ReadSection(std::string_view name, uint16_t n, uint8_t *data, uint32_t dataCapacity);

// Encoder pieces.
void PutBits(int n, uint16_t v);
void PutOperation(uint8_t operNr);
// The copy for the data at p: L (1..15, copy of L + 1 bytes) and off, or L 0.
// Longest first, then the smallest offset; the source lies wholly inside the
// data. Uses the index that BuildMatchIndex made for the current data.
void FindMatch(uint16_t p, uint16_t &l, uint16_t &off);
// The straightforward search over every length and offset.
void FindMatchScan(uint16_t p, uint16_t &l, uint16_t &off);
// Indexes CodecState.Data (DataSizeLimit bytes) for FindMatch.
void BuildMatchIndex();
void PutRecord();
// Encodes CodecState.Data (DataSizeLimit bytes) into CodecState.Stream and
// fills CodecState.Header. Result in CodecError.
void EncodeData();

// A stream buffer that always holds the encoding of size bytes.
uint32_t WorstCaseStreamBytes(uint32_t size);

// Encodes size bytes (1..65535) as one complete section (10-byte header and
// stream) and proves it by decoding it back to the same bytes. True when the
// section is good; false when it could not be made or read back (CodecError
// then says why). Every writer of sections uses this.
bool EncodeAndProve(const uint8_t *data, uint16_t size, std::vector<uint8_t> &section);

// Decodes one section held in memory (header and stream, length bytes; any
// bytes after the section are ignored). True with data resized to DataSize,
// or false with CodecError set (through FailureHook).
bool DecodeSectionBytes(const uint8_t *section, size_t length, std::vector<uint8_t> &data);
