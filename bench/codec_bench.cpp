// Codec speed: the indexed match search against the straightforward scan on
// a graphics-sized section, level encoding, and decoding throughput.
#include "codec/codec.h"

#include "gfx/graphic_set.h"
#include "level/level_image.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Rows of shapes in a few colours with some noise, as in graphic sets.
Bytes PictureLike(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes out;
    out.reserve(n);
    const size_t width = 40;
    Bytes row(width, 0);
    while (out.size() < n) {
        const int changes = static_cast<int>(rng() % 4);
        for (int c = 0; c < changes; ++c) {
            const size_t a = rng() % width;
            const size_t len = 1 + rng() % 12;
            const uint8_t colour = static_cast<uint8_t>(rng() % 3 == 0 ? 0 : rng() % 16);
            for (size_t i = a; i < a + len && i < width; ++i)
                row[i] = colour;
        }
        if (rng() % 5 == 0) row[rng() % width] = static_cast<uint8_t>(rng());
        for (size_t i = 0; i < width && out.size() < n; ++i)
            out.push_back(row[i]);
    }
    return out;
}

// A level with a realistic number of parts.
Bytes BusyLevel() {
    std::mt19937 rng(7);
    GraphicSetState.CurrentGraphicSet = 2;
    NewLevel();
    LevelImageRecord level = LevelImage;
    for (int i = 0; i < 12; ++i)
        WriteObjectEntry(level, i,
                         {static_cast<int16_t>(rng() % 1584), static_cast<int16_t>(rng() % 160),
                          static_cast<uint8_t>(rng() % 16), 0});
    for (int i = 0; i < 180; ++i)
        WriteTerrainEntry(level, i,
                          {static_cast<int16_t>(rng() % 1584), static_cast<int16_t>(rng() % 160),
                           static_cast<uint8_t>(rng() % 40), static_cast<uint8_t>(rng() % 2)});
    return Bytes(level.Bytes, level.Bytes + LevelImageBytes);
}

void Quiet() {
    FailureHook = nullptr;
    ProgressHook = nullptr;
}

// EncodeData alone, with the chosen match search.
void Encode(Bytes &data, Bytes &stream, bool scan) {
    CodecState.Data = data.data();
    CodecState.DataCapacity = static_cast<uint32_t>(data.size());
    CodecState.DataSizeLimit = static_cast<uint16_t>(data.size());
    CodecState.Stream = stream.data();
    CodecState.StreamCapacity = static_cast<uint32_t>(stream.size());
    CodecState.ScanMatcher = scan;
    EncodeData();
    CodecState.ScanMatcher = false;
}

void EncodePicture(benchmark::State &state, bool scan) {
    Quiet();
    Bytes data = PictureLike(60000, 1);
    Bytes stream(WorstCaseStreamBytes(60000));
    for (auto _ : state) {
        Encode(data, stream, scan);
        benchmark::DoNotOptimize(CodecState.ComPnt);
    }
    state.counters["stream"] = CodecState.ComPnt;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 60000);
}
void BM_EncodePicture60K_Indexed(benchmark::State &state) {
    EncodePicture(state, false);
}
void BM_EncodePicture60K_Scan(benchmark::State &state) {
    EncodePicture(state, true);
}
BENCHMARK(BM_EncodePicture60K_Indexed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodePicture60K_Scan)->Unit(benchmark::kMillisecond)->Iterations(2);

void EncodeLevel(benchmark::State &state, const Bytes &level) {
    Quiet();
    Bytes data = level;
    Bytes stream(WorstCaseStreamBytes(2048));
    for (auto _ : state) {
        Encode(data, stream, false);
        benchmark::DoNotOptimize(CodecState.ComPnt);
    }
    state.counters["stream"] = CodecState.ComPnt;
}
void BM_EncodeNewLevel(benchmark::State &state) {
    GraphicSetState.CurrentGraphicSet = 0;
    NewLevel();
    EncodeLevel(state, Bytes(LevelImage.Bytes, LevelImage.Bytes + LevelImageBytes));
}
void BM_EncodeBusyLevel(benchmark::State &state) {
    EncodeLevel(state, BusyLevel());
}
BENCHMARK(BM_EncodeNewLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeBusyLevel)->Unit(benchmark::kMicrosecond);

void BM_EncodeAndProveBusyLevel(benchmark::State &state) {
    Quiet();
    const Bytes level = BusyLevel();
    Bytes section;
    for (auto _ : state) {
        if (!EncodeAndProve(level.data(), 2048, section)) state.SkipWithError("not proved");
        benchmark::DoNotOptimize(section.data());
    }
}
BENCHMARK(BM_EncodeAndProveBusyLevel)->Unit(benchmark::kMicrosecond);

void Decode(benchmark::State &state, const Bytes &data) {
    Quiet();
    Bytes section;
    if (!EncodeAndProve(data.data(), static_cast<uint16_t>(data.size()), section)) {
        state.SkipWithError("not proved");
        return;
    }
    Bytes out;
    for (auto _ : state) {
        DecodeSectionBytes(section.data(), section.size(), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
void BM_DecodePicture60K(benchmark::State &state) {
    Decode(state, PictureLike(60000, 1));
}
void BM_DecodeBusyLevel(benchmark::State &state) {
    Decode(state, BusyLevel());
}
BENCHMARK(BM_DecodePicture60K)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeBusyLevel)->Unit(benchmark::kMicrosecond);

} // namespace
