// Arbitrary bytes through the encoder: a section is either proved or refused
// for the reasons the format allows, and a proved one reads back unchanged.
#include "codec/codec.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
int Failures = 0;
void RecordFailure() {
    ++Failures;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
    if (size == 0 || size > 65535) return -1;
    FailureHook = RecordFailure;
    ProgressHook = nullptr;
    Failures = 0;
    std::vector<uint8_t> section;
    const bool ok = EncodeAndProve(bytes, static_cast<uint16_t>(size), section);
    if (!ok) {
        // Data that does not compress at its start, or a stream too long for
        // a section, and nothing else.
        const uint8_t code = CodecState.CodecError;
        if (Failures != 1 || !section.empty()) std::abort();
        if (code != CodecPointersCrossing && code != CodecPutDByteOutOfBounds) std::abort();
        return 0;
    }
    if (Failures != 0 || section.size() > size + size / 16 + 64) std::abort();
    std::vector<uint8_t> back;
    if (!DecodeSectionBytes(section.data(), section.size(), back)) std::abort();
    if (back.size() != size || !std::equal(back.begin(), back.end(), bytes)) std::abort();
    return 0;
}
