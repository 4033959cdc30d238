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
#include "support/e2e.h"
#include "ui/color_scheme.h"
#include "ui/cursor.h"
#include "ui/dialog_state.h"
#include "ui/pointer.h"

class EditorTest : public ::testing::Test {
  protected:
    static inline std::string Dir;
    static inline uint8_t Offscreen[BigBufferBytes];
    static inline uint8_t Scratch[BigBufferBytes];
    static inline uint8_t Terrain[BigBufferBytes];
    static inline uint8_t Objects[BigBufferBytes];
    static inline uint8_t FrameSave[4096];
    static inline uint8_t CursorSaveArea[1024];
    static inline uint8_t Cursors[4][144];

    static void SetUpTestSuite() {
        Dir = MakeTempDir();
        WriteSampleData(Dir);
    }
    static void TearDownTestSuite() { RemoveTempDir(Dir); }

    // Object, piece and steel placed by the tests (level coordinates).
    int ObjectNumber = -1;
    int PieceNumber = -1;

    void SetUp() override {
        ASSERT_EQ(0, chdir(Dir.c_str()));
        OffscreenBuffer = Offscreen;
        DataFileBuffer = Scratch;
        FrameSaveBuffer = FrameSave;
        CursorSaveBuffer = CursorSaveArea;
        TerrainImages = Terrain;
        ObjectImages = Objects;
        EditorState = EditorStateRecord{};
        Pointer = PointerRecord{};
        DialogState = DialogStateRecord{};
        GraphicSetState = GraphicSetStateRecord{};
        TerminateRequest = 0;
        // The four cursor pictures of our data file, as start-up copies them.
        const std::vector<uint8_t> data = ReadFileBytes(Dir + "/dravoli.dat");
        ASSERT_EQ(7704u, data.size());
        const int offsets[4] = {6420, 6568, 6716, 6864};
        for (int i = 0; i < 4; ++i)
            std::memcpy(Cursors[i], data.data() + offsets[i], 144);
        std::memcpy(ColorScheme, data.data() + 7536, ColorSchemeBytes);
        ArrowCursor = Cursors[0];
        MoveCursor = Cursors[1];
        ScrollLeftCursor = Cursors[2];
        ScrollRightCursor = Cursors[3];
        ASSERT_TRUE(LoadGraphicSet(0, TerrainImages, ObjectImages, DataFileBuffer));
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

    void TearDown() override {
        StopHeadlessBackend();
        RemoveTimer();
        RemoveKeyboard();
        SetTextMode();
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
        ASSERT_TRUE(StartHeadlessBackendFromText(script));
        SetGraphicsMode();
        DrawSurface = Screen;
        ClipWindow = ClipWindowRecord{0, 319, 0, 199};
        LoadColorScheme();
        ApplySetPalette();
        LockState = 0;
        InstallKeyboard();
        ASSERT_TRUE(MouseReset());
        InstallMouseCallback();
        MouseState.MouseMinX = -1;
        MouseState.MouseMaxX = 320;
        MouseState.MouseMinY = 0;
        MouseState.MouseMaxY = 199;
        ChainSystemTimer = 1;
        InstallTimer();
        TimerCallback = PulseColours;
        TimerCallbackEnabled = 1;
        RunEditor();
    }

    std::string DumpPath(const std::string &name) const { return Dir + "/" + name; }
};
