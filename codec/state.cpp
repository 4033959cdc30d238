// The codec's shared state, its failure codes and the initial hooks.
#include "codec/codec.h"

#include "platform/video.h"

#include <cstdio>
#include <cstdlib>

// The one codec state that the hooks read. CodecFail records a code here only while CodecError
// still equals CodecOk, so a later failure in the same call is dropped.
CodecStateRecord CodecState{};
// Both hooks start on their text-mode versions. CodecFail calls FailureHook only when it is
// non-null.
CodecHook FailureHook = TextModeFailure;
CodecHook ProgressHook = TextModeProgress;

namespace {
// Indexed by failure code. Entry 0 is printed when CodecError holds CodecOk, and entries 1 to 7
// name the failure codes.
constexpr std::string_view ErrorTexts[] = {
    "Everything O.K.",
    "General Failure , PutDByte out of bounds !",
    "General Failure , GetDByte out of bounds !",
    "General Failure , GetRecord undefined operation #1 !!",
    "General Failure , GetRecord undefined operation #3 !!",
    "General Failure , DecodeData pointers crossing !",
    "General Failure , PutRecord undefined operation #1 !!",
    "General Failure , PutRecord undefined operation #3 !!",
};
} // namespace

std::string_view CodecErrorText(uint8_t code) {
    // A code past the table, such as 8 or 255, gets the generic text instead of reading out of
    // range.
    if (code >= std::size(ErrorTexts)) return "General Failure , unknown error !";
    return ErrorTexts[code];
}

uint8_t LastByteBits(const SectionHeader &header) {
    return header.Bytes[HeaderLastByteBits];
}
uint8_t HeaderChecksumOf(const SectionHeader &header) {
    return header.Bytes[HeaderChecksum];
}
uint16_t DataSizeOf(const SectionHeader &header) {
    // Big-endian: if bytes 4 and 5 hold 0x01 and 0x20, the result is 0x0120, which is 288.
    return static_cast<uint16_t>(header.Bytes[4] << 8 | header.Bytes[5]);
}
uint16_t SectionSizeOf(const SectionHeader &header) {
    return static_cast<uint16_t>(header.Bytes[8] << 8 | header.Bytes[9]);
}

void CodecFail(uint8_t code) {
    // Only the first failure of a call is reported.
    if (CodecState.CodecError != CodecOk) return;
    CodecState.CodecError = code;
    if (FailureHook) FailureHook();
}

void TextModeFailure() {
    const uint8_t code = CodecState.CodecError;
    // Leaves graphics mode first so that the printed text can be seen.
    if (GraphicsModeActive) SetTextMode();
    if (code == CodecOk) {
        std::printf("%s\n", ErrorTexts[0].data());
        std::fflush(stdout);
        return;
    }
    const std::string_view text = CodecErrorText(code);
    // The two pointers and the bit count show where in the data the codec stopped.
    std::printf("\n%.*s\n\nDecPnt=%u  ComPnt=%u  BitCnt=%u\n", static_cast<int>(text.size()),
                text.data(), CodecState.DecPnt, CodecState.ComPnt, CodecState.BitCnt);
    std::fflush(stdout);
    // A failed run must not look like a successful one to whoever started it.
    std::exit(1);
}

void TextModeProgress() {
    // Writes character 24 and then DecPnt in decimal, with no newline. It flushes at once so that
    // each step appears immediately.
    std::printf("%c%u", 24, CodecState.DecPnt);
    std::fflush(stdout);
}
