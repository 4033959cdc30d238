// The question box as users meet it: the editor's quit question, answered
// with the mouse.
#include <gtest/gtest.h>

#include "support/e2e.h"
#include "ui/color_scheme.h"
#include "ui_harness.h"

// This runs the real program on freshly generated assets. Escape asks the quit question. The click
// on NO closes it, and the screen must match the one before. A second Escape asks again, and a
// press on YES released over NO must leave the box open. A final click on YES ends the program
// with exit code 0.
TEST(QuestionBoxEndToEnd, QuitQuestionAnsweredNoThenYesWithTheMouse) {
    TempDir dir;
    ASSERT_EQ(RunTool("dravoli-assets", {dir.Path()}, dir.Path()).ExitCode, 0);
    // The box is at (80, 55), 159 x 49: YES at (125, 88), NO at (161, 88), 33 x 11.
    RunResult run = RunDravoli(dir.Path(), "move 150 120\n"
                                           "wait 5\n"
                                           "dump before.dump\n"
                                           "key Escape\n"
                                           "wait 2\n"
                                           "dump question.dump\n"
                                           "click 170 93\n"
                                           "wait 2\n"
                                           "move 150 120\n"
                                           "wait 2\n"
                                           "dump after.dump\n"
                                           "key Escape\n"
                                           "move 130 93\n"
                                           "down\n"
                                           "move 170 93\n"
                                           "up\n"
                                           "wait 2\n"
                                           "dump still.dump\n"
                                           "click 130 93\n");
    EXPECT_EQ(run.ExitCode, 0) << run.Err; // YES ended the program
    ScreenDump before = LoadDump(dir.File("before.dump"));
    ScreenDump question = LoadDump(dir.File("question.dump"));
    ScreenDump after = LoadDump(dir.File("after.dump"));
    ScreenDump still = LoadDump(dir.File("still.dump"));
    ASSERT_TRUE(before.Ok && question.Ok && after.Ok && still.Ok);

    EXPECT_EQ(question.At(80, 55), ColLight);
    EXPECT_EQ(question.At(239, 104), ColShadow);
    // The pointer rests at (150, 120), away from both buttons, so their top rows show the flat
    // button face.
    for (int x : {125, 157, 161, 193})
        EXPECT_EQ(question.At(x, 88), ColButtonFace) << x;
    EXPECT_EQ(question.At(124, 88), ColPanelFace);
    // NO spans x 161 to 194 inclusive, so 194 is still the button and 195 is the panel.
    EXPECT_EQ(question.At(194, 88), ColButtonFace);
    EXPECT_EQ(question.At(195, 88), ColPanelFace);
    std::vector<int> expected = TextPixels(80 + (159 - 126) / 2, 65, "DO YOU REALLY WANT TO");
    std::vector<int> quit = TextPixels(80 + (159 - 84) / 2, 77, "QUIT Dravoli ?");
    std::vector<int> yes = TextPixels(125 + 8, 88 + 3, "YES");
    std::vector<int> no = TextPixels(161 + (33 - 12) / 2 + 1, 88 + 3, "NO");
    int lines = 0, captions = 0;
    for (int y = 55; y <= 104; ++y)
        for (int x = 80; x <= 239; ++x) {
            lines += question.At(x, y) == ColMessageText;
            captions += question.At(x, y) == ColButtonCaption;
        }
    // The counts cover the whole box, so any stray text or caption pixel would fail the test.
    EXPECT_EQ(lines, static_cast<int>(expected.size() + quit.size()));
    EXPECT_EQ(captions, static_cast<int>(yes.size() + no.size()));
    for (const auto *set : {&expected, &quit})
        for (int at : *set)
            EXPECT_EQ(question.Pixels[static_cast<size_t>(at)], ColMessageText);
    for (const auto *set : {&yes, &no})
        for (int at : *set)
            EXPECT_EQ(question.Pixels[static_cast<size_t>(at)], ColButtonCaption);

    // NO put the editor screen back as it was.
    EXPECT_EQ(after.Pixels, before.Pixels);
    // A press on YES released on NO answers nothing: the box is still there.
    EXPECT_EQ(still.At(80, 55), ColLight);
    // NO's top-left edge pixel is still flat, which shows that the release over NO left no pressed
    // bevel.
    EXPECT_EQ(still.At(125, 88), ColButtonFace);
}
