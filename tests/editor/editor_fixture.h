#pragma once
// Runs the editor's main loop in-process on our sample graphic set 0 with a
// level the test builds, driven by an input script; the script must end by
// quitting (Escape, then y).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "app/editor.h"
#include "app/pulse_colours.h"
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
#include "ui/color_scheme.h"
#include "ui/cursor.h"
#include "ui/dialog_state.h"
#include "ui/pointer.h"

class EditorTest : public SampleDataTest {
  protected:
    // Object, piece and steel placed by the tests (level coordinates).
    int ObjectNumber = -1;
    int PieceNumber = -1;

    void SetUp() override {
        ASSERT_TRUE(EnterSampleDir());
        for (int n = 0; n < 16 && ObjectNumber < 0; ++n)
            if (ObjectDescriptorValid(n) && ObjectWidth(n) >= 16 && ObjectHeight(n) >= 8)
                ObjectNumber = n;
        for (int n = 0; n < 64 && PieceNumber < 0; ++n)
            if (TerrainDescriptorValid(n) && TerrainWidth(n) >= 16 && TerrainHeight(n) >= 8)
                PieceNumber = n;
        ASSERT_GE(ObjectNumber, 0);
        ASSERT_GE(PieceNumber, 0);
        SetDefaultSettings();
        NewLevel();
        EditorState.ViewX = 320;
    }

    void TearDown() override { StopScriptedMachine(); }

    // For a test that compares two runs: the machine stopped and a new level
    // with the default settings, as at the test's start.
    void RunAgainOnANewLevel() {
        StopScriptedMachine();
        SetDefaultSettings();
        NewLevel();
        EditorState.ViewX = 320;
    }

    void PlaceObject(int slot, int x, int y, uint8_t flags = 0) {
        WriteObjectEntry(LevelImage, slot,
                         ObjectEntry{static_cast<int16_t>(x), static_cast<int16_t>(y),
                                     static_cast<uint8_t>(ObjectNumber), flags});
    }
    void PlacePiece(int slot, int x, int y) {
        WriteTerrainEntry(LevelImage, slot,
                          TerrainEntry{static_cast<int16_t>(x), static_cast<int16_t>(y),
                                       static_cast<uint8_t>(PieceNumber), 0});
    }

    // Sets the machine up as start-up leaves it and runs the editor.
    void Run(const std::string &script) {
        ASSERT_TRUE(StartScriptedMachine(script));
        LoadColorScheme();
        ApplySetPalette();
        ChainSystemTimer = 1;
        InstallTimer();
        TimerCallback = PulseColours;
        TimerCallbackEnabled = 1;
        RunEditor();
    }

    std::string DumpPath(const std::string &name) const { return Dir + "/" + name; }
};
