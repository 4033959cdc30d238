// Codec speed: the indexed match search against the straightforward scan on
// a graphics-sized section, level encoding, and decoding throughput. The
// _Before runs use the frozen copy of the codec before its speed-up, so that
// one run gives the ratios.
#include "codec/codec.h"

#include "bench/baseline_codec.h"

#include "gfx/graphic_set.h"
#include "level/level_image.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Rows of shapes in a few colours with some noise, as in graphic sets.
Bytes PictureLike(size_t n, unsigned seed) {
    // Fixed seed, so each run with the same seed yields the same bytes and the indexed, scan and
    // _Before runs all see the same input.
    std::mt19937 rng(seed);
    Bytes out;
    out.reserve(n);
    const size_t width = 40;
    Bytes row(width, 0);
    // One 40-byte row is edited a little and appended on each pass, so most of the output repeats
    // the previous row, which gives the matcher long matches.
    while (out.size() < n) {
        // Zero to three runs per pass, each 1..12 bytes long in one colour: a third of the time 0,
        // otherwise 0..15.
        const int changes = static_cast<int>(rng() % 4);
        for (int c = 0; c < changes; ++c) {
            const size_t a = rng() % width;
            const size_t len = 1 + rng() % 12;
            const uint8_t colour = static_cast<uint8_t>(rng() % 3 == 0 ? 0 : rng() % 16);
            // Runs that start near the right end are cut at the row's width rather than wrapping.
            for (size_t i = a; i < a + len && i < width; ++i)
                row[i] = colour;
        }
        // About one pass in five sets one byte to any value 0..255, outside the 0..15 colours.
        if (rng() % 5 == 0) row[rng() % width] = static_cast<uint8_t>(rng());
        // The last row is cut short once n bytes are out; for example, 60000 bytes is exactly 1500
        // rows of 40.
        for (size_t i = 0; i < width && out.size() < n; ++i)
            out.push_back(row[i]);
    }
    return out;
}

// A level with a realistic number of parts.
Bytes BusyLevel() {
    // Seed 7 is fixed, so the current and _Before runs encode the same level.
    std::mt19937 rng(7);
    GraphicSetState.CurrentGraphicSet = 2;
    NewLevel();
    // The parts are written into a copy, so the global LevelImage stays as NewLevel left it.
    LevelImageRecord level = LevelImage;
    // Twelve objects with x below 1584, y below 160, object numbers 0..15 and flags 0.
    for (int i = 0; i < 12; ++i)
        WriteObjectEntry(level, i,
                         {static_cast<int16_t>(rng() % 1584), static_cast<int16_t>(rng() % 160),
                          static_cast<uint8_t>(rng() % 16), 0});
    // 180 terrain pieces with numbers 0..39 and flags 0 or 1.
    for (int i = 0; i < 180; ++i)
        WriteTerrainEntry(level, i,
                          {static_cast<int16_t>(rng() % 1584), static_cast<int16_t>(rng() % 160),
                           static_cast<uint8_t>(rng() % 40), static_cast<uint8_t>(rng() % 2)});
    return Bytes(level.Bytes, level.Bytes + LevelImageBytes);
}

// Clears the global failure and progress hooks before the timed loops.
void Quiet() {
    FailureHook = nullptr;
    ProgressHook = nullptr;
}

// EncodeData alone, with the chosen match search.
void Encode(Bytes &data, Bytes &stream, bool scan, bool before = false) {
    // The codec works on the shared CodecState, so the buffers and limits are set again on every
    // call.
    CodecState.Data = data.data();
    CodecState.DataCapacity = static_cast<uint32_t>(data.size());
    // The size limit is 16 bits wide; the 60000 and 2048 byte inputs used here fit it.
    CodecState.DataSizeLimit = static_cast<uint16_t>(data.size());
    CodecState.Stream = stream.data();
    CodecState.StreamCapacity = static_cast<uint32_t>(stream.size());
    CodecState.ScanMatcher = scan;
    if (before)
        BaselineCodec::EncodeData();
    else
        EncodeData();
    // ScanMatcher is reset, so a later benchmark using the current codec gets the indexed search
    // by default.
    CodecState.ScanMatcher = false;
}

