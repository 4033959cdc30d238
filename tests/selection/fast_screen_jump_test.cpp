// The fast screen jump: the bar, the keys, typed starts and the selected
// part travelling with the view.
#include <vector>

#include "dialogs/fast_screen_jump.h"
#include "level/edit_ops.h"
#include "selection_fixture.h"

namespace {

constexpr int StartBoxX = 169, StartBoxY = 60; // inside the screen start box
constexpr int StartTextX = 158, StartTextY = 58;

std::vector<uint8_t> LevelBytes() {
    return std::vector<uint8_t>(LevelImage.Bytes, LevelImage.Bytes + LevelImageBytes);
}

// Whether a checker of steel is on the screen in the given rectangle.
bool ShowsSteel(const ScreenDump &dump, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (dump.At(x, y) != ((x + y) % 2 == 0 ? SteelPatternColour : 0)) return false;
    return true;
}

TEST_F(SelectionTest, AClickOnTheBarCentresTheViewThere) {
    const std::vector<uint8_t> before = LevelBytes();
    struct Case {
        int X;
        int16_t View;
    };
    for (const Case c : {Case{80, 0}, Case{95, 0}, Case{97, 10}, Case{150, 540}, Case{237, 1264}}) {
        EditorState.ViewX = 632;
        EditorState.LevelRenderRequest = 0;
        Run(FastScreenJump, "click " + std::to_string(c.X) + " 30\nkey Escape\n");
        EXPECT_EQ(EditorState.ViewX, c.View) << c.X;
        EXPECT_EQ(EditorState.LevelRenderRequest, 1) << c.X;
        EXPECT_EQ(DialogState.ScreenRefreshRequest, 1);
    }
    EXPECT_EQ(LevelBytes(), before); // nothing selected: only the view moves
}

TEST_F(SelectionTest, DraggingOnTheBarFollowsThePointer) {
    Run(FastScreenJump, "move 100 30\ndown\nmove 150 40\nmove 200 50\ndump drag.dump\nup\n"
                        "move 230 70\nkey Enter\n");
    EXPECT_EQ(EditorState.ViewX, 1040); // a move below the bar with the button up: no jump
    const ScreenDump drag = Dump("drag.dump");
    ASSERT_TRUE(drag.Ok);
    EXPECT_TRUE(ShowsText(drag, StartTextX, StartTextY, "1040", ColEditedText));
    // The marker at 80 + 104: raised outside, flat between, sunken inside.
    EXPECT_EQ(drag.At(181, 13), ColLight);
    EXPECT_EQ(drag.At(181 + 39, 13 + 39), ColShadow);
    EXPECT_EQ(drag.At(182, 30), ColPanelFace);
    EXPECT_EQ(drag.At(184, 16), ColShadow);
    EXPECT_EQ(drag.At(184 + 33, 16 + 33), ColLight);
    EXPECT_EQ(drag.At(100, 30), 0); // the bar
}

TEST_F(SelectionTest, TypedStartsAreLimitedButNotRounded) {
    struct Case {
        const char *Typed;
        int16_t View;
        const char *Shown;
    };
    for (const Case c : {Case{"2000", 1264, "1264"}, Case{"0613", 613, "0613"}}) {
        EditorState.ViewX = 1264;
        Run(FastScreenJump,
            script::TypeInto(StartBoxX, StartBoxY, c.Typed) + "dump typed.dump\nclick 219 60\n");
        EXPECT_EQ(EditorState.ViewX, c.View) << c.Typed;
        const ScreenDump typed = Dump("typed.dump");
        ASSERT_TRUE(typed.Ok);
        EXPECT_TRUE(ShowsText(typed, StartTextX, StartTextY, c.Shown, ColEditedText)) << c.Typed;
    }
}

TEST_F(SelectionTest, LeftAndRightMoveByTenWithinTheLevel) {
    struct Case {
        int16_t From;
        const char *Keys;
        int16_t View;
    };
    for (const Case c : {Case{5, "key Left\n", 0}, Case{1260, "key Right\n", 1264},
                         Case{600, "key Left\nkey Left\nkey Right\n", 590}}) {
        EditorState.ViewX = c.From;
        Run(FastScreenJump, std::string(c.Keys) + "key Escape\n");
        EXPECT_EQ(EditorState.ViewX, c.View) << c.From;
    }
}

// The part keeps its column on the screen: its level x changes by the jump,
// then is aligned and stored as its kind requires.
TEST_F(SelectionTest, TheSelectedPartTravelsWithTheView) {
    struct Case {
        uint8_t Kind;
        int16_t X;
        int16_t Landed;
    };
    for (const Case c :
         {Case{PartTerrain, 100, 740}, Case{PartObject, 100, 736}, Case{PartObject, 96, 736}}) {
        ResetEditor();
        EditorState.ViewX = 0;
        if (c.Kind == PartTerrain)
            PlacePiece(0, c.X, 80);
        else
            PlaceObject(0, c.X, 80);
        EditorState.Selection.Type = c.Kind;
        ASSERT_TRUE(SelectByIndex(0));
        EditorState.Selection.X = c.X; // as the caller left it, maybe not yet aligned
        Run(FastScreenJump,
            script::TypeInto(StartBoxX, StartBoxY, "0640") + "dump moved.dump\nkey Enter\n");
        EXPECT_EQ(EditorState.ViewX, 640);
        EXPECT_EQ(EditorState.Selection.X, c.Landed);
        EditorState.Selection.X = 0;
        ASSERT_TRUE(SelectByIndex(0));
        EXPECT_EQ(EditorState.Selection.X, c.Landed); // stored in the entry
        // The frame (DrawSelectBox is on) is drawn on the new view.
        const ScreenDump moved = Dump("moved.dump");
        ASSERT_TRUE(moved.Ok);
        EXPECT_EQ(moved.At(c.Landed - 640 - 1, 85), FrameColour) << c.X;
    }
}

TEST_F(SelectionTest, JumpingBackPutsThePartWhereItWas) {
    PlacePiece(0, 2000, 80); // beyond the level, as a loaded file may have it
    EditorState.ViewX = 1264;
    EditorState.Selection.Type = PartTerrain;
    ASSERT_TRUE(SelectByIndex(0));
    const std::vector<uint8_t> before = LevelBytes();
    Run(FastScreenJump, "key Enter\n");
    EXPECT_EQ(LevelBytes(), before);
    Run(FastScreenJump, "key Left\nkey Right\nkey Enter\n");
    EXPECT_EQ(EditorState.ViewX, 1264);
    EXPECT_EQ(EditorState.Selection.X, 1583); // limited on the way, as any move is
}

// Far from the view the part is centred first, rendered at once, and the
// view under the panel is the new one when the panel closes.
TEST_F(SelectionTest, OpeningCentresOnAFarPart) {
    PlaceSteel(0, 1380, 20, 32, 32);
    EditorState.EditorSettings.DisplayFlags |= ShowSteel;
    EditorState.EditorSettings.ControlFlags = 0; // no frame over the steel
    EditorState.Selection.Type = PartSteel;
    ASSERT_TRUE(SelectByIndex(0));
    EditorState.ViewX = 0;
    Run(FastScreenJump, "dump open.dump\nkey Enter\n");
    EXPECT_EQ(EditorState.ViewX, 1380 + 16 - 160);
    EXPECT_EQ(EditorState.Selection.X, 1380);
    const ScreenDump open = Dump("open.dump");
    ASSERT_TRUE(open.Ok);
    EXPECT_EQ(open.At(80 + 1236 / 10 - 3, 13), ColLight); // the marker
    EXPECT_TRUE(ShowsText(open, StartTextX, StartTextY, "1236", ColEditedText));
    // Under the panel the steel is there once it closes.
    ScreenDump closed;
    closed.Ok = true;
    closed.Pixels.assign(Screen, Screen + ScreenBytes);
    EXPECT_TRUE(ShowsSteel(closed, 144, 20, 175, 51));
    EXPECT_FALSE(ShowsSteel(open, 144, 20, 175, 51));
}

} // namespace
