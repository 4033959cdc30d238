// The DataFileBuffer serves one user at a time: a second taker would
// overwrite what the first keeps there.
#include <gtest/gtest.h>

#include "platform/video.h"

// The check exists only in the test build. Its message names the second holder first and then the
// one already holding the buffer.
TEST(DataFileBuffer, ASecondTakeWhileHeldStopsWithBothNames) {
#ifdef NDEBUG
    GTEST_SKIP() << "checked in the test build only";
#else
    EXPECT_DEATH(
        {
            const DataFileBufferHold menu("the menu");
            const DataFileBufferHold loader("the loader");
        },
        "taken by the loader while the menu holds it");
#endif
}

// A hold gives the buffer up at the end of its scope, so the next one can take it. A hold made
// with false takes nothing, so it can sit beside outer.
TEST(DataFileBuffer, TakesInTurnAndUnheldHoldsAreFine) {
    { const DataFileBufferHold first("first"); }
    { const DataFileBufferHold second("second"); }
    const DataFileBufferHold outer("outer");
    const DataFileBufferHold notTaken("a caller's own buffer", false);
}

// DrawTarget remembers the surface and clip it found and puts exactly those back on destruction,
// even if code inside changed them again.
TEST(DrawTarget, PutsBackTheSurfaceAndClipFromBeforeWhateverWasSwitchedInside) {
    uint8_t other[ScreenBytes];
    const ClipWindowRecord before{10, 300, 5, 150};
    DrawSurface = Screen;
    ClipWindow = before;
    {
        const DrawTarget target(other, ClipWindowRecord{0, 319, 0, 159});
        EXPECT_EQ(DrawSurface, other);
        EXPECT_EQ(ClipWindow.ClipBottom, 159);
        DrawSurface = Screen; // a switch inside the scope
        ClipWindow.ClipLeft = 40;
    }
    EXPECT_EQ(DrawSurface, Screen);
    EXPECT_EQ(ClipWindow.ClipLeft, before.ClipLeft);
    EXPECT_EQ(ClipWindow.ClipRight, before.ClipRight);
    EXPECT_EQ(ClipWindow.ClipTop, before.ClipTop);
    EXPECT_EQ(ClipWindow.ClipBottom, before.ClipBottom);
    // Puts back the full 320×200 clip for later tests.
    ClipWindow = {0, 319, 0, 199};
}
