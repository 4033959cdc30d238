// The control panel in the real program: a level of our own is loaded from a
// pack given on the command line, its parts are taken and changed through the
// panel, and the saved level file and the screen show the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "codec/codec.h"
#include "level/level_image.h"
#include "platform/font.h"
#include "platform/video.h"
#include "support/e2e.h"
#include "support/text_pixels.h"
#include "ui/color_scheme.h"

namespace {

struct Size {
    int Number = -1;
    int Width = 0;
    int Height = 0;
};

// The first valid descriptor of the sample ground file with at least minWidth.
Size FirstValid(const std::vector<uint8_t> &ground, int first, int count, int stride,
                int minWidth) {
    for (int n = 0; n < count; ++n) {
        const size_t at = static_cast<size_t>(first + n * stride);
        if (at + 1 >= ground.size()) break;
        const int w = ground[at], h = ground[at + 1];
        if (h != 0 && w >= minWidth && w <= 64 && h <= 60) return {n, w, h};
    }
    return {};
}

// The 4-digit box at (bx, by) (26 x 8) shows `text` in the edited-text colour.
::testing::AssertionResult BoxShows(const ScreenDump &d, int bx, int by, const std::string &text) {
    if (!d.Ok) return ::testing::AssertionFailure() << "no dump";
    const int tx = bx + (26 - 24) / 2 + 1, ty = by + (8 - 4) / 2;
    for (int i : TextPixels(tx, ty, text))
        if (d.Pixels[i] != ColEditedText)
            return ::testing::AssertionFailure()
                   << "\"" << text << "\" missing at (" << i % 320 << ", " << i / 320 << ")";
    // And nothing else in the text row.
    const std::vector<int> mine = TextPixels(tx, ty, text);
    for (int y = ty; y < ty + 6; ++y)
        for (int x = tx; x < tx + 24; ++x)
            if (d.At(x, y) == ColEditedText &&
                std::find(mine.begin(), mine.end(), y * 320 + x) == mine.end())
                return ::testing::AssertionFailure() << "stray pixel at (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

bool SignShows(const ScreenDump &d, int y, const std::string &sign) {
    for (int i : TextPixels(209, y + 2, sign))
        if (d.Pixels[i] != ColButtonCaption) return false;
    return true;
}

class PanelWithPack : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteSampleData(Dir.Path());
        const std::vector<uint8_t> ground = ReadFileBytes(Dir.File("ground0o.dat"));
        ASSERT_GE(ground.size(), 1040u);
        Piece = FirstValid(ground, 448, 64, 8, 12);
        Object = FirstValid(ground, 4, 16, 28, 8);
        ASSERT_GE(Piece.Number, 0);
        ASSERT_GE(Object.Number, 0);
    }

    // A pack with one level: the terrain piece at (-5, 20), a second piece
    // at (100, 20) and the object at (200, 100); the view starts at 0.
    void WritePack() {
        LevelImageRecord level{};
        std::memset(level.Bytes + OffsetTerrainPieces, 0xFF, TerrainSlots * 4);
        std::memset(level.Bytes + OffsetTitle, ' ', TitleLength);
        std::memcpy(level.Bytes + OffsetTitle, "PANEL TEST", 10);
        SetLevelWord(level, OffsetReleaseRate, 50);
        SetLevelWord(level, OffsetLemmingCount, 10);
        SetLevelWord(level, OffsetVersionMark, ProgramVersion);
        const uint8_t pn = static_cast<uint8_t>(Piece.Number);
        WriteTerrainEntry(level, 0, {-5, 20, pn, 0});
        WriteTerrainEntry(level, 1, {100, 20, pn, 0});
        WriteObjectEntry(level, 0, {200, 100, static_cast<uint8_t>(Object.Number), 0});
        std::vector<uint8_t> section;
        const CodecHook progress = ProgressHook;
        ProgressHook = nullptr; // quiet: no progress marks on the test's output
        const bool encoded = EncodeAndProve(level.Bytes, LevelImageBytes, section);
        ProgressHook = progress;
        ASSERT_TRUE(encoded);
        WriteFileBytes(Dir.File("panel.dat"), section);
    }

    RunResult Run(const std::string &script) {
        return RunDravoli(Dir.Path(), "move 160 100\nwait 300\nkey Enter\nwait 10\n" + script,
                          {"panel.dat"});
    }

    TempDir Dir;
    Size Piece;
    Size Object;
};

TEST_F(PanelWithPack, TypedXKeepsTheSignAndOrderUpKeepsTheLastPieceLast) {
    WritePack();
    const RunResult r = Run("click 2 25\n"   // the piece at x -5
                            "move 200 196\n" // into the panel
                            "dump taken.dump\n"
                            "click 230 168\n" // X box: a modal edit
                            "type 0012\n"
                            "key Enter\n"
                            "move 201 196\n"
                            "dump typed.dump\n"
                            // Order-up held for a second on the first of two pieces.
                            "move 241 190\n"
                            "down\n"
                            "wait 100\n"
                            "up\n"
                            "move 200 196\n"
                            "dump ordered.dump\n"
                            "key Alt+f\n"
                            "key v\n"
                            "type out.lvl\n"
                            "key Enter\n"
                            "wait 5\n"
                            "key Escape\n"
                            "key y\n");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;

    const ScreenDump taken = LoadDump(Dir.File("taken.dump"));
    EXPECT_TRUE(BoxShows(taken, 217, 164, "0005"));
    EXPECT_TRUE(BoxShows(taken, 217, 175, "0020"));
    EXPECT_TRUE(SignShows(taken, 164, "-"));
    EXPECT_TRUE(SignShows(taken, 175, "+"));

    const ScreenDump typed = LoadDump(Dir.File("typed.dump"));
    EXPECT_TRUE(BoxShows(typed, 217, 164, "0012"));
    EXPECT_TRUE(SignShows(typed, 164, "-"));

    const ScreenDump ordered = LoadDump(Dir.File("ordered.dump"));
    ASSERT_TRUE(ordered.Ok);
    const std::vector<int> z = TextPixels(207 + (20 - 18) / 2 + 1, 186 + 2, "001");
    for (int i : z)
        EXPECT_EQ(ordered.Pixels[i], ColEditedText) << i % 320 << ", " << i / 320;

    const std::vector<uint8_t> saved = ReadFileBytes(Dir.File("out.lvl"));
    ASSERT_EQ(saved.size(), static_cast<size_t>(LevelImageBytes));
    LevelImageRecord level{};
    std::memcpy(level.Bytes, saved.data(), LevelImageBytes);
    EXPECT_EQ(TerrainCount(level), 2);
    // The moved piece went behind the other one and kept its new x.
    EXPECT_EQ(ReadTerrainEntry(level, 0).X, 100);
    EXPECT_EQ(ReadTerrainEntry(level, 1).X, -12);
    EXPECT_EQ(ReadTerrainEntry(level, 1).Y, 20);
}

} // namespace
