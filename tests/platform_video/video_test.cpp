/*
 * Unit tests for the drawing primitives in platform/video.h. They point the global DrawSurface at
 * a private zeroed 320 x 200 buffer and read the pixels back directly. FillBox, DrawLine,
 * DrawHLine, DrawVLine and DrawFrame are checked against the global ClipWindow, while PutImage,
 * PutRows and ClearSurface are shown to be limited only by the surface edge. GetImage, PutImage,
 * SaveFrameEdges and RestoreFrameEdges are checked as pairs that round-trip. Because DrawSurface,
 * ClipWindow, Palette and CurrentBackend are globals shared by every test, each test puts them
 * back when it finishes.
 */
#include <gtest/gtest.h>

#include "platform/poll.h"
#include "platform/video.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Draws on a heap picture of exactly 64000 bytes, so that AddressSanitizer
// reports any write past the surface.
class VideoTest : public ::testing::Test {
  protected:
    // Each test gets a fresh zeroed surface and a full-screen clip window, so earlier tests cannot
    // leak state into this one.
    void SetUp() override {
        surface = std::make_unique<uint8_t[]>(ScreenBytes);
        std::memset(surface.get(), 0, ScreenBytes);
        DrawSurface = surface.get();
        ClipWindow = {0, 319, 0, 199};
    }
    // DrawSurface must stop pointing at the buffer before `surface` frees it, or later code would
    // draw into freed memory. The clip window is reset too, because several tests narrow it.
    void TearDown() override {
        DrawSurface = Screen;
        ClipWindow = {0, 319, 0, 199};
    }

    // Row-major indexing, the same layout the drawing code uses: (x, y) is byte y * 320 + x.
    uint8_t &At(int x, int y) { return surface[y * ScreenWidth + x]; }

    // Zero counts as unpainted, so tests that compare against Painted() draw with nonzero colours
    // only.
    Pixels Painted() {
        Pixels out;
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                if (At(x, y)) out.insert({x, y});
        return out;
    }

    // Every pixel gets a value from its position (never 0 or 255).
    void FillPattern() {
        // Keeping values off 0 lets Painted() still see every pixel, and keeping them off 255
        // stops PutImageTransparent from treating them as holes. For example, i = 36 gives 1 + 252
        // = 253.
        for (int i = 0; i < ScreenBytes; ++i)
            surface[i] = static_cast<uint8_t>(1 + (i * 7) % 253);
    }

    // Both corners are inclusive, so Box(5, 5, 10, 10) holds 36 pixels.
    static Pixels Box(int x1, int y1, int x2, int y2) {
        Pixels out;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                out.insert({x, y});
        return out;
    }

    std::unique_ptr<uint8_t[]> surface;
};

// All four orderings of the same two corners must paint the same inclusive 6 x 6 square.
TEST_F(VideoTest, FillBoxTakesCornersInAnyOrder) {
    const int16_t corners[][4] = {{5, 5, 10, 10}, {10, 10, 5, 5}, {10, 5, 5, 10}, {5, 10, 10, 5}};
    for (const auto &c : corners) {
        std::memset(surface.get(), 0, ScreenBytes);
        FillBox(c[0], c[1], c[2], c[3], 9);
        EXPECT_EQ(Painted(), Box(5, 5, 10, 10))
            << c[0] << "," << c[1] << "," << c[2] << "," << c[3];
    }
}

// With ClipBottom at 159, FillBox stops at row 159, but PutImage still writes all 50 rows down to
// row 199.
TEST_F(VideoTest, ClipBottomLimitsFillBoxButNotPutImage) {
    ClipWindow.ClipBottom = 159;
    FillBox(0, 150, 319, 199, 4);
    EXPECT_EQ(Painted(), Box(0, 150, 319, 159));

    std::memset(surface.get(), 0, ScreenBytes);
    std::vector<uint8_t> image(320 * 50, 6);
    PutImage(0, 150, 319, 199, image.data());
    EXPECT_EQ(Painted(), Box(0, 150, 319, 199));
}

