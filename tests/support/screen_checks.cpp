/*
 * Compares dumped 320-pixel-wide screens against what the font renderer would draw. GlyphMask
 * turns the offsets from TextPixels into a per-pixel mask. The text checks then walk the 6 by 6
 * cell of each character, or a button's interior, and test whether each pixel's colour agrees with
 * its glyph coverage. The area checks compare or scan inclusive rectangles. Every check fails with
 * "no dump" when a dump is not Ok, and otherwise reports the first mismatching pixel in row order.
 */
#include "support/screen_checks.h"

#include <vector>

#include "support/text_pixels.h"
#include "ui/color_scheme.h"

namespace {

// Row length used both to size the mask (Width * 200 covers a 320 x 200 screen) and to turn
// offsets back into coordinates.
constexpr int Width = 320;

// Which pixels of the screen the glyphs of text at (x, y) cover.
std::vector<bool> GlyphMask(int x, int y, const std::string &text) {
    // One entry per screen pixel; Covered indexes it without bounds checks, so callers must keep
    // their rectangles on the screen.
    std::vector<bool> mask(Width * 200, false);
    for (int i : TextPixels(x, y, text))
        mask[static_cast<size_t>(i)] = true;
    return mask;
}

bool Covered(const std::vector<bool> &mask, int x, int y) {
    return mask[static_cast<size_t>(y * Width + x)];
}

} // namespace

::testing::AssertionResult TextPixelsHave(const ScreenDump &d, int x, int y,
                                          const std::string &text, uint8_t colour) {
    if (!d.Ok) return ::testing::AssertionFailure() << "no dump";
    // Only glyph pixels are checked, so the rest of each cell may have any colour; an offset i is
    // reported as (i % 320, i / 320).
    for (int i : TextPixels(x, y, text))
        if (d.Pixels[static_cast<size_t>(i)] != colour)
            return ::testing::AssertionFailure()
                   << "\"" << text << "\" missing at (" << i % Width << ", " << i / Width << ")";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult TextCellsShow(const ScreenDump &d, int x, int y, const std::string &text,
                                         uint8_t colour) {
    if (!d.Ok) return ::testing::AssertionFailure() << "no dump";
    const std::vector<bool> mask = GlyphMask(x, y, text);
    // Each character takes a cell 6 pixels wide and 6 high, so n characters span 6n columns; a
    // pixel fails when having the colour and being covered by a glyph disagree.
    for (int py = y; py < y + 6; ++py)
        for (int px = x; px < x + 6 * static_cast<int>(text.size()); ++px)
            if (Covered(mask, px, py) != (d.At(px, py) == colour))
                return ::testing::AssertionFailure()
                       << "\"" << text << "\" at (" << x << ", " << y << "): pixel (" << px << ", "
                       << py << ") is " << int(d.At(px, py));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult OpaqueTextShows(const ScreenDump &d, int x, int y,
                                           const std::string &text, uint8_t fg, uint8_t bg) {
    if (!d.Ok) return ::testing::AssertionFailure() << "no dump";
    const std::vector<bool> mask = GlyphMask(x, y, text);
    for (int py = y; py < y + 6; ++py)
        for (int px = x; px < x + 6 * static_cast<int>(text.size()); ++px) {
            // Unlike TextCellsShow, a pixel outside the glyphs must be exactly bg, not merely some
            // colour other than fg.
            const uint8_t want = Covered(mask, px, py) ? fg : bg;
            if (d.At(px, py) != want)
                return ::testing::AssertionFailure()
                       << "\"" << text << "\" at (" << x << ", " << y << "): pixel (" << px << ", "
                       << py << ") is " << int(d.At(px, py)) << ", not " << int(want);
        }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MessageLineShows(const ScreenDump &d, int bx, int by, int bw, int k,
                                            const std::string &text) {
    // Centres the text in the box width and puts line k at 4 + 6k rows below the top; for bw 120,
    // "OK" and k 1 this gives bx + 54 and by + 10.
    return TextCellsShow(d, bx + (bw - 6 * static_cast<int>(text.size())) / 2, by + 4 + 6 * k, text,
                         ColMessageText);
}

::testing::AssertionResult CaptionShows(const ScreenDump &d, int x, int y, int w, int h,
                                        const std::string &caption) {
    if (!d.Ok) return ::testing::AssertionFailure() << "no dump";
    const int len = static_cast<int>(caption.size());
    // The glyph origin sits one pixel right of and below the centred cell; for a 33 x 11 button
    // showing "CLOSE", (33 - 30) / 2 + 1 = 2 and (11 - 6) / 2 + 1 = 3.
    const std::vector<bool> mask =
        GlyphMask(x + (w - 6 * len) / 2 + 1, y + (h - 6) / 2 + 1, caption);
    // Scans the whole interior, x + 1 to x + w - 1 and y + 1 to y + h - 1, so a caption-coloured
    // pixel outside the glyphs fails as well.
    for (int py = y + 1; py < y + h; ++py)
        for (int px = x + 1; px < x + w; ++px)
            if ((d.At(px, py) == ColButtonCaption) != Covered(mask, px, py))
                return ::testing::AssertionFailure() << "\"" << caption << "\": pixel (" << px
                                                     << ", " << py << ") is " << int(d.At(px, py));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameArea(const ScreenDump &a, const ScreenDump &b, int x1, int y1,
                                    int x2, int y2) {
    if (!a.Ok || !b.Ok) return ::testing::AssertionFailure() << "no dump";
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (a.At(x, y) != b.At(x, y))
                return ::testing::AssertionFailure()
                       << "first difference at (" << x << ", " << y << "): " << int(a.At(x, y))
                       << " vs " << int(b.At(x, y));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameScreen(const ScreenDump &a, const ScreenDump &b) {
    // Covers the full screen, 0..319 by 0..199 inclusive.
    return SameArea(a, b, 0, 0, 319, 199);
}

::testing::AssertionResult AreaLacks(const ScreenDump &d, int x1, int y1, int x2, int y2,
                                     uint8_t colour) {
    if (!d.Ok) return ::testing::AssertionFailure() << "no dump";
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (d.At(x, y) == colour)
                return ::testing::AssertionFailure()
                       << "colour " << int(colour) << " at (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}
