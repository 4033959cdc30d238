// Rendering a dense level and loading a graphic set, against memset of one
// level view as the yardstick.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "codec/codec.h"
#include "gfx/graphic_set.h"
#include "level/level_image.h"
#include "level/renderer.h"

#include "bench/baseline_renderer.h"

namespace {

// The same linear congruential step as elsewhere, returning bits 16..31 of the new state.
uint32_t Next(uint32_t &s) {
    s = s * 1664525u + 1013904223u;
    return s >> 16;
}

// 24 pieces and 10 objects of mixed sizes, with ragged transparent edges.
struct DenseSet {
    std::vector<uint8_t> Terrain = std::vector<uint8_t>(ImageStoreBytes, 0);
    std::vector<uint8_t> Objects = std::vector<uint8_t>(ImageStoreBytes, 0);
    // The descriptors built by the constructor are kept here so Apply can restore them.
    std::vector<uint8_t> Ground = std::vector<uint8_t>(GroundDataBytes, 0);

    // The descriptors anew: other benchmarks of the run (in any order)
    // load sets of their own.
    void Apply() const {
        // GroundData is shared with other benchmarks, so each run copies the saved descriptors
        // back before rendering.
        std::memcpy(GroundData, Ground.data(), GroundDataBytes);
        GroundVariant = 16;
    }

