// Stepping between two items of the same panel size that are wider than the
// clearing rectangle leaves nothing of the first one behind.
#include "browsers_fixture.h"
#include "dialogs/part_browsers.h"
#include "dialogs/part_type_browser.h"

namespace {

void SetPieceSize(int n, int w, int h) {
    GroundData[TerrainDescriptorOffset(n)] = static_cast<uint8_t>(w);
    GroundData[TerrainDescriptorOffset(n) + 1] = static_cast<uint8_t>(h);
}

::testing::AssertionResult AreaIs(const ScreenDump &d, int x1, int y1, int x2, int y2,
                                  uint8_t colour) {
    if (!d.Ok) return ::testing::AssertionFailure() << "no dump";
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (d.At(x, y) != colour)
                return ::testing::AssertionFailure()
                       << "(" << x << ", " << y << ") is " << int(d.At(x, y));
    return ::testing::AssertionSuccess();
}

TEST_F(BrowserTest, WideItemOfTheSamePanelSizeLeavesNoEdgesBehind) {
    struct Case {
        const char *Name;
        void (*Browser)();
        int FirstW, FirstH, SecondW, SecondH;
        int X1, Y1, X2, Y2; // the first frame's part beyond the clearing rectangle
    } cases[] = {
        // Panel (60, 15): clearing up to x 163; the first frame runs to 187.
        {"piece browser", SelectPieceToAdd, 120, 60, 120, 30, 164, 39, 187, 53},
        // Panel (70, 44): clearing up to x 200; the first frame runs to 240.
        {"type browser", ChoosePartType, 160, 40, 160, 20, 201, 59, 240, 68},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(LoadGraphicSet(0, TerrainImages, ObjectImages, DataFileBuffer));
        SetPieceSize(0, c.FirstW, c.FirstH);
        SetPieceSize(1, c.SecondW, c.SecondH);
        Select(PartTerrain, 0, 0);
        Run(c.Browser,
            "dump first.dmp\n" + Step("key Right") + "dump second.dmp\n" + Step("key Escape"));
        EXPECT_FALSE(AreaIs(Dump("first.dmp"), c.X1, c.Y1, c.X2, c.Y2, ColPanelFace));
        EXPECT_TRUE(AreaIs(Dump("second.dmp"), c.X1, c.Y1, c.X2, c.Y2, ColPanelFace));
    }
}

} // namespace
