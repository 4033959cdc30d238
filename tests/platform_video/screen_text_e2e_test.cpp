// The real program's screen carries the built-in font's glyphs unchanged.
#include <gtest/gtest.h>

#include "platform/font.h"
#include "platform/video.h"
#include "support/e2e.h"

#include <string>
#include <vector>

namespace {

struct Mask {
    int Width = 0;
    std::vector<bool> Set; // Width x 6
};

Mask TextMask(const std::string &text) {
    std::vector<uint8_t> surface(ScreenBytes, 0);
    uint8_t *saved = DrawSurface;
    DrawSurface = surface.data();
    DrawText(0, 0, 1, text);
    DrawSurface = saved;
    Mask m;
    for (int x = ScreenWidth - 1; x >= 0 && !m.Width; --x)
        for (int y = 0; y < 6; ++y)
            if (surface[y * ScreenWidth + x]) m.Width = x + 1;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < m.Width; ++x)
            m.Set.push_back(surface[y * ScreenWidth + x] != 0);
    return m;
}

// A mask drawn by hand: '#' set, anything else clear; six rows of one width.
Mask ArtMask(const std::vector<std::string> &rows) {
    Mask m;
    m.Width = static_cast<int>(rows[0].size());
    for (const auto &row : rows)
        for (const char c : row)
            m.Set.push_back(c == '#');
    return m;
}

// True when the mask appears somewhere in one colour, with none of that
// colour in the gaps between its strokes.
bool ScreenShows(const ScreenDump &dump, const Mask &m) {
    int first = 0;
    while (!m.Set[first])
        ++first;
    for (int y = 0; y + 6 <= ScreenHeight; ++y)
        for (int x = 0; x + m.Width <= ScreenWidth; ++x) {
            const uint8_t fg = dump.At(x + first % m.Width, y + first / m.Width);
            bool ok = true;
            for (int i = 0; ok && i < m.Width * 6; ++i)
                ok = (dump.At(x + i % m.Width, y + i / m.Width) == fg) == m.Set[i];
            if (ok) return true;
        }
    return false;
}

TEST(ScreenText, ControlPanelLabelsAreDrawnInTheBuiltinFont) {
    TempDir dir;
    WriteSampleData(dir.Path());
    const RunResult run = RunDravoli(dir.Path(), "move 100 100\n"
                                                 "wait 600\n"
                                                 "dump screen.raw\n"
                                                 "key Escape\n"
                                                 "key y\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const ScreenDump dump = LoadDump(dir.File("screen.raw"));
    ASSERT_TRUE(dump.Ok);
    for (const char *word : {"FILES", "EDIT", "GENERAL", "TERRAIN", "PREFS", "MISC", "OBJECTS"})
        EXPECT_TRUE(ScreenShows(dump, TextMask(word))) << word;
    // The same glyphs as drawn by hand, so that the check does not rest on the table alone.
    // clang-format off
    EXPECT_TRUE(ScreenShows(dump, ArtMask({"#####.####...###..#####",
                                           "#.....#...#...#.....#..",
                                           "####..#...#...#.....#..",
                                           "#.....#...#...#.....#..",
                                           "#####.####...###....#..",
                                           "......................."})));
    // clang-format on
    // The palette reaches the dump with its 6-bit components.
    for (const auto &entry : dump.Palette)
        for (const uint8_t component : entry)
            EXPECT_LE(component, 63);
}

} // namespace
