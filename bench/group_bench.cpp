// A group of all 400 terrain pieces: what a pass of a group drag does
// because of the group (the move, the panel's fields, the frames over the
// picture) against rendering the view, which every such pass also does.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/group_editing.h"
#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "level/group.h"
#include "level/level_image.h"
#include "level/renderer.h"
#include "platform/video.h"

namespace {

struct FullLevel {
    std::vector<uint8_t> Terrain = std::vector<uint8_t>(ImageStoreBytes, 0);
    std::vector<uint8_t> Objects = std::vector<uint8_t>(ImageStoreBytes, 0);
    std::vector<uint8_t> Offscreen = std::vector<uint8_t>(BigBufferBytes, 0);
    std::vector<uint8_t> Scratch = std::vector<uint8_t>(BigBufferBytes, 0);

    FullLevel() {
        int offset = 0;
        for (int n = 0; n < 24; ++n) {
            const int w = 8 * (1 + n % 8), h = 8 + (n * 13) % 40;
            for (int i = 0; i < w * h / 2; ++i)
                Terrain[offset + i] = static_cast<uint8_t>(0x9A + i % 5);
            offset += w * h / 2;
        }
    }

    // The set, the level and the group anew: other benchmarks of the run
    // (in any order) change the same globals.
    void Apply() {
        std::memset(GroundData, 0, GroundDataBytes);
        GroundVariant = 16;
        int offset = 0;
        for (int n = 0; n < 24; ++n) {
            const int w = 8 * (1 + n % 8), h = 8 + (n * 13) % 40;
            uint8_t *d = GroundData + TerrainDescriptorOffset(n);
            d[0] = static_cast<uint8_t>(w), d[1] = static_cast<uint8_t>(h);
            d[2] = static_cast<uint8_t>(offset), d[3] = static_cast<uint8_t>(offset >> 8);
            offset += w * h / 2;
        }
        NewLevel();
        // Most of them in the first two views, where the frames are drawn.
        for (int i = 0; i < TerrainSlots; ++i)
            WriteTerrainEntry(LevelImage, i,
                              {static_cast<int16_t>(100 + (i * 37) % 560),
                               static_cast<int16_t>(20 + (i * 11) % 100),
                               static_cast<uint8_t>(i % 24), 0});
        SetDefaultSettings();
        EditorState.ViewX = 0;
        ClearSelection();
        OffscreenBuffer = Offscreen.data();
        DrawSurface = OffscreenBuffer;
        GroupClear();
        GroupAddAll();
    }
};

FullLevel &Level() {
    static FullLevel level;
    level.Apply();
    return level;
}

// One pass of a drag: the group moves a pixel (back and forth), the panel
// shows its new edges and the frames go over the picture.
void BM_GroupDragPass400(benchmark::State &state) {
    FullLevel &level = Level();
    int sign = 1;
    for (auto _ : state) {
        int mx = 0, my = 0;
        GroupMoveBy(sign, 0, mx, my);
        sign = -sign;
        GroupPanelRefresh();
        const DrawTarget picture(level.Scratch.data());
        GroupDrawOverlay();
        benchmark::ClobberMemory();
    }
    state.counters["members"] = Group.Count;
}
BENCHMARK(BM_GroupDragPass400)->Unit(benchmark::kMicrosecond);

void BM_GroupMove400(benchmark::State &state) {
    Level();
    int sign = 1;
    for (auto _ : state) {
        int mx = 0, my = 0;
        GroupMoveBy(sign, 0, mx, my);
        sign = -sign;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GroupMove400)->Unit(benchmark::kMicrosecond);

// The panel after a move: the group's new edges.
void BM_GroupPanel400(benchmark::State &state) {
    Level();
    GroupPanelDraw();
    for (auto _ : state) {
        GroupPanelRefresh();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GroupPanel400)->Unit(benchmark::kMicrosecond);

void BM_GroupFrames400(benchmark::State &state) {
    FullLevel &level = Level();
    for (auto _ : state) {
        const DrawTarget picture(level.Scratch.data());
        GroupDrawOverlay();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GroupFrames400)->Unit(benchmark::kMicrosecond);

// The yardstick: the render of the view that every moving pass makes.
void BM_RenderViewOf400(benchmark::State &state) {
    FullLevel &level = Level();
    std::vector<uint8_t> out(RenderBytes);
    for (auto _ : state) {
        RenderLevel(0, level.Terrain.data(), level.Objects.data(), out.data(), 0x2B);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderViewOf400)->Unit(benchmark::kMicrosecond);

} // namespace
