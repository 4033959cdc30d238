#pragma once
// Running a command of the editor in-process with its boxes driven by an
// input script on the headless back end, and reading what the boxes showed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/font.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "support/e2e.h"
#include "support/screen_checks.h"
#include "ui/color_scheme.h"
#include "ui/cursor.h"
#include "ui/dialog_state.h"
#include "ui/pointer.h"

// The screen as it was at the last timer tick of a run: the tick of the poll
// that delivered the last key, when the last box was still up.
inline ScreenDump LastScreen;
inline void SnapshotScreen() {
    LastScreen.Ok = true;
    LastScreen.Pixels.assign(Screen, Screen + ScreenBytes);
}

// Runs the command with the script as the user's input; every line of the
// script must have been used when it returns.
inline void RunScripted(const std::function<void()> &command, const std::string &script) {
    static uint8_t arrow[CursorPictureBytes];
    std::memset(arrow, 255, sizeof arrow);
    if (ArrowCursor == nullptr) ArrowCursor = arrow;
    ASSERT_TRUE(StartHeadlessBackendFromText(script));
    SetGraphicsMode();
    InstallKeyboard();
    InstallMouseCallback();
    InstallTimer();
    TimerCallback = SnapshotScreen;
    TimerCallbackEnabled = 1;
    LastScreen.Ok = false;
    DrawSurface = Screen;
    Pointer.CursorX = 160;
    Pointer.CursorY = 100;
    DialogState.ScreenRefreshRequest = 0;
    command();
    EXPECT_TRUE(HeadlessScriptDone()) << "input left over: a box was missing";
    RemoveTimer();
    TimerCallback = nullptr;
    RemoveKeyboard();
    SetTextMode();
    StopHeadlessBackend();
}

// Whether the screen shows the text at (x, y) in the message colour: every
// pixel of the glyphs is there and the cells around them are not.
inline bool ShowsText(const ScreenDump &dump, int x, int y, const std::string &text,
                      uint8_t colour = ColMessageText) {
    return TextCellsShow(dump, x, y, text, colour);
}

// The centred line k of a box at (bx, by) of width bw.
inline bool ShowsLine(const ScreenDump &dump, int bx, int by, int bw, int k,
                      const std::string &text) {
    return MessageLineShows(dump, bx, by, bw, k, text);
}
