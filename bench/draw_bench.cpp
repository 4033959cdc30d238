// Whole-screen primitives beside the plain memory operations they must keep up with.
#include <benchmark/benchmark.h>

#include "platform/font.h"
#include "platform/video.h"

#include <cstring>
#include <vector>

namespace {

void BM_MemsetScreen(benchmark::State &state) {
    std::vector<uint8_t> target(ScreenBytes);
    uint8_t colour = 0;
    for (auto _ : state) {
        // The colour changes every pass, so no pass writes the same value as the one before, and
        // ClobberMemory makes the writes count as observed.
        std::memset(target.data(), ++colour, ScreenBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * ScreenBytes);
}
BENCHMARK(BM_MemsetScreen);

void BM_FillBoxScreen(benchmark::State &state) {
    // Sets the global surface and a clip window of x 0..319 and y 0..199 before FillBox draws the
    // same inclusive corners.
    DrawSurface = Screen;
    ClipWindow = {0, 319, 0, 199};
    uint8_t colour = 0;
    for (auto _ : state) {
        FillBox(0, 0, 319, 199, ++colour);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * ScreenBytes);
}
BENCHMARK(BM_FillBoxScreen);

void BM_MemcpyScreen(benchmark::State &state) {
    std::vector<uint8_t> source(ScreenBytes, 7), target(ScreenBytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), ScreenBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * ScreenBytes);
}
BENCHMARK(BM_MemcpyScreen);

void BM_PutRowsScreen(benchmark::State &state) {
    std::vector<uint8_t> offscreen(ScreenBytes, 7);
    DrawSurface = Screen;
    for (auto _ : state) {
        // Copies rows 0 to 199 from the buffer to the draw surface, for comparison with the memcpy
        // run.
        PutRows(0, 199, offscreen.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * ScreenBytes);
}
BENCHMARK(BM_PutRowsScreen);

// The mouse cursor: save the 9 x 16 area, draw the pointer, put the area back.
void BM_CursorCycle(benchmark::State &state) {
    DrawSurface = Screen;
    uint8_t under[9 * 16], pointer[9 * 16];
    for (int i = 0; i < 9 * 16; ++i)
        pointer[i] = i % 3 ? 255 : 20;
    int16_t x = 0;
    for (auto _ : state) {
        // Steps x by 7 within -5..324, for example 0, 2, 4, 6, so some passes start left of 0 or
        // end right of 319.
        x = static_cast<int16_t>((x + 7) % 330 - 5);
        // Save, draw, then restore from the saved area, so each pass leaves the screen as it found
        // it.
        GetImage(x, 100, x + 8, 115, under);
        PutImageTransparent(x, 100, x + 8, 115, pointer);
        PutImage(x, 100, x + 8, 115, under);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CursorCycle);

void BM_DrawTextLine(benchmark::State &state) {
    DrawSurface = Screen;
    const std::string_view text = "The quick brown fox jumps over the lazy dog. 0123456789";
    for (auto _ : state) {
        DrawText(0, 100, 15, text);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawTextLine);

} // namespace
