/*
 * Renders text into a heap surface that SetUp zeroes and makes the DrawSurface, then compares
 * pixels, either as '#'/'.' pictures or against an image built from BuiltinFont. Glyph cells are
 * 6×6, and bit k of each row is column k from the left. The tests cover transparent against opaque
 * drawing, the 0x81 escape, the 0x8F break, symbol mode, high bytes and clipping at the surface
 * edges. TearDown points DrawSurface back at Screen and clears TextSymbolMode, so other tests see
 * the defaults.
 */
#include <gtest/gtest.h>

#include "platform/font.h"
#include "platform/video.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class FontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = std::make_unique<uint8_t[]>(ScreenBytes);
        std::memset(surface.get(), 0, ScreenBytes);
        DrawSurface = surface.get();
        TextSymbolMode = 0;
    }
    void TearDown() override {
        DrawSurface = Screen;
        TextSymbolMode = 0;
    }

    // Pixels are row-major and not bounds-checked, so callers must stay within the surface.
    uint8_t At(int x, int y) const { return surface[y * ScreenWidth + x]; }

    // The rows y0..y0+h-1, columns x0..x0+w-1 as text: '#' colour 1, '.' 0, 'o' other.
    std::string Picture(int x0, int y0, int w, int h) const {
        std::string out;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x)
                out += At(x, y) == 1 ? '#' : At(x, y) == 0 ? '.' : 'o';
            out += '\n';
        }
        return out;
    }

    std::unique_ptr<uint8_t[]> surface;
};

// Lets a test write bytes above 0x7F as plain numbers.
std::string Bytes(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes)
        s += static_cast<char>(c);
    return s;
}

TEST_F(FontTest, GlyphsAreReadLeftBitFirst) {
    // The escape 0x81 makes the next byte, 0x82, draw as a glyph; each cell moves the pen 6
    // pixels.
    DrawText(0, 0, 1, Bytes({'A', 'g', 0x81, 0x82}));
    EXPECT_EQ(Picture(0, 0, 18, 6), ".###..........#...\n"
                                    "#...#..####..###..\n"
                                    "#####.#...#.#.#.#.\n"
                                    "#...#..####...#...\n"
                                    "#...#.....#...#...\n"
                                    "......####....#...\n");
}

TEST_F(FontTest, TransparentTextSetsOnlyGlyphPixels) {
    std::memset(surface.get(), 7, ScreenBytes);
    DrawText(10, 20, 1, "AB");
    int set = 0;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            if (At(x, y) == 7) continue;
            ++set;
            // Two 6-wide cells from x = 10 give columns 10..21, and the rows are 20..25.
            EXPECT_TRUE(x >= 10 && x <= 21 && y >= 20 && y <= 25) << x << "," << y;
        }
    EXPECT_GT(set, 20);
    EXPECT_EQ(At(10, 20), 7); // A's top-left corner is empty
}

TEST_F(FontTest, OpaqueTextWritesWholeCells) {
    std::memset(surface.get(), 7, ScreenBytes);
    DrawTextOpaque(10, 20, 1, 2, "AB");
    int written = 0;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            if (At(x, y) != 7) {
                ++written;
                EXPECT_TRUE(x >= 10 && x <= 21 && y >= 20 && y <= 25) << x << "," << y;
            }
    // 2 cells × 6 × 6 = 72: every pixel of both cells is written, either in colour 1 or in
    // background 2.
    EXPECT_EQ(written, 72);
    // The opaque glyph is the transparent one with its background filled.
    std::vector<uint8_t> opaque(surface.get(), surface.get() + ScreenBytes);
    std::memset(surface.get(), 2, ScreenBytes);
    DrawText(10, 20, 1, "AB");
    for (int y = 20; y <= 25; ++y)
        for (int x = 10; x <= 21; ++x)
            EXPECT_EQ(At(x, y), opaque[y * ScreenWidth + x]);
}

TEST_F(FontTest, LineBreakOnlyInTransparentText) {
    const std::string text = Bytes({'A', 0x8F, 'B'});
    DrawText(10, 20, 1, text);
    const std::string b = Picture(10, 26, 6, 6);
    // Transparent text breaks the line at 0x8F back to the start x, so B lands at (10,26).
    // Picture(100,100) serves as a blank reference.
    EXPECT_EQ(Picture(16, 20, 6, 6), Picture(100, 100, 6, 6)); // nothing right of the A
    std::memset(surface.get(), 0, ScreenBytes);
    DrawTextOpaque(10, 20, 1, 0, text);
    // In opaque text 0x8F neither breaks nor takes a cell, so B follows straight after A.
    EXPECT_EQ(Picture(16, 20, 6, 6), b);
    EXPECT_EQ(Picture(10, 26, 6, 6), Picture(100, 100, 6, 6)); // nothing below
}

struct Drawn {
    int code;
    int x;
};

struct SymbolCase {
    const char *name;
    uint8_t mode;
    std::string text;
    std::vector<Drawn> cells; // glyph codes at pen x (the text starts at 0)
};

