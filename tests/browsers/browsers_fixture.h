#pragma once
// The browsers in-process on our sample graphic set 0, driven by an input
// script on the headless back end; screens are read from `dump` files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "level_ops/scripted.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/timer.h"
#include "support/dialog_harness.h"
#include "support/e2e.h"
#include "support/screen_checks.h"
#include "support/text_pixels.h"
#include "ui/color_scheme.h"
#include "ui/dialog_state.h"

class BrowserTest : public SampleDataTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(0, chdir(Dir.c_str()));
        AttachTestBuffers();
        ASSERT_TRUE(LoadGraphicSet(0, TerrainImages, ObjectImages, DataFileBuffer));
        ResetEditorRecords();
        ElapsedClock = ElapsedClockRecord{};
        ClipWindow = ClipWindowRecord{0, 319, 0, 199};
        SetDefaultSettings();
        NewLevel();
        ClearSelection();
        EditorState.ViewX = 0;
    }

    // Runs the dialog with the script; every line must be used.
    void Run(void (*dialog)(), std::string script) {
        // Nothing may wait behind the step that ends the dialog.
        const size_t last = script.rfind("wait ");
        if (last != std::string::npos && script.find('\n', last) + 1 == script.size())
            script.erase(last);
        // The pointer starts away from every control, whatever the last run left.
        MouseState = MouseStateRecord{};
        MouseState.MouseX = 300;
        MouseState.MouseY = 190;
        MouseState.MouseMaxX = 319;
        MouseState.MouseMaxY = 199;
        RunScripted(dialog, "wait 2\n" + script);
    }
    ScreenDump Dump(const std::string &name) const { return LoadDump(Dir + "/" + name); }

    // Selects a part of the level as a click would have.
    static void Select(uint8_t type, uint8_t number, int16_t index) {
        SelectionRecord &s = EditorState.Selection;
        s.Type = type;
        s.TypeNumber = number;
        s.Index = index;
        s.X = 40;
        s.Y = 30;
        s.Width = 16;
        s.Height = 16;
    }
};

// Script steps.
inline std::string Step(const std::string &command) {
    return command + "\nwait 3\n";
}
inline std::string Click(int x, int y) {
    return Step("click " + std::to_string(x) + " " + std::to_string(y));
}
// A click into a number box, the digits and Enter.
inline std::string TypeInto(int x, int y, const std::string &digits) {
    return Click(x, y) + "type " + digits + "\n" + Step("key Enter");
}

// The rectangle at (x, y) holds exactly these w x h pixels.
inline ::testing::AssertionResult HasPicture(const ScreenDump &d, int x, int y, int w, int h,
                                             const std::vector<uint8_t> &pixels) {
    if (!d.Ok) return ::testing::AssertionFailure() << "no dump";
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            if (d.At(x + px, y + py) != pixels[static_cast<size_t>(py * w + px)])
                return ::testing::AssertionFailure()
                       << "picture differs at (" << x + px << ", " << y + py << ")";
    return ::testing::AssertionSuccess();
}

inline std::vector<uint8_t> PiecePicture(int n) {
    std::vector<uint8_t> p(static_cast<size_t>(TerrainWidth(n) * TerrainHeight(n)));
    ExtractPiecePreview(p.data(), TerrainImages, n);
    return p;
}
inline std::vector<uint8_t> ObjectPicture(int n, int frame) {
    std::vector<uint8_t> p(static_cast<size_t>(ObjectWidth(n) * ObjectHeight(n)));
    ExtractObjectPreview(p.data(), ObjectImages, frame, n);
    return p;
}