    // Descriptors are written directly into GroundData and saved into Ground at the end. Terrain
    // piece n is 8 * (1 + n % 12) wide and 8 + (n * 13) % 72 high. For example, n = 5 gives 48 by
    // 73 and takes 48 * 73 / 2 = 1752 bytes from its offset.
    DenseSet() {
        std::memset(GroundData, 0, GroundDataBytes);
        GroundVariant = 16;
        uint32_t seed = 1;
        int offset = 0;
        for (int n = 0; n < 24; ++n) {
            const int w = 8 * (1 + n % 12), h = 8 + (n * 13) % 72;
            uint8_t *d = GroundData + TerrainDescriptorOffset(n);
            d[0] = static_cast<uint8_t>(w), d[1] = static_cast<uint8_t>(h);
            // The offset is stored low byte first in d[2] and d[3].
            d[2] = static_cast<uint8_t>(offset), d[3] = static_cast<uint8_t>(offset >> 8);
            for (int i = 0; i < w * h / 2; ++i)
                Terrain[offset + i] = static_cast<uint8_t>(Next(seed) % 8 == 0 ? 0 : 0x9A + i % 5);
            offset += w * h / 2;
        }
        offset = 0;
        for (int n = 0; n < 10; ++n) {
            const int w = 16 + 8 * (n % 4), h = 16 + 4 * (n % 5);
            uint8_t *d = GroundData + ObjectDescriptorOffset(n);
            d[3] = 4, d[4] = static_cast<uint8_t>(w), d[5] = static_cast<uint8_t>(h);
            d[21] = static_cast<uint8_t>(offset), d[22] = static_cast<uint8_t>(offset >> 8);
            for (int i = 0; i < w * h / 2; ++i)
                Objects[offset + i] = static_cast<uint8_t>(0x35 + i % 3);
            // The offset moves on by 20 times the bytes filled, so the rest of each region stays
            // zero. For example, n = 1 is 24 by 20, fills 240 bytes and moves the offset on by
            // 4800.
            offset += w * h / 2 * 5 * 4;
        }
        std::memcpy(Ground.data(), GroundData, GroundDataBytes);
    }
};

void FillDenseLevel() {
    std::memset(LevelImage.Bytes, 0, LevelImageBytes);
    // Every slot is then written by the loop below.
    std::memset(LevelImage.Bytes + OffsetTerrainPieces, 0xFF, TerrainSlots * 4);
    uint32_t seed = 7;
    for (int i = 0; i < TerrainSlots; ++i) {
        const uint8_t flags = static_cast<uint8_t>(Next(seed) % 8);
        // The braced list evaluates its Next calls left to right, so x, y and piece take
        // successive values. x is reduced in unsigned arithmetic and then narrowed to int16_t,
        // giving -40..1599; y gives -20..159.
        WriteTerrainEntry(LevelImage, i,
                          {static_cast<int16_t>(Next(seed) % 1640 - 40),
                           static_cast<int16_t>(Next(seed) % 180 - 20),
                           static_cast<uint8_t>(Next(seed) % 24), flags});
    }
    for (int i = 0; i < ObjectSlots; ++i)
        WriteObjectEntry(LevelImage, i,
                         {static_cast<int16_t>(i * 50), static_cast<int16_t>(Next(seed) % 150),
                          static_cast<uint8_t>(i % 10), static_cast<uint8_t>(Next(seed) % 8)});
    // Steel y is a multiple of 4 in 0..124, and the width is 4 + 4 * (i % 16), so i = 3 gives 16.
    for (int i = 0; i < SteelSlots; ++i)
        WriteSteelEntry(LevelImage, i,
                        {static_cast<int16_t>(i * 48),
                         static_cast<int16_t>(Next(seed) % 128 / 4 * 4),
                         static_cast<uint8_t>(4 + 4 * (i % 16)), 16});
}

void RenderDense(benchmark::State &state, bool before) {
    // The set is built once per process. Apply then restores its descriptors on each call, and the
    // level is rebuilt, since other benchmarks change both.
    static DenseSet set;
    set.Apply();
    FillDenseLevel();
    std::vector<uint8_t> out(RenderBytes);
    // The view position comes from the benchmark argument: 0, 320, 640, 960 or 1264.
    const auto view = static_cast<int16_t>(state.range(0));
    // A figure for a wrong picture is worth nothing: both must draw the same.
    std::vector<uint8_t> old(RenderBytes);
    BaselineRenderer::RenderLevel(view, set.Terrain.data(), set.Objects.data(), old.data(), 0x7F);
    RenderLevel(view, set.Terrain.data(), set.Objects.data(), out.data(), 0x7F);
    // A single untimed render by both versions must match byte for byte before any timing starts.
    if (out != old) {
        state.SkipWithError("RenderLevel draws another picture than before its speed-up");
        return;
    }
    for (auto _ : state) {
        // Both variants pay the same branch inside the loop, so the ratio between them is
        // unaffected.
        if (before)
            BaselineRenderer::RenderLevel(view, set.Terrain.data(), set.Objects.data(), out.data(),
                                          0x7F);
        else
            RenderLevel(view, set.Terrain.data(), set.Objects.data(), out.data(), 0x7F);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
void BM_RenderLevel(benchmark::State &state) {
    RenderDense(state, false);
}
// The frozen copy of RenderLevel before its speed-up, for the ratio.
void BM_RenderLevel_Before(benchmark::State &state) {
    RenderDense(state, true);
}
BENCHMARK(BM_RenderLevel)->Arg(0)->Arg(320)->Arg(640)->Arg(960)->Arg(1264);
BENCHMARK(BM_RenderLevel_Before)->Arg(0)->Arg(320)->Arg(640)->Arg(960)->Arg(1264);

// Clearing a buffer of one view's size, as a lower bound for a render.
void BM_MemsetView(benchmark::State &state) {
    std::vector<uint8_t> out(RenderBytes);
    for (auto _ : state) {
        std::memset(out.data(), 0, RenderBytes);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemsetView);

void IgnoreFailure() {}

// A set of about the size of our samples: 40 KB of terrain planes, 24 KB of
// object frames, with texture that compresses as real art does.
void BM_LoadGraphicSet(benchmark::State &state) {
    FailureHook = IgnoreFailure;
    ProgressHook = nullptr;
    // mkdtemp replaces the XXXXXX to make a fresh directory. The working directory is moved there
    // because the set is written and loaded by bare file names.
    char pattern[] = "/tmp/dravoli-bench-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);

    // Terrain and object data each start with 64 zero bytes, so the first piece's offset is 64.
    std::vector<uint8_t> ground(1056, 0), terrain(64, 0), objects(64, 0);
    uint32_t seed = 3;
    for (int n = 0; n < 24; ++n) {
        const int w = 16 + 8 * (n % 10), h = 16 + (n * 7) % 48;
        const int offset = static_cast<int>(terrain.size());
        // Terrain descriptors sit at 448 + 8n. Piece n = 1 is 24 by 23 and gets 4 * 23 * 24 / 8 =
        // 276 bytes.
        uint8_t *d = &ground[448 + 8 * n];
        d[0] = static_cast<uint8_t>(w), d[1] = static_cast<uint8_t>(h);
        d[2] = static_cast<uint8_t>(offset), d[3] = static_cast<uint8_t>(offset >> 8);
        for (int i = 0; i < 4 * h * w / 8; ++i)
            terrain.push_back(static_cast<uint8_t>(Next(seed) % 4 ? 0xFF : Next(seed)));
    }
    for (int n = 0; n < 10; ++n) {
        const int w = 32, h = 16 + 4 * (n % 4), frames = 6;
        const int offset = static_cast<int>(objects.size());
        // Object descriptors sit at 28n. With 6 frames, object 0 (32 by 16) gets 6 * 5 * 16 * 32 /
        // 8 = 1920 bytes.
        uint8_t *d = &ground[28 * n];
        d[3] = frames, d[4] = w, d[5] = static_cast<uint8_t>(h);
        d[21] = static_cast<uint8_t>(offset), d[22] = static_cast<uint8_t>(offset >> 8);
        for (int i = 0; i < frames * 5 * h * w / 8; ++i)
            objects.push_back(static_cast<uint8_t>(Next(seed) % 3 ? 0x0F : Next(seed)));
    }
    std::vector<uint8_t> a, b;
    if (!EncodeAndProve(terrain.data(), static_cast<uint16_t>(terrain.size()), a) ||
        !EncodeAndProve(objects.data(), static_cast<uint16_t>(objects.size()), b)) {
        state.SkipWithError("the sample set did not compress");
    } else {
        // vgagr0.dat holds the terrain section followed directly by the object section.
        a.insert(a.end(), b.begin(), b.end());
        std::ofstream("ground0o.dat", std::ios::binary)
            .write(reinterpret_cast<const char *>(ground.data()), 1056);
        std::ofstream("vgagr0.dat", std::ios::binary)
            .write(reinterpret_cast<const char *>(a.data()),
                   static_cast<std::streamsize>(a.size()));
        std::vector<uint8_t> t(ImageStoreBytes), o(ImageStoreBytes), w(ImageStoreBytes);
        for (auto _ : state)
            if (!LoadGraphicSet(0, t.data(), o.data(), w.data()))
                state.SkipWithError("load failed");
        // The counter holds the uncompressed sizes, including the 64 leading bytes of each part.
        state.counters["bytes"] = static_cast<double>(terrain.size() + objects.size());
    }
    // The working directory is restored and the temporary directory removed on both the success
    // and the failure path.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadGraphicSet)->Unit(benchmark::kMicrosecond);

} // namespace