// Extreme int16 coordinates check that clipping happens without overflow. Lines given with
// reversed ends are still drawn, and whole lines outside the window draw nothing.
TEST_F(VideoTest, ClippedPrimitivesStayInsideTheClipWindow) {
    ClipWindow = {10, 300, 20, 159};
    FillBox(-32768, -32768, 32767, 32767, 1);
    EXPECT_EQ(Painted(), Box(10, 20, 300, 159));

    std::memset(surface.get(), 0, ScreenBytes);
    DrawHLine(25, 32767, -32768, 1);
    DrawHLine(5, 0, 319, 1); // row above the window
    DrawVLine(50, 32767, -32768, 1);
    DrawVLine(305, 0, 199, 1); // column right of the window
    Pixels expected = Box(10, 25, 300, 25);
    const Pixels column = Box(50, 20, 50, 159);
    expected.insert(column.begin(), column.end());
    EXPECT_EQ(Painted(), expected);
}

TEST_F(VideoTest, PrimitivesFarOutsideDrawNothing) {
    const int16_t rects[][4] = {
        {-32768, -32768, -1, 199}, {320, 0, 32767, 199},     {0, -32768, 319, -1},
        {0, 200, 319, 32767},      {32767, 32767, 400, 300}, {-32768, 32767, -32768, 32767},
    };
    // The buffer is filled with 3s so that any image operation that wrote to the surface instead
    // of the buffer would show up in Painted().
    std::vector<uint8_t> buffer(64 * 1024, 3);
    for (const auto &r : rects) {
        FillBox(r[0], r[1], r[2], r[3], 1);
        DrawFrame(r[0], r[1], r[2], r[3], 1);
        DrawLine(r[0], r[1], r[2], r[3], 1);
        DrawHLine(r[1], r[0], r[2], 1);
        DrawVLine(r[0], r[1], r[3], 1);
    }
    // Buffer operations on small rectangles off the surface on each side.
    const int16_t small[][4] = {{-200, 10, -1, 20},
                                {320, 10, 500, 20},
                                {10, -300, 20, -1},
                                {10, 200, 20, 32767 / 64},
                                {32000, 32000, 32100, 32100}};
    for (const auto &r : small) {
        PutImage(r[0], r[1], r[2], r[3], buffer.data());
        PutImageTransparent(r[0], r[1], r[2], r[3], buffer.data());
        RestoreFrameEdges(r[0], r[1], r[2], r[3], buffer.data());
        GetImage(r[0], r[1], r[2], r[3], buffer.data());
        SaveFrameEdges(r[0], r[1], r[2], r[3], buffer.data());
    }
    EXPECT_TRUE(Painted().empty());
}

// A clip window larger than the surface is cut down to 0..319 x 0..199. AddressSanitizer would
// catch any write past the heap buffer.
TEST_F(VideoTest, ClipWindowWiderThanTheSurfaceIsHeldToIt) {
    ClipWindow = {-100, 1000, -100, 1000};
    FillBox(-50, -50, 400, 400, 1);
    DrawLine(-50, -60, 400, 420, 2);
    DrawFrame(-5, -5, 330, 210, 3);
    EXPECT_EQ(Painted(), Box(0, 0, 319, 199));
}

struct LineCase {
    int16_t x1, y1, x2, y2;
    std::vector<std::pair<int, int>> pixels;
};

