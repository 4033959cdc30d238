// The general layout in the real program under an input script: the view
// slider, the Sp box and a held scroll button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/font.h"
#include "platform/video.h"
#include "support/e2e.h"
#include "ui/color_scheme.h"
#include "ui/numbers.h"

namespace {

// The Sp box (270, 170, 26 x 8, four cells) shows exactly `text`.
bool SpShows(const ScreenDump &d, const std::string &text) {
    if (!d.Ok) return false;
    static uint8_t scratch[ScreenBytes];
    std::memset(scratch, 0, sizeof scratch);
    uint8_t *const surface = DrawSurface;
    DrawSurface = scratch;
    const int tx = 270 + 2, ty = 170 + 2;
    DrawText(tx, ty, 1, text);
    DrawSurface = surface;
    for (int y = ty; y < ty + 6; ++y)
        for (int x = tx; x < tx + 24; ++x)
            if ((d.At(x, y) == ColEditedText) != (scratch[y * 320 + x] != 0)) return false;
    return true;
}

TEST(PanelInProgram, SliderReaches1260TheSpBox1264AndAHeldArrowRepeats) {
    TempDir dir;
    WriteSampleData(dir.Path());
    const RunResult r = RunDravoli(dir.Path(), "move 160 100\n"
                                               "wait 300\n"
                                               "click 285 190\n" // the slider's far right
                                               "move 200 197\n"
                                               "wait 2\n"
                                               "dump slider.dump\n"
                                               "click 283 174\n" // the Sp box
                                               "type 1264\n"
                                               "key Enter\n"
                                               "move 201 197\n"
                                               "wait 2\n"
                                               "dump typed.dump\n"
                                               "move 200 190\n" // the left button, held 1 s
                                               "down\n"
                                               "wait 100\n"
                                               "up\n"
                                               "move 201 197\n"
                                               "wait 2\n"
                                               "dump held.dump\n"
                                               "key Escape\n"
                                               "key y\n");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;

    const ScreenDump slider = LoadDump(dir.File("slider.dump"));
    EXPECT_TRUE(SpShows(slider, "1260"));
    EXPECT_EQ(slider.At(206 + 63 + 8, 190), ColHandleFace);
    EXPECT_TRUE(SpShows(LoadDump(dir.File("typed.dump")), "1264"));

    // Pressed, then repeated by the wake-up timer: after 0.5 s, then every 0.1 s.
    const ScreenDump held = LoadDump(dir.File("held.dump"));
    int steps = -1;
    for (int k = 0; k <= 20 && steps < 0; ++k)
        if (SpShows(held, IntToStr(1264 - 8 * k, 4))) steps = k;
    EXPECT_GE(steps, 5);
    EXPECT_LE(steps, 8);
}

} // namespace
