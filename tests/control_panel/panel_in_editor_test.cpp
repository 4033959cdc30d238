// The control panel inside the editor's main loop, driven by input scripts:
// parts taken by clicks in the level, changed through the panel's controls.
#include <algorithm>

#include "editor/editor_fixture.h"
#include "level/edit_ops.h"
#include "platform/font.h"
#include "support/text_pixels.h"
#include "ui/numbers.h"

namespace {

// The text box at (bx, by), w wide and h high with `cells` cells, shows
// exactly `text` in its text row.
::testing::AssertionResult BoxShows(const ScreenDump &d, int bx, int by, int w, int h, int cells,
                                    const std::string &text) {
    if (!d.Ok) return ::testing::AssertionFailure() << "no dump";
    const int tx = bx + (w - 6 * cells) / 2 + 1, ty = by + (h - 4) / 2;
    const std::vector<int> mine = TextPixels(tx, ty, text);
    for (int y = ty; y < ty + 6; ++y) {
        for (int x = tx; x < tx + 6 * cells; ++x) {
            const bool set = std::find(mine.begin(), mine.end(), y * 320 + x) != mine.end();
            if ((d.At(x, y) == ColEditedText) != set)
                return ::testing::AssertionFailure()
                       << "box at (" << bx << ", " << by << ") does not show \"" << text
                       << "\" at (" << x << ", " << y << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

bool SignShows(const ScreenDump &d, int buttonY, const std::string &sign) {
    for (int i : TextPixels(209, buttonY + 2, sign))
        if (d.Pixels[i] != ColButtonCaption) return false;
    return true;
}

using PanelInEditor = EditorTest;

TEST_F(PanelInEditor, TypedXKeepsTheSignAndHeldOrderUpKeepsTheLastPieceLast) {
    PlacePiece(0, -5, 20);
    PlacePiece(1, 100, 20);
    EditorState.ViewX = 0;
    Run("click 2 25\n" // the piece at x -5
        "move 200 196\n"
        "wait 2\n"
        "dump " +
        DumpPath("taken.dump") +
        "\n"
        "click 230 168\n" // the X box: a modal edit
        "type 0012\n"
        "key Enter\n"
        "move 201 196\n"
        "wait 2\n"
        "dump " +
        DumpPath("typed.dump") +
        "\n"
        "move 241 190\n" // order-up, held for a second
        "down\n"
        "wait 100\n"
        "up\n"
        "move 200 196\n"
        "wait 2\n"
        "dump " +
        DumpPath("ordered.dump") + "\nkey Escape\nkey y\n");

    const ScreenDump taken = LoadDump(DumpPath("taken.dump"));
    EXPECT_TRUE(BoxShows(taken, 217, 164, 26, 8, 4, "0005"));
    EXPECT_TRUE(BoxShows(taken, 217, 175, 26, 8, 4, "0020"));
    EXPECT_TRUE(BoxShows(taken, 207, 186, 20, 8, 3, "000"));
    EXPECT_TRUE(SignShows(taken, 164, "-"));
    EXPECT_TRUE(SignShows(taken, 175, "+"));

    const ScreenDump typed = LoadDump(DumpPath("typed.dump"));
    EXPECT_TRUE(BoxShows(typed, 217, 164, 26, 8, 4, "0012"));
    EXPECT_TRUE(SignShows(typed, 164, "-"));

    const ScreenDump ordered = LoadDump(DumpPath("ordered.dump"));
    EXPECT_TRUE(BoxShows(ordered, 207, 186, 20, 8, 3, "001"));

    EXPECT_EQ(TerrainCount(LevelImage), 2);
    EXPECT_EQ(ReadTerrainEntry(LevelImage, 0).X, 100);
    EXPECT_EQ(ReadTerrainEntry(LevelImage, 1).X, -12);
    EXPECT_EQ(ReadTerrainEntry(LevelImage, 1).Y, 20);
}

TEST_F(PanelInEditor, ObjectSignAndSwitchesWriteTheLevel) {
    PlaceObject(0, 0, 30);
    PlaceObject(1, 16, 100);
    EditorState.ViewX = 0;
    Run("click 4 34\n" // the object at x 0
        "click 211 168\n"
        "move 200 196\n"
        "wait 2\n"
        "dump " +
        DumpPath("zero.dump") +
        "\n"
        "click 20 104\n" // the object at x 16
        "click 211 168\n"
        "click 289 189\n" // "Gr" on
        "click 289 169\n" // "No" on: "Gr" goes off
        "move 200 196\n"
        "wait 2\n"
        "dump " +
        DumpPath("sixteen.dump") + "\nkey Escape\nkey y\n");

    const ScreenDump zero = LoadDump(DumpPath("zero.dump"));
    EXPECT_TRUE(BoxShows(zero, 217, 164, 26, 8, 4, "0000"));
    EXPECT_TRUE(SignShows(zero, 164, "+"));
    EXPECT_EQ(GetLevelWord(LevelImage, OffsetObjects), 16);

    const int w = ObjectWidth(ObjectNumber);
    const int x = -16 + w < 7 ? 8 - w : -16; // as StorePosition keeps it visible
    EXPECT_EQ(ReadObjectEntry(LevelImage, 1).X, x);
    const ScreenDump sixteen = LoadDump(DumpPath("sixteen.dump"));
    EXPECT_TRUE(BoxShows(sixteen, 217, 164, 26, 8, 4, IntToStr(-x, 4)));
    EXPECT_TRUE(SignShows(sixteen, 164, "-"));
    EXPECT_EQ(LevelImage.Bytes[OffsetObjects + 8 + 6], 0x80);
}

} // namespace
