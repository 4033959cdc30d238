#pragma once
// The general features and skills dialogs in-process: the machine set up as
// start-up leaves it (our sample data in a temporary directory, graphic set 0,
// a new level), the dialog run directly with an input script of the headless
// back end, and the screens the script dumps read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "support/dialog_harness.h"
#include "support/e2e.h"
#include "support/level_bytes.h"
#include "support/screen_checks.h"
#include "support/text_pixels.h"
#include "ui/color_scheme.h"
#include "ui/cursor.h"
#include "ui/dialog_state.h"
#include "ui/pointer.h"

class DialogTest : public SampleDataTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(EnterSampleDir());
        SetDefaultSettings();
        NewLevel();
    }

    void TearDown() override { StopScriptedMachine(); }

    // Sets the machine up as the editor leaves it before a dialog, then runs
    // dialog with the script as input.
    void Run(const std::string &script, void (*dialog)()) {
        ASSERT_TRUE(StartScriptedMachine(script));
        LoadColorScheme();
        ApplySetPalette();
        ClearSurface(ColBackground);
        InstallTimer();
        DialogState.ScreenRefreshRequest = 1;
        dialog();
    }

    ScreenDump Dump(const std::string &name) const { return LoadDump(Dir + "/" + name); }
};

// The cells of `text` at (x, y): the glyphs in fg, every other pixel of the
// cells in bg (what an opaque text, or a text on a plain face, leaves).
inline ::testing::AssertionResult ShowsText(const ScreenDump &d, int x, int y,
                                            const std::string &text, uint8_t fg, uint8_t bg) {
    return OpaqueTextShows(d, x, y, text, fg, bg);
}