// Each case is drawn both ways at (40,50), and the whole surface is compared with the image built
// here, so a stray pixel anywhere fails. In the opaque pass, off bits are painted with background
// 3.
TEST_F(FontTest, EscapeAndSymbolRules) {
    const SymbolCase cases[] = {
        {"escaped arrow", 0, Bytes({0x81, 0x84}), {{0x84, 0}}},
        {"bare arrow ignored", 0, Bytes({0x84}), {}},
        {"symbol mode draws a leading code", 1, Bytes({0x84}), {{0x84, 0}}},
        {"symbol mode only for the first", 1, Bytes({0x84, 0x84}), {{0x84, 0}}},
        {"symbol mode ends with a glyph", 1, Bytes({'A', 0x84}), {{'A', 0}}},
        {"double escape is a blank cell", 0, Bytes({0x81, 0x81, 'A'}), {{0x81, 0}, {'A', 6}}},
        {"escaped return arrow is no break", 0, Bytes({0x81, 0x8F, 'A'}), {{0x8F, 0}, {'A', 6}}},
        {"escape before a character", 0, Bytes({0x81, 'A', 0x85}), {{'A', 0}}},
        {"high bytes neither draw nor move",
         0,
         Bytes({0xA0, 'A', 0xFF, 0xC3, 'B'}),
         {{'A', 0}, {'B', 6}}},
        {"escape survives a high byte", 0, Bytes({0x81, 0xA5, 0x9C}), {{0x9C, 0}}},
        {"empty text", 1, "", {}},
    };
    for (const bool opaque : {false, true}) {
        for (const auto &c : cases) {
            std::memset(surface.get(), 0, ScreenBytes);
            TextSymbolMode = c.mode;
            if (opaque)
                DrawTextOpaque(40, 50, 1, 3, c.text);
            else
                DrawText(40, 50, 1, c.text);
            // Reset at once, so the next case starts in mode 0.
            TextSymbolMode = 0;

            std::vector<uint8_t> want(ScreenBytes, 0);
            for (const auto &d : c.cells)
                for (int r = 0; r < 6; ++r)
                    for (int k = 0; k < 6; ++k) {
                        const bool on = BuiltinFont[d.code][r] >> k & 1;
                        // For example, d.x = 6, r = 2, k = 3 gives pixel (49, 52).
                        if (on || opaque) want[(50 + r) * ScreenWidth + 40 + d.x + k] = on ? 1 : 3;
                    }
            EXPECT_TRUE(std::equal(want.begin(), want.end(), surface.get()))
                << c.name << (opaque ? " (opaque)" : "");
        }
    }
}

// For 0x9D and 0x9E, opaque rows 0..4 equal transparent rows 1..5, leaving opaque row 5 and
// transparent row 0 blank.
TEST_F(FontTest, OpaqueDiagonalArrowsSitOneRowHigher) {
    for (const int code : {0x9D, 0x9E}) {
        std::memset(surface.get(), 0, ScreenBytes);
        DrawText(0, 0, 1, Bytes({0x81, code}));
        DrawTextOpaque(10, 0, 1, 0, Bytes({0x81, code}));
        EXPECT_EQ(Picture(10, 0, 6, 5), Picture(0, 1, 6, 5)) << code;
        EXPECT_EQ(Picture(10, 5, 6, 1), "......\n") << code;
        EXPECT_EQ(Picture(0, 0, 6, 1), "......\n") << code;
    }
    // The other diagonals are drawn alike by both.
    for (const int code : {0x9C, 0x9F}) {
        std::memset(surface.get(), 0, ScreenBytes);
        DrawText(0, 0, 1, Bytes({0x81, code}));
        DrawTextOpaque(10, 0, 1, 0, Bytes({0x81, code}));
        EXPECT_EQ(Picture(10, 0, 6, 6), Picture(0, 0, 6, 6)) << code;
    }
}

TEST_F(FontTest, PixelsOffTheSurfaceAreNotDrawn) {
    // Heap surface of exactly 64000 bytes: a stray write is an ASan report.
    const int16_t places[][2] = {{316, 197}, {-3, -4},  {-32768, -32768}, {32767, 32767},
                                 {317, 40},  {10, 196}, {-5, 100}};
    for (const auto &p : places) {
        // The 0x8F breaks push later rows further down and past the bottom; the positions include
        // partly visible corners and the int16 extremes.
        DrawText(p[0], p[1], 1, Bytes({'W', 'M', 0x8F, 'W', 'M', 0x8F, 'W'}));
        DrawTextOpaque(p[0], p[1], 1, 2, "WMWM");
    }
    // Only the visible corners of the cells were drawn: nothing wrapped to the other side.
    EXPECT_EQ(At(0, 199), 0);
    EXPECT_EQ(At(319, 0), 0);
    EXPECT_EQ(At(0, 41), 0);
    EXPECT_NE(At(319, 199), 0);
    EXPECT_NE(At(319, 42), 0);
}

} // namespace