// Each case lists every pixel DrawLine sets, whatever the direction of the line. For example, (0,
// 0)-(4, 2) steps y on every second x.
TEST_F(VideoTest, DrawLineSetsExactlyItsCountedPixels) {
    const LineCase cases[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {4, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}}, // drawn downwards from (0, 0)
        {5, 5, 5, 5, {{5, 5}}},
        {0, 0, 2, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}}, // mostly vertical
        {4, 0, 0, 2, {{4, 0}, {3, 0}, {2, 1}, {1, 1}, {0, 2}}}, // leftwards
        {3, 7, 3, 3, {{3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}}},
        {2, 9, 6, 9, {{2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
    };
    for (const auto &c : cases) {
        std::memset(surface.get(), 0, ScreenBytes);
        DrawLine(c.x1, c.y1, c.x2, c.y2, 5);
        EXPECT_EQ(Painted(), Pixels(c.pixels.begin(), c.pixels.end()))
            << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    }
}

// The line is drawn once unclipped and filtered to the window, then drawn again clipped. The two
// pixel sets must match, so clipping must not move the line's path.
TEST_F(VideoTest, DrawLineClippingKeepsThePixelSet) {
    // A clipped line is the unclipped one cut to the window, never shifted.
    const int16_t lines[][4] = {{-40, -30, 350, 220}, {330, -10, -20, 190}, {100, -500, 130, 600}};
    for (const auto &l : lines) {
        std::memset(surface.get(), 0, ScreenBytes);
        DrawLine(l[0], l[1], l[2], l[3], 1);
        Pixels expected;
        for (const auto &p : Painted())
            if (p.first >= 20 && p.first <= 280 && p.second >= 30 && p.second <= 159)
                expected.insert(p);
        ASSERT_FALSE(expected.empty());
        std::memset(surface.get(), 0, ScreenBytes);
        ClipWindow = {20, 280, 30, 159};
        DrawLine(l[0], l[1], l[2], l[3], 1);
        EXPECT_EQ(Painted(), expected) << l[0] << "," << l[1] << " -> " << l[2] << "," << l[3];
        // The unclipped draw in the next iteration needs the full window back.
        ClipWindow = {0, 319, 0, 199};
    }
}

// ClipLeft 10 hides the left edge at x 5 and cuts the top and bottom edges to x 10..20. In the
// second case the sides stop at row 159 and no bottom edge is drawn.
TEST_F(VideoTest, DrawFrameDrawsOnlyTheEdgesInsideTheWindow) {
    ClipWindow.ClipLeft = 10;
    DrawFrame(20, 15, 5, 5, 7); // reversed corners, left edge outside
    Pixels expected = Box(10, 5, 20, 5);
    for (const auto &part : {Box(10, 15, 20, 15), Box(20, 5, 20, 15)})
        expected.insert(part.begin(), part.end());
    EXPECT_EQ(Painted(), expected);

    std::memset(surface.get(), 0, ScreenBytes);
    ClipWindow = {0, 319, 0, 159};
    DrawFrame(100, 150, 110, 170, 7); // bottom edge below ClipBottom
    expected = Box(100, 150, 110, 150);
    for (const auto &part : {Box(100, 150, 100, 159), Box(110, 150, 110, 159)})
        expected.insert(part.begin(), part.end());
    EXPECT_EQ(Painted(), expected);
}

// Buffer layout is the top row, then the bottom row (each width bytes), then the left column, then
// the right column (each height bytes). Corner pixels appear twice, giving 2 * 4 + 2 * 3 = 14
// bytes here.
TEST_F(VideoTest, FrameEdgesAreSavedInTheirBufferOrder) {
    FillPattern();
    uint8_t buffer[2 * 4 + 2 * 3];
    SaveFrameEdges(5, 4, 2, 2, buffer); // corners reversed: (2, 2)..(5, 4)
    const uint8_t expected[] = {At(2, 2), At(3, 2), At(4, 2), At(5, 2), // top
                                At(2, 4), At(3, 4), At(4, 4), At(5, 4), // bottom
                                At(2, 2), At(2, 3), At(2, 4),           // left
                                At(5, 2), At(5, 3), At(5, 4)};          // right
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + sizeof buffer),
              std::vector<uint8_t>(expected, expected + sizeof expected));
}

TEST_F(VideoTest, FrameEdgesRestoreExactlyAlsoOffTheSurface) {
    const int16_t rects[][4] = {{-5, -3, 330, 210},
                                {300, 100, 340, 180},
                                {-20, 150, 30, 250},
                                {50, 60, 80, 90},
                                {7, 7, 7, 7}};
    const int16_t bottoms[] = {199, 159};
    for (const int16_t bottom : bottoms) {
        for (const auto &r : rects) {
            ClipWindow.ClipBottom = bottom;
            FillPattern();
            std::vector<uint8_t> before(surface.get(), surface.get() + ScreenBytes);
            // The buffer is always sized for the full rectangle, 2W + 2H bytes. For example, the
            // single pixel (7, 7) needs 4.
            std::vector<uint8_t> buffer(2 * (r[2] - r[0] + 1) + 2 * (r[3] - r[1] + 1));
            SaveFrameEdges(r[0], r[1], r[2], r[3], buffer.data());
            DrawFrame(r[0], r[1], r[2], r[3], 0);
            RestoreFrameEdges(r[0], r[1], r[2], r[3], buffer.data());
            EXPECT_TRUE(std::equal(before.begin(), before.end(), surface.get()))
                << r[0] << "," << r[1] << "," << r[2] << "," << r[3] << " bottom " << bottom;
        }
    }
}