void EncodePicture(benchmark::State &state, bool scan) {
    Quiet();
    Bytes data = PictureLike(60000, 1);
    // Data and stream are built once, outside the timed loop; the stream is sized by
    // WorstCaseStreamBytes for the input size.
    Bytes stream(WorstCaseStreamBytes(60000));
    for (auto _ : state) {
        Encode(data, stream, scan);
        // Keeps ComPnt in use, so the encode cannot be dropped as dead work.
        benchmark::DoNotOptimize(CodecState.ComPnt);
    }
    // Reports where ComPnt stood after the last pass.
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
// The scan run is fixed at two iterations instead of a count chosen by the library.
BENCHMARK(BM_EncodePicture60K_Scan)->Unit(benchmark::kMillisecond)->Iterations(2);

void EncodeLevel(benchmark::State &state, const Bytes &level, bool before) {
    Quiet();
    Bytes data = level;
    // Stream room is for 2048 bytes of data, the size EncodeAndProve is given for a level below.
    Bytes stream(WorstCaseStreamBytes(2048));
    for (auto _ : state) {
        Encode(data, stream, false, before);
        benchmark::DoNotOptimize(CodecState.ComPnt);
    }
    state.counters["stream"] = CodecState.ComPnt;
}
Bytes NewLevelBytes() {
    // Set 0 here, while BusyLevel uses set 2.
    GraphicSetState.CurrentGraphicSet = 0;
    NewLevel();
    return Bytes(LevelImage.Bytes, LevelImage.Bytes + LevelImageBytes);
}
void BM_EncodeNewLevel(benchmark::State &state) {
    EncodeLevel(state, NewLevelBytes(), false);
}
void BM_EncodeNewLevel_Before(benchmark::State &state) {
    EncodeLevel(state, NewLevelBytes(), true);
}
void BM_EncodeBusyLevel(benchmark::State &state) {
    EncodeLevel(state, BusyLevel(), false);
}
void BM_EncodeBusyLevel_Before(benchmark::State &state) {
    EncodeLevel(state, BusyLevel(), true);
}
BENCHMARK(BM_EncodeNewLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeNewLevel_Before)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeBusyLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeBusyLevel_Before)->Unit(benchmark::kMicrosecond);

void BM_EncodeAndProveBusyLevel(benchmark::State &state) {
    Quiet();
    const Bytes level = BusyLevel();
    Bytes section;
    for (auto _ : state) {
        // Encoding plus proof is timed as one step; a failed proof marks the run as an error.
        if (!EncodeAndProve(level.data(), 2048, section)) state.SkipWithError("not proved");
        benchmark::DoNotOptimize(section.data());
    }
}
BENCHMARK(BM_EncodeAndProveBusyLevel)->Unit(benchmark::kMicrosecond);

// DecodeData alone on a proved section, into a buffer of the data's size.
void Decode(benchmark::State &state, const Bytes &data, bool before) {
    Quiet();
    Bytes section;
    // Encoded and proved once before timing, so only decoding is measured.
    if (!EncodeAndProve(data.data(), static_cast<uint16_t>(data.size()), section)) {
        state.SkipWithError("not proved");
        return;
    }
    Bytes out(data.size());
    for (auto _ : state) {
        // Each pass copies the header back into CodecState and repoints stream and data, because
        // DecodeData reads and changes that shared state; the section is the header followed by
        // the stream.
        std::copy(section.begin(), section.begin() + SectionHeaderBytes, CodecState.Header.Bytes);
        CodecState.Stream = section.data() + SectionHeaderBytes;
        CodecState.StreamCapacity = static_cast<uint32_t>(section.size() - SectionHeaderBytes);
        CodecState.Data = out.data();
        CodecState.DataCapacity = static_cast<uint32_t>(out.size());
        if (before)
            BaselineCodec::DecodeData();
        else
            DecodeData();
        benchmark::DoNotOptimize(out.data());
    }
    // Only the last pass's output is checked; a codec error or any byte that differs marks the run
    // as failed.
    if (CodecState.CodecError != CodecOk || out != data) state.SkipWithError("decoded wrong");
    // Throughput counts decoded data bytes, not stream bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
void BM_DecodePicture60K(benchmark::State &state) {
    Decode(state, PictureLike(60000, 1), false);
}
void BM_DecodePicture60K_Before(benchmark::State &state) {
    Decode(state, PictureLike(60000, 1), true);
}
void BM_DecodeBusyLevel(benchmark::State &state) {
    Decode(state, BusyLevel(), false);
}
void BM_DecodeBusyLevel_Before(benchmark::State &state) {
    Decode(state, BusyLevel(), true);
}
BENCHMARK(BM_DecodePicture60K)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodePicture60K_Before)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeBusyLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeBusyLevel_Before)->Unit(benchmark::kMicrosecond);

} // namespace
