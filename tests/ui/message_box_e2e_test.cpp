// The message box as users meet it: the real program, started where no
// graphic set can be found, shows its notice and quits on Enter.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/e2e.h"
#include "ui/color_scheme.h"
#include "ui_harness.h"

TEST(MessageBoxEndToEnd, MissingGraphicsNoticeIsDrawnAndClosedByEnter) {
    TempDir dir;
    ASSERT_EQ(RunTool("dravoli-assets", {dir.Path()}, dir.Path()).ExitCode, 0);
    // Keep only the program's own data file.
    for (const auto &entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path().filename() != "dravoli.dat") std::filesystem::remove_all(entry.path());

    // The mouse move waits until the program reads the mouse; the box then
    // waits for input as long as it takes.
    RunResult run = RunDravoli(dir.Path(), "move 159 130\n"
                                           "wait 1000\n"
                                           "dump box.dump\n"
                                           "move 10 10\n"
                                           "wait 5\n"
                                           "dump moved.dump\n"
                                           "key Enter\n");
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    ScreenDump box = LoadDump(dir.File("box.dump"));
    ASSERT_TRUE(box.Ok);
    // Panel (70, 40), 179 x 99: two rings and its face.
    EXPECT_EQ(box.At(70, 40), ColLight);
    EXPECT_EQ(box.At(249, 139), ColShadow);
    EXPECT_EQ(box.At(71, 41), ColLight);
    EXPECT_EQ(box.At(248, 138), ColShadow);
    EXPECT_EQ(box.At(72, 42), ColPanelFace);
    EXPECT_EQ(box.At(69, 40), ColBackground);
    // OK at (142, 123), 33 x 11, raised under the pointer (the arrow covers
    // from (159, 130) on).
    EXPECT_EQ(box.At(142, 123), ColLight);
    EXPECT_EQ(box.At(142, 134), ColLight); // the left column wins at the corner
    EXPECT_EQ(box.At(143, 134), ColShadow);
    EXPECT_EQ(box.At(158, 134), ColShadow);
    EXPECT_EQ(box.At(143, 124), ColButtonFace);
    // Lines k at y 44 + 6k, centred; the empty ones draw nothing.
    struct Line {
        int K;
        const char *Text;
    } lines[] = {{1, "DRAVOLI COULD NOT OPEN"},
                 {3, "LEMMINGS GRAPHICS FILES."},
                 {10, "PRESS |OK| OR Esc TO QUIT."}};
    int textPixels = 0;
    for (const Line &line : lines) {
        const int width = 6 * static_cast<int>(std::string(line.Text).size());
        for (int at : TextPixels(70 + (179 - width) / 2, 44 + 6 * line.K, line.Text)) {
            EXPECT_EQ(box.Pixels[static_cast<size_t>(at)], ColMessageText) << line.Text;
            ++textPixels;
        }
    }
    int messagePixels = 0;
    for (int y = 42; y <= 70; ++y)
        for (int x = 72; x <= 247; ++x)
            messagePixels += box.At(x, y) == ColMessageText;
    for (int y = 100; y <= 110; ++y)
        for (int x = 72; x <= 247; ++x)
            messagePixels += box.At(x, y) == ColMessageText;
    EXPECT_EQ(messagePixels, textPixels);

    // Away from OK the button loses its bevel; the arrow follows the pointer.
    ScreenDump moved = LoadDump(dir.File("moved.dump"));
    ASSERT_TRUE(moved.Ok);
    EXPECT_EQ(moved.At(142, 123), ColButtonFace);
    EXPECT_EQ(moved.At(175, 134), ColButtonFace);
    EXPECT_EQ(moved.At(10, 10), 20); // the arrow's outline (CURSOR BORDER)
}
