// Presentation costs nothing while what is visible stays the same, also when
// palette entries that no pixel uses keep changing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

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
    Screen[0] = 63;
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
    Screen[0] = 7;
    PresentIfChanged();
    EXPECT_EQ(Presents, 5);
    AfterFrameInterval();
    Palette[63][0] = 51;
    PresentIfChanged();
    EXPECT_EQ(Presents, 5);

    InvalidatePresentation();
    PresentIfChanged();
    EXPECT_EQ(Presents, 6);

    CurrentBackend = nullptr;
    GraphicsModeActive = false;
}
