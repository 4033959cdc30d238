/*
 * Tests for the number and string conversions. IntToStr and HexToStr keep exactly the requested
 * count of lowest digits, padded with zeros. StrToInt reads up to the given count of characters,
 * without checking them. HexStrToInt fails with -1 on a non-hex character and accepts either
 * letter case.
 */
#include <gtest/gtest.h>

#include "ui/numbers.h"

// Positive values are printed in decimal. Negative values appear as their low 16 bits: -70000 &
// 0xFFFF is 61072, and -1 gives 65535. A count of 0 gives an empty string.
TEST(Numbers, IntToStrKeepsExactlyTheLowestDigits) {
    struct Case {
        int32_t Value;
        uint8_t N;
        const char *Expected;
    } cases[] = {
        {7, 3, "007"},       {1234, 2, "34"},      {-1, 5, "65535"},
        {-2, 3, "534"},      {0, 2, "00"},         {5, 0, ""},
        {70000, 5, "70000"}, {-70000, 5, "61072"}, {2147483647, 12, "002147483647"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IntToStr(c.Value, c.N), c.Expected) << c.Value;
}

// Digits are upper-case, and 0xABCDE with two digits keeps only "DE".
TEST(Numbers, HexToStrTakesTheLowestNibbles) {
    EXPECT_EQ(HexToStr(255, 4), "00FF");
    EXPECT_EQ(HexToStr(0xABCDE, 2), "DE");
    EXPECT_EQ(HexToStr(0xFFFFFFFF, 10), "00FFFFFFFF");
    EXPECT_EQ(HexToStr(0x1F, 0), "");
}

TEST(Numbers, StrToIntDoesNotCheckCharacters) {
    EXPECT_EQ(StrToInt("0123", 3), 12);
    EXPECT_EQ(StrToInt("123", 0), 0);
    // Each character adds c - '0' without a check. For "1 " that is 1 * 10 + (' ' - '0'), which
    // equals -6.
    EXPECT_EQ(StrToInt("1 ", 2), 10 + (' ' - '0'));
    // Only the characters that are there are read.
    EXPECT_EQ(StrToInt("42", 5), 42);
    // A long run of digits wraps instead of overflowing.
    EXPECT_EQ(StrToInt(std::string(40, '9'), 40), static_cast<int32_t>(0xFFFFFFFFu));
}

TEST(Numbers, HexStrToIntStopsAtTheFirstBadCharacter) {
    // A bad character anywhere within the counted length gives -1. "FG" read with a count of 1
    // never reaches the G, so it gives 15.
    EXPECT_EQ(HexStrToInt("1G", 2), -1);
    EXPECT_EQ(HexStrToInt("ff", 2), 255);
    EXPECT_EQ(HexStrToInt("Ab", 2), 0xAB);
    EXPECT_EQ(HexStrToInt("FG", 1), 15);
    EXPECT_EQ(HexStrToInt(" 1", 2), -1);
    EXPECT_EQ(HexStrToInt("12", 0), 0);
}
