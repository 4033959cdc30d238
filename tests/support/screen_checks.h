#pragma once
// Checks of dumped screens shared by the tests: texts, captions and areas.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/e2e.h"

// Every pixel of the glyphs of text drawn at (x, y) has the colour.
::testing::AssertionResult TextPixelsHave(const ScreenDump &d, int x, int y,
                                          const std::string &text, uint8_t colour);
// The cells of text at (x, y) have the colour at its glyphs and nowhere else.
::testing::AssertionResult TextCellsShow(const ScreenDump &d, int x, int y, const std::string &text,
                                         uint8_t colour);
// The cells of text at (x, y): the glyphs in fg, every other pixel in bg
// (what an opaque text, or a text on a plain face, leaves).
::testing::AssertionResult OpaqueTextShows(const ScreenDump &d, int x, int y,
                                           const std::string &text, uint8_t fg, uint8_t bg);
// Line k of a message box at (bx, by) of width bw, centred, in the message
// colour (as TextCellsShow).
::testing::AssertionResult MessageLineShows(const ScreenDump &d, int bx, int by, int bw, int k,
                                            const std::string &text);
// The button (x, y, w, h) shows exactly this caption, centred, in the caption
// colour.
::testing::AssertionResult CaptionShows(const ScreenDump &d, int x, int y, int w, int h,
                                        const std::string &caption);
// The rectangle x1..x2, y1..y2 (inclusive) is the same in both screens.
::testing::AssertionResult SameArea(const ScreenDump &a, const ScreenDump &b, int x1, int y1,
                                    int x2, int y2);
::testing::AssertionResult SameScreen(const ScreenDump &a, const ScreenDump &b);
// No pixel of the rectangle x1..x2, y1..y2 (inclusive) has the colour.
::testing::AssertionResult AreaLacks(const ScreenDump &d, int x1, int y1, int x2, int y2,
                                     uint8_t colour);
