// Level pack speed: scanning a full pack (ten levels decoded for the list),
// and a whole store into it (compress, prove, lay out the new pack).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "codec/codec.h"
#include "level/level_image.h"
#include "pack/level_pack.h"
#include "platform/poll.h"

namespace {

void Quiet() {}

LevelImageRecord BenchLevel(unsigned seed) {
    LevelImageRecord level{};
    std::mt19937 rng(seed);
    for (int slot = 0; slot < ObjectSlots; ++slot)
        ClearObjectSlot(level, slot);
    for (int slot = 0; slot < TerrainSlots; ++slot)
        ClearTerrainSlot(level, slot);
    for (int slot = 0; slot < 150; ++slot)
        WriteTerrainEntry(level, slot,
                          TerrainEntry{static_cast<int16_t>(rng() % 1500),
                                       static_cast<int16_t>(rng() % 150),
                                       static_cast<uint8_t>(rng() % 30), 0});
    std::memset(level.Bytes + OffsetTitle, 'a' + seed % 26, TitleLength);
    return level;
}

LevelPackRecord FullPack() {
    FailureHook = Quiet;
    ProgressHook = nullptr;
    LevelPackRecord pack{};
    for (unsigned i = 0; i < PackLevelSlots; ++i) {
        std::vector<uint8_t> section;
        const LevelImageRecord level = BenchLevel(i);
        EncodeAndProve(level.Bytes, LevelImageBytes, section);
        pack.Bytes.insert(pack.Bytes.end(), section.begin(), section.end());
    }
    return pack;
}

void BM_ScanFullPack(benchmark::State &state) {
    LevelPackRecord pack = FullPack();
    TerminateRequest = 0;
    for (auto _ : state) {
        ScanPackBytes("bench.dat", pack);
        benchmark::DoNotOptimize(pack.Count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * PackLevelSlots *
                            LevelImageBytes);
}
BENCHMARK(BM_ScanFullPack);

void BM_StoreIntoFullPack(benchmark::State &state) {
    LevelPackRecord pack = FullPack();
    TerminateRequest = 0;
    ScanPackBytes("bench.dat", pack);
    const LevelImageRecord level = BenchLevel(99);
    for (auto _ : state) {
        std::vector<uint8_t> section;
        CompressLevelForPack(level, "bench.dat", section);
        auto bytes = PackWithLevel(pack, PackPlacement::InsertAfter, 3, section);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_StoreIntoFullPack);

} // namespace