// The buffer is filled with 100 + i. The bottom row starts at byte 4, the left column at byte 8
// and the right column at byte 13. Clipped runs are skipped but still use up their bytes, so (3,
// 6) gets 105. The right column is restored last, so (5, 6) ends with 117, not the bottom row's
// 107.
TEST_F(VideoTest, RestoreFrameEdgesSkipsClippedRunsButKeepsTheirBytes) {
    // Rectangle (2, 2)..(5, 6): top row above the window, left column left of it.
    ClipWindow = {3, 319, 3, 199};
    std::vector<uint8_t> buffer(2 * 4 + 2 * 5);
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<uint8_t>(100 + i);
    RestoreFrameEdges(2, 2, 5, 6, buffer.data());
    Pixels expected;
    for (int x = 3; x <= 4; ++x) { // (5, 6) belongs to the right column too, restored last
        EXPECT_EQ(At(x, 6), 100 + 4 + (x - 2)) << "bottom " << x;
        expected.insert({x, 6});
    }
    expected.insert({5, 6});
    for (int y = 3; y <= 6; ++y) {
        EXPECT_EQ(At(5, y), 100 + 8 + 5 + (y - 2)) << "right " << y;
        expected.insert({5, y});
    }
    EXPECT_EQ(Painted(), expected);
}

TEST_F(VideoTest, ImagesRoundTripAcrossTheSurfaceEdge) {
    FillPattern();
    // The saved image keeps a row stride of the full 10-pixel width even though only the 5 x 5
    // corner at (315..319, 195..199) is on the surface.
    const int16_t x1 = 315, y1 = 195, x2 = 324, y2 = 204; // 10 x 10, a quarter on the surface
    std::vector<uint8_t> saved(100, 0);
    GetImage(x1, y1, x2, y2, saved.data());
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(saved[y * 10 + x], At(315 + x, 195 + y));

    std::vector<uint8_t> before(surface.get(), surface.get() + ScreenBytes);
    std::vector<uint8_t> blank(100, 0);
    PutImage(x1, y1, x2, y2, blank.data());
    EXPECT_EQ(At(319, 199), 0);
    PutImage(x2, y2, x1, y1, saved.data()); // corners reversed
    // Restoring with reversed corners must bring back exactly the original bytes. Nothing outside
    // the on-surface quarter may change, and nothing may wrap to the next row.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), surface.get()));
}

TEST_F(VideoTest, PutImageIgnoresTheClipWindowButNotTheSurface) {
    ClipWindow = {100, 200, 50, 150};
    std::vector<uint8_t> image(9 * 16);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(1 + i);
    // The source offset skips the 8 rows and 4 columns that lie off the surface: (0, 0) takes
    // image[8 * 9 + 4]. The clip window at 100..200 x 50..150 has no effect.
    PutImage(-4, -8, 4, 7, image.data()); // a cursor in the top-left corner
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(At(x, y), image[(y + 8) * 9 + (x + 4)]);
    EXPECT_EQ(Painted(), Box(0, 0, 4, 7));
}

TEST_F(VideoTest, PutImageTransparentKeepsPixelsUnder255) {
    FillPattern();
    std::vector<uint8_t> before(surface.get(), surface.get() + ScreenBytes);
    std::vector<uint8_t> clear(9 * 16, 255);
    PutImageTransparent(100, 100, 108, 115, clear.data());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), surface.get()));

    // A 3 x 2 picture with holes, hanging off the right edge.
    const uint8_t picture[] = {255, 0, 7, 9, 255, 254};
    // Row 10 is 255, 0, 7 and row 11 is 9, 255, 254. 255 keeps the pixel underneath, 0 is written
    // as an ordinary colour, and the bytes for x 320 are dropped rather than wrapped to x 0 of the
    // next row.
    PutImageTransparent(318, 10, 320, 11, picture);
    EXPECT_EQ(At(318, 10), before[10 * 320 + 318]);
    EXPECT_EQ(At(319, 10), 0);
    EXPECT_EQ(At(318, 11), 9);
    EXPECT_EQ(At(319, 11), before[11 * 320 + 319]);
    EXPECT_EQ(At(0, 11), before[11 * 320]); // the off-surface column does not wrap
    EXPECT_EQ(At(0, 12), before[12 * 320]);
}

