// What the poll function pays each tick to decide whether to present: the
// idle case (nothing changed, or only the cycling entries that are off
// screen), and a changed screen (copy and recount of the used entries).
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/poll.h"
#include "platform/video.h"

namespace {

int Presents = 0;
void CountPresent(const uint8_t *, const uint8_t (*)[3]) {
    ++Presents;
}
const PlatformBackend Backend = {"bench",      nullptr, nullptr, nullptr,
                                 CountPresent, nullptr, nullptr, nullptr};

void SetUpScreen() {
    for (int i = 0; i < ScreenBytes; ++i)
        Screen[i] = static_cast<uint8_t>(i % 48);
    CurrentBackend = &Backend;
    GraphicsModeActive = true;
    InvalidatePresentation();
    PresentIfChanged();
    Presents = 1;
}

void BM_PresentIfChangedIdle(benchmark::State &state) {
    SetUpScreen();
    uint8_t v = 0;
    for (auto _ : state) {
        // The editor's two cycling entries, neither on screen.
        Palette[62][0] = ++v & 63;
        Palette[63][2] = v & 63;
        PresentIfChanged();
    }
    if (Presents != 1) state.SkipWithError("an idle screen was presented");
}
BENCHMARK(BM_PresentIfChangedIdle);

void BM_PresentIfChangedScreenChanged(benchmark::State &state) {
    SetUpScreen();
    uint8_t v = 0;
    for (auto _ : state) {
        Screen[32000] = ++v % 48;
        InvalidatePresentation(); // as if the frame interval had passed
        PresentIfChanged();
    }
}
BENCHMARK(BM_PresentIfChangedScreenChanged);

} // namespace
