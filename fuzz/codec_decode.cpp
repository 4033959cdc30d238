// Arbitrary bytes as a section in memory and as a file of sections.
#include "codec/codec.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

int Failures = 0;
void RecordFailure() {
    ++Failures;
}

std::string PackPath() {
    static const std::string path = [] {
        const char *dir = std::getenv("TMPDIR");
        return std::string(dir ? dir : "/tmp") + "/fuzz_codec_decode." + std::to_string(getpid());
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
    FailureHook = RecordFailure;
    ProgressHook = nullptr;

    // Exactly sized copies, so that any read past them is caught.
    std::vector<uint8_t> section(bytes, bytes + size);
    std::vector<uint8_t> data;
    Failures = 0;
    const bool ok = DecodeSectionBytes(section.data(), section.size(), data);
    if (ok == (Failures != 0) || ok != (CodecState.CodecError == 0)) std::abort();
    if (ok && data.size() != DataSizeOf(CodecState.Header)) std::abort();

    // The same bytes as a file: every section up to the third, into small buffers.
    if (FILE *f = std::fopen(PackPath().c_str(), "wb")) {
        std::fwrite(bytes, 1, size, f);
        std::fclose(f);
        std::vector<uint8_t> stream(size > 3000 ? 3000 : size);
        std::vector<uint8_t> out(2048);
        CodecState.Stream = stream.data();
        CodecState.StreamCapacity = static_cast<uint32_t>(stream.size());
        for (uint16_t n = 1; n <= 3; ++n) {
            Failures = 0;
            const bool read = ReadSection(PackPath(), n, out.data(), 2048);
            if (read && Failures != 0) std::abort();
            if (!read && Failures > 1) std::abort();
        }
        CodecState.Stream = nullptr;
        CodecState.StreamCapacity = 0;
        std::remove(PackPath().c_str());
    }
    return 0;
}