TEST_F(VideoTest, ClearSurfaceAndPutRowsIgnoreTheClipWindow) {
    ClipWindow = {10, 20, 10, 20};
    ClearSurface(3);
    EXPECT_EQ(std::count(surface.get(), surface.get() + ScreenBytes, 3), ScreenBytes);

    std::vector<uint8_t> offscreen(ScreenBytes);
    for (int i = 0; i < ScreenBytes; ++i)
        offscreen[i] = static_cast<uint8_t>(i / 320);
    // The offset 51200 = 160 * 320 points at source row 160, so PutRows copies from the given
    // pointer starting at its first row. Each row is checked at one diagonal pixel.
    PutRows(160, 199, offscreen.data() + 51200);
    for (int y = 0; y < 200; ++y)
        EXPECT_EQ(At(y % 320, y), y >= 160 ? y : 3) << y;
}

TEST_F(VideoTest, PutRowsLeavesOutRowsOffTheSurface) {
    std::vector<uint8_t> source(400 * 320);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<uint8_t>(1 + i / 320 % 250);
    // The source pointer belongs to the first requested row, so rows above the surface use up
    // source rows. A reversed range such as 50..40 draws nothing, unlike FillBox, which accepts
    // either order.
    PutRows(-5, 2, source.data());    // rows 0..2 get source rows 5..7
    PutRows(190, 300, source.data()); // rows 190..199 get source rows 0..9
    PutRows(50, 40, source.data());   // nothing
    for (int y = 0; y < 200; ++y) {
        const int want = y <= 2 ? 1 + y + 5 : y >= 190 ? 1 + y - 190 : 0;
        EXPECT_EQ(At(0, y), want) << y;
        EXPECT_EQ(At(319, y), want) << y;
    }
}

TEST(Palette, EntriesKeepSixBits) {
    SetPaletteEntry(200, 63, 0, 31);
    EXPECT_EQ(Palette[200][0], 63);
    EXPECT_EQ(Palette[200][1], 0);
    EXPECT_EQ(Palette[200][2], 31);
    // Only the low six bits are stored: 64 becomes 0, 255 becomes 63, and 127 becomes 63.
    SetPaletteEntry(255, 64, 255, 127);
    EXPECT_EQ(Palette[255][0], 0);
    EXPECT_EQ(Palette[255][1], 63);
    EXPECT_EQ(Palette[255][2], 63);
}

// Counters and the presence answer that FakeBackend's lambdas read and update. DisplayMode resets
// them before it checks them.
int beginCalls = 0, endCalls = 0;
bool displayAnswer = false;

// Only the presence query and the two counting callbacks matter to the test; the other entries do
// nothing or return 0.
const PlatformBackend FakeBackend = {
    "fake",
    [] { return displayAnswer; },
    [] { ++beginCalls; },
    [] { ++endCalls; },
    [](const uint8_t *, const uint8_t (*)[3]) {},
    [] {},
    []() -> uint16_t { return 0; },
    [](uint8_t *, uint8_t *, uint8_t *) {},
};

// With no backend, VgaPresent reports false but the mode flag still toggles. With the fake
// backend, VgaPresent follows displayAnswer, and each mode change calls begin or end exactly once.
TEST(DisplayMode, ModesGoThroughTheBackend) {
    const PlatformBackend *saved = CurrentBackend;
    CurrentBackend = nullptr;
    EXPECT_FALSE(VgaPresent());
    SetGraphicsMode();
    EXPECT_TRUE(GraphicsModeActive);
    SetTextMode();
    EXPECT_FALSE(GraphicsModeActive);

    CurrentBackend = &FakeBackend;
    beginCalls = endCalls = 0;
    displayAnswer = false;
    EXPECT_FALSE(VgaPresent());
    displayAnswer = true;
    EXPECT_TRUE(VgaPresent());
    SetGraphicsMode();
    EXPECT_TRUE(GraphicsModeActive);
    EXPECT_EQ(beginCalls, 1);
    SetTextMode();
    EXPECT_FALSE(GraphicsModeActive);
    EXPECT_EQ(endCalls, 1);
    // EXPECT failures do not stop the test, so this restore always runs and later tests see the
    // original backend.
    CurrentBackend = saved;
}

} // namespace
