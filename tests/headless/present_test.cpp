// Presentation costs nothing while what is visible stays the same, also when
// palette entries that no pixel uses keep changing; the screen is looked at
// only after a primitive drew on it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/font.h"
#include "platform/poll.h"
#include "platform/video.h"

namespace {

int Presents = 0;
uint8_t ShownPixel = 0;
uint8_t ShownRed = 0;

void CountingPresent(const uint8_t *pixels, const uint8_t (*palette)[3]) {
    ++Presents;
    ShownPixel = pixels[0];
    ShownRed = palette[pixels[0]][0];
}

const PlatformBackend CountingBackend = {
    "counting", nullptr, nullptr, nullptr, CountingPresent, nullptr, nullptr, nullptr,
};

void AfterFrameInterval() {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

} // namespace

TEST(PresentIfChanged, PresentsOnlyWhatIsVisiblyNewAtMost60TimesASecond) {
    std::memset(Screen, 7, ScreenBytes);
    std::memset(Palette, 0, sizeof Palette);
    CurrentBackend = &CountingBackend;
    GraphicsModeActive = false;
    PresentIfChanged();
    EXPECT_EQ(Presents, 0); // text mode: no picture to show
    GraphicsModeActive = true;
    InvalidatePresentation();

    PresentIfChanged();
    EXPECT_EQ(Presents, 1);
    AfterFrameInterval();
    PresentIfChanged();
    EXPECT_EQ(Presents, 1);

    // The cycling entries of the editor, not on screen.
    Palette[62][0] = 40;
    Palette[63][2] = 10;
    PresentIfChanged();
    EXPECT_EQ(Presents, 1);

    Palette[7][0] = 33;
    PresentIfChanged();
    EXPECT_EQ(Presents, 2);
    EXPECT_EQ(ShownRed, 33);

    // A change right after a presentation waits for the next poll after the
    // frame interval, and is not lost.
    FillBox(0, 0, 0, 0, 63);
    PresentIfChanged();
    EXPECT_EQ(Presents, 2);
    AfterFrameInterval();
    PresentIfChanged();
    EXPECT_EQ(Presents, 3);
    EXPECT_EQ(ShownPixel, 63);

    // Now entry 63 is on screen: its cycling shows.
    AfterFrameInterval();
    Palette[63][0] = 50;
    PresentIfChanged();
    EXPECT_EQ(Presents, 4);
    EXPECT_EQ(ShownRed, 50);

    // Back to unused once the pixel is gone.
    AfterFrameInterval();
    FillBox(0, 0, 0, 0, 7);
    PresentIfChanged();
    EXPECT_EQ(Presents, 5);
    AfterFrameInterval();
    Palette[63][0] = 51;
    PresentIfChanged();
    EXPECT_EQ(Presents, 5);

    // Drawing what is already there is no change.
    AfterFrameInterval();
    FillBox(0, 0, 0, 0, 7);
    PresentIfChanged();
    EXPECT_EQ(Presents, 5);

    // Bytes written behind the primitives' back count once they say so.
    AfterFrameInterval();
    Screen[0] = 9;
    PresentIfChanged();
    EXPECT_EQ(Presents, 5);
    NoteScreenDrawn();
    PresentIfChanged();
    EXPECT_EQ(Presents, 6);

    InvalidatePresentation();
    PresentIfChanged();
    EXPECT_EQ(Presents, 7);

    CurrentBackend = nullptr;
    GraphicsModeActive = false;
}

TEST(PresentIfChanged, EveryPrimitiveThatDrawsOnTheScreenSaysSo) {
    static uint8_t offscreen[ScreenBytes];
    static uint8_t image[32 * 32];
    struct Case {
        const char *Name;
        void (*Draw)();
    } cases[] = {
        {"ClearSurface", [] { ClearSurface(1); }},
        {"PutRows", [] { PutRows(3, 4, offscreen); }},
        {"DrawLine", [] { DrawLine(0, 0, 9, 5, 1); }},
        {"DrawVLine", [] { DrawVLine(5, 0, 9, 1); }},
        {"DrawHLine", [] { DrawHLine(5, 0, 9, 1); }},
        {"FillBox", [] { FillBox(1, 1, 4, 4, 1); }},
        {"DrawFrame", [] { DrawFrame(1, 1, 9, 9, 1); }},
        {"RestoreFrameEdges", [] { RestoreFrameEdges(1, 1, 9, 9, image); }},
        {"PutImage", [] { PutImage(1, 1, 9, 9, image); }},
        {"PutImageTransparent", [] { PutImageTransparent(1, 1, 9, 9, image); }},
        {"DrawText", [] { DrawText(1, 1, 1, "A"); }},
        {"DrawTextOpaque", [] { DrawTextOpaque(1, 1, 1, 2, "A"); }},
    };
    for (const Case &c : cases) {
        DrawSurface = offscreen;
        ScreenDrawn = false;
        c.Draw();
        EXPECT_FALSE(ScreenDrawn) << c.Name << " on the off-screen picture";
        DrawSurface = Screen;
        c.Draw();
        EXPECT_TRUE(ScreenDrawn) << c.Name;
    }
    // Reading the screen draws nothing.
    ScreenDrawn = false;
    GetImage(1, 1, 9, 9, image);
    SaveFrameEdges(1, 1, 9, 9, image);
    EXPECT_FALSE(ScreenDrawn);
}
