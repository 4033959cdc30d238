#pragma once
// Levels, scripts and screen checks shared by the menu tests, which run the
// real program headless in a directory of sample data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_image.h"
#include "support/e2e.h"
#include "support/level_files.h"

// A part of the sample graphic set 0 and its size.
struct SamplePart {
    int Number = -1;
    int Width = 0;
    int Height = 0;
};

// The first valid object and terrain piece of set 0 that fit the given size.
SamplePart SampleObject(const std::string &dir, int maxWidth, int maxHeight);
SamplePart SamplePiece(const std::string &dir, int maxWidth, int maxHeight);

// The script step that quits.
extern const char *const Quit;

// Runs the script in dir; true when the program ended normally.
::testing::AssertionResult RunScript(const std::string &dir, const std::string &script);

// Checks of dumped screens.
// The button (x, y, w, h) shows exactly `caption` in the caption colour.
::testing::AssertionResult ShowsCaption(const ScreenDump &d, int x, int y, int w, int h,
                                        const std::string &caption);
// Every pixel of `text` drawn at (x, y) has the colour.
::testing::AssertionResult ShowsText(const ScreenDump &d, int x, int y, const std::string &text,
                                     uint8_t colour);
// The rectangle x1..x2, y1..y2 (inclusive) is the same in both screens.
::testing::AssertionResult SameArea(const ScreenDump &a, const ScreenDump &b, int x1, int y1,
                                    int x2, int y2);
// No pixel of the rectangle has the colour.
::testing::AssertionResult AreaLacks(const ScreenDump &d, int x1, int y1, int x2, int y2,
                                     uint8_t colour);
