// The panel draws in the OffscreenBuffer and a text box edit on the screen,
// but the caller's draw target and clip window come back unchanged.
#include "app/editor_cursor.h"
#include "panel_fixture.h"
#include "platform/video.h"

namespace {

using PanelDrawTarget = PanelTest;

void ExpectTargetAndClip(const uint8_t *surface, const ClipWindowRecord &clip) {
    EXPECT_EQ(DrawSurface, surface);
    EXPECT_EQ(ClipWindow.ClipLeft, clip.ClipLeft);
    EXPECT_EQ(ClipWindow.ClipRight, clip.ClipRight);
    EXPECT_EQ(ClipWindow.ClipTop, clip.ClipTop);
    EXPECT_EQ(ClipWindow.ClipBottom, clip.ClipBottom);
}

TEST_F(PanelDrawTarget, EveryEntryPointLeavesTheCallersTargetAndClip) {
    const ClipWindowRecord clip{3, 300, 5, 150};
    for (const bool part : {false, true}) {
        SCOPED_TRACE(part ? "part layout" : "general layout");
        if (part) TakeNew(PartTerrain, 0, 400, 40);
        DrawSurface = Screen;
        ClipWindow = clip;
        ControlPanelDrawLayout();
        ExpectTargetAndClip(Screen, clip);
        ControlPanelRewriteValues(PartTaken);
        ExpectTargetAndClip(Screen, clip);
        ControlPanelHandle({false, RestoreX, RestoreY});
        ExpectTargetAndClip(Screen, clip);
        ControlPanelResetHover();
        ControlPanelPointerEntered();
        ExpectTargetAndClip(Screen, clip);
        ClipWindow = {0, 319, 0, 199};
    }
}

TEST_F(PanelDrawTarget, ADialogScopeDrawsOnTheScreenAndPutsTheTargetBack) {
    const ClipWindowRecord clip{0, 319, 0, 159};
    DrawSurface = OffscreenBuffer;
    ClipWindow = clip;
    {
        const EditorCursorHidden hidden;
        EXPECT_EQ(DrawSurface, Screen);
        // What a dialog switches inside is not the caller's concern.
        DrawSurface = OffscreenBuffer;
        ClipWindow = {0, 319, 0, 199};
    }
    ExpectTargetAndClip(OffscreenBuffer, clip);
}

} // namespace
