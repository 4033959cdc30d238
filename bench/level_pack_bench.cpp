// Level pack speed: scanning a full pack (ten levels decoded for the list),
// and a whole store into it (compress, prove, lay out the new pack).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "codec/codec.h"
#include "dialogs/level_files_menu.h"
#include "dialogs/pack_dialogs.h"
#include "level/level_image.h"
#include "pack/level_pack.h"
#include "platform/poll.h"
#include "platform/video.h"

namespace {

// A failure hook that just returns, so EncodeAndProve reports failure through its result instead
// of ending the program.
void Quiet() {}

// The same seed always gives the same level. All slots are cleared, then 150 terrain entries get x
// in 0..1499, y in 0..149 and piece 0..29.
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
    // The whole title is one letter chosen by the seed: seed 0 gives 'a', seed 27 gives 'b'.
    std::memset(level.Bytes + OffsetTitle, 'a' + seed % 26, TitleLength);
    return level;
}

LevelPackRecord FullPack() {
    FailureHook = Quiet;
    ProgressHook = nullptr;
    LevelPackRecord pack{};
    // Level i comes from seed i, and its proven section is appended directly after the previous
    // one.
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
    // Bytes processed counts the decoded level bytes of every slot, not the compressed pack, so
    // throughput is in uncompressed data.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * PackLevelSlots *
                            LevelImageBytes);
}
BENCHMARK(BM_ScanFullPack);

void BM_StoreIntoFullPack(benchmark::State &state) {
    LevelPackRecord pack = FullPack();
    TerminateRequest = 0;
    // The pack is scanned once outside the loop. Only compressing the level and laying out a new
    // pack with it inserted after entry 3 are timed.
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

// As a window shows a picture: every pixel through the palette into 32 bits.
uint32_t Shown[ScreenBytes];
int Presents = 0;
// Each palette component is shifted into its own byte of the 32-bit colour. For example, {63, 0,
// 0} becomes 63 << 18 = 0xFC0000.
void ShowPicture(const uint8_t *pixels, const uint8_t (*palette)[3]) {
    uint32_t colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = uint32_t{palette[i][0]} << 18 | uint32_t{palette[i][1]} << 10 |
                     uint32_t{palette[i][2]} << 2;
    for (int i = 0; i < ScreenBytes; ++i)
        Shown[i] = colours[pixels[i]];
    // Counts calls, read back after the loop as the "presents" counter.
    ++Presents;
}
// Only the fifth slot, the present procedure, is filled; all others are null.
const PlatformBackend ShowingBackend = {"bench",     nullptr, nullptr, nullptr,
                                        ShowPicture, nullptr, nullptr, nullptr};

// The same store with the progress panel open and its bar advancing, as in
// the editor: the difference to the store alone is what progress costs.
void StoreWithPanel(benchmark::State &state, CodecHook progress) {
    LevelPackRecord pack = FullPack();
    TerminateRequest = 0;
    ScanPackBytes("bench.dat", pack);
    const LevelImageRecord level = BenchLevel(99);
    // Graphics mode, drawing onto Screen and a clip window covering 0..319 by 0..199 let the panel
    // draw onto the screen and present through ShowPicture.
    CurrentBackend = &ShowingBackend;
    GraphicsModeActive = true;
    DrawSurface = Screen;
    ClipWindow = {0, 319, 0, 199};
    // With a null hook the encoder makes no progress calls, so the panel opens and closes but its
    // bar stays still.
    ProgressHook = progress;
    // Reset so the counter holds only this run's presents.
    Presents = 0;
    for (auto _ : state) {
        OpenCompressionPanel();
        std::vector<uint8_t> section;
        CompressLevelForPack(level, "bench.dat", section);
        CloseCompressionPanel();
        auto bytes = PackWithLevel(pack, PackPlacement::InsertAfter, 3, section);
        benchmark::DoNotOptimize(bytes.data());
    }
    // This is the total over all iterations, not a per-iteration figure.
    state.counters["presents"] = static_cast<double>(Presents);
    // These globals are put back so later benchmarks do not present through this backend.
    ProgressHook = nullptr;
    GraphicsModeActive = false;
    CurrentBackend = nullptr;
}
void BM_StoreIntoFullPackShowingProgress(benchmark::State &state) {
    StoreWithPanel(state, CompressionProgress);
}
// The panel alone: the bar never moves.
void BM_StoreIntoFullPackPanelOnly(benchmark::State &state) {
    StoreWithPanel(state, nullptr);
}
BENCHMARK(BM_StoreIntoFullPackShowingProgress);
BENCHMARK(BM_StoreIntoFullPackPanelOnly);

} // namespace
