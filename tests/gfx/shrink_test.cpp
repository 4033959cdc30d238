// Pictures shrunk by whole steps for the palettes.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/shrink.h"

namespace {

TEST(Shrink, TheSmallestWholeStepThatFits) {
    struct Case {
        int W, H, Step;
    };
    const Case cases[] = {
        {34, 26, 1}, {35, 26, 2}, {34, 27, 2},
        {68, 52, 2}, {69, 10, 3}, {248, 199, 8}, // the largest picture a descriptor can give
        {8, 1, 1},   {0, 5, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShrinkStep(c.W, c.H, 34, 26), c.Step) << c.W << "x" << c.H;
}

TEST(Shrink, ABlockTakesItsFirstVisiblePixelAndPartBlocksCount) {
    // 5 x 3, step 2: blocks of 2 x 2, the last column and row only partly there.
    const std::vector<uint8_t> picture = {
        0, 0, 0, 3, 9, //
        0, 7, 4, 0, 0, //
        0, 0, 0, 0, 5, //
    };
    std::vector<uint8_t> small(ShrunkSize(5, 2) * ShrunkSize(3, 2), 0xEE);
    ShrinkPicture(picture.data(), 5, 3, 2, small.data());
    EXPECT_EQ(small, (std::vector<uint8_t>{7, 3, 9, 0, 0, 5}));
}

} // namespace
