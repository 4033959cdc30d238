// The DataFileBuffer serves one user at a time: a second taker would
// overwrite what the first keeps there.
#include <gtest/gtest.h>

#include "platform/video.h"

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

TEST(DataFileBuffer, TakesInTurnAndUnheldHoldsAreFine) {
    { const DataFileBufferHold first("first"); }
    { const DataFileBufferHold second("second"); }
    const DataFileBufferHold outer("outer");
    const DataFileBufferHold notTaken("a caller's own buffer", false);
}
