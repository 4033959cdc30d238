// Decoding an extended set's picture file of about 40 KB: the section codec
// and the run-length chunks into 960 x 160 pixels.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "codec/codec.h"
#include "gfx/extended_picture.h"

namespace {

// Installed as FailureHook so that a codec failure returns to the caller with a false result,
// where the default TextModeFailure would end the program.
void IgnoreFailure() {}

// A linear congruential step on s that returns bits 16..31 of the new state, so results lie in
// 0..65535; the same seed always gives the same sequence, so the file is the same on every run.
uint32_t Next(uint32_t &s) {
    s = s * 1664525u + 1013904223u;
    return s >> 16;
}

// The top 13 rows of every chunk empty, the other 27 noisy: a file of about
// 40 KB whose start compresses, as the decoder needs.
std::vector<uint8_t> FortyKilobyteFile() {
    auto picture = std::make_unique<SpecialPictureRecord>();
    uint32_t seed = 5;
    // Palette entries are 0..63.
    for (int i = 0; i < 24; ++i)
        picture->Palette[i] = static_cast<uint8_t>(Next(seed) % 64);
    // Only pixels in the noisy rows draw from the generator, so the random sequence follows the
    // row layout.
    for (int y = 0; y < SpecialPictureHeight; ++y)
        for (int x = 0; x < SpecialPictureWidth; ++x)
            picture->Pixels[y * SpecialPictureWidth + x] =
                y % SpecialChunkRows < 13 ? 0 : static_cast<uint8_t>(Next(seed) % 8);
    const std::vector<uint8_t> data = EncodeSpecialPictureData(*picture);
    std::vector<uint8_t> file;
    // Both hooks are set before encoding: a failure comes back as false, and a null ProgressHook
    // means no progress calls.
    FailureHook = IgnoreFailure;
    ProgressHook = nullptr;
    // EncodeAndProve takes a 16-bit size, so larger data is refused before the cast could cut it
    // short. Either failure leaves the file empty, and both benchmarks then skip with an error.
    if (data.size() > 0xFFFF ||
        !EncodeAndProve(data.data(), static_cast<uint16_t>(data.size()), file))
        file.clear();
    return file;
}

void BM_DecodeSpecialPicture(benchmark::State &state) {
    // Built once on the first run and kept for later runs of this benchmark; the chunk benchmark
    // builds its own static copy.
    static const std::vector<uint8_t> file = FortyKilobyteFile();
    auto picture = std::make_unique<SpecialPictureRecord>();
    // One untimed decode checks the file first, so a bad file skips with an error instead of
    // timing failed calls.
    if (file.empty() || !DecodeSpecialPictureFile(file.data(), file.size(), *picture)) {
        state.SkipWithError("the picture did not compress or decode");
        return;
    }
    for (auto _ : state) {
        const bool ok = DecodeSpecialPictureFile(file.data(), file.size(), *picture);
        benchmark::DoNotOptimize(ok);
        benchmark::ClobberMemory();
    }
    state.counters["file_bytes"] = static_cast<double>(file.size());
    // Throughput is counted in compressed file bytes per iteration.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_DecodeSpecialPicture)->Unit(benchmark::kMicrosecond);

// The run-length chunks alone, from the section's decoded data.
void BM_DecodeSpecialPictureChunks(benchmark::State &state) {
    static const std::vector<uint8_t> file = FortyKilobyteFile();
    std::vector<uint8_t> data;
    auto picture = std::make_unique<SpecialPictureRecord>();
    // The section is decoded once outside the loop, so only the run-length step is timed. The gap
    // to BM_DecodeSpecialPicture is the section codec's share.
    if (file.empty() || !DecodeSectionBytes(file.data(), file.size(), data)) {
        state.SkipWithError("the picture did not compress or decode");
        return;
    }
    for (auto _ : state) {
        const bool ok = DecodeSpecialPictureData(data.data(), data.size(), *picture);
        benchmark::DoNotOptimize(ok);
        benchmark::ClobberMemory();
    }
    // This counts the decoded data, not the file.
    state.counters["data_bytes"] = static_cast<double>(data.size());
}
BENCHMARK(BM_DecodeSpecialPictureChunks)->Unit(benchmark::kMicrosecond);

} // namespace
