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
#include "support/e2e.h"
#include "support/text_pixels.h"
#include "ui/color_scheme.h"
#include "ui/cursor.h"
#include "ui/dialog_state.h"
#include "ui/pointer.h"

class DialogTest : public ::testing::Test {
  protected:
    static inline std::string Dir;
    static inline uint8_t Offscreen[BigBufferBytes];
    static inline uint8_t Scratch[BigBufferBytes];
    static inline uint8_t Terrain[BigBufferBytes];
    static inline uint8_t Objects[BigBufferBytes];
    static inline uint8_t Cursors[4][144];

    static void SetUpTestSuite() {
        Dir = MakeTempDir();
        WriteSampleData(Dir);
    }
    static void TearDownTestSuite() { RemoveTempDir(Dir); }

    void SetUp() override {
        ASSERT_EQ(0, chdir(Dir.c_str()));
        OffscreenBuffer = Offscreen;
        DataFileBuffer = Scratch;
        TerrainImages = Terrain;
        ObjectImages = Objects;
        EditorState = EditorStateRecord{};
        Pointer = PointerRecord{};
        DialogState = DialogStateRecord{};
        GraphicSetState = GraphicSetStateRecord{};
        TerminateRequest = 0;
        const std::vector<uint8_t> data = ReadFileBytes(Dir + "/dravoli.dat");
        ASSERT_EQ(7704u, data.size());
        const int offsets[4] = {6420, 6568, 6716, 6864};
        for (int i = 0; i < 4; ++i)
            std::memcpy(Cursors[i], data.data() + offsets[i], 144);
        std::memcpy(ColorScheme, data.data() + 7536, ColorSchemeBytes);
        ArrowCursor = Cursors[0];
        ASSERT_TRUE(LoadGraphicSet(0, TerrainImages, ObjectImages, DataFileBuffer));
        SetDefaultSettings();
        NewLevel();
    }

    void TearDown() override {
        StopHeadlessBackend();
        RemoveTimer();
        RemoveKeyboard();
        SetTextMode();
    }

    // Sets the machine up as the editor leaves it before a dialog, then runs
    // dialog with the script as input.
    void Run(const std::string &script, void (*dialog)()) {
        ASSERT_TRUE(StartHeadlessBackendFromText(script));
        SetGraphicsMode();
        DrawSurface = Screen;
        ClipWindow = ClipWindowRecord{0, 319, 0, 199};
        LoadColorScheme();
        ApplySetPalette();
        ClearSurface(ColBackground);
        LockState = 0;
        InstallKeyboard();
        ASSERT_TRUE(MouseReset());
        InstallMouseCallback();
        MouseState.MouseMinX = -1;
        MouseState.MouseMaxX = 320;
        MouseState.MouseMinY = 0;
        MouseState.MouseMaxY = 199;
        InstallTimer();
        DialogState.ScreenRefreshRequest = 1;
        dialog();
    }

    ScreenDump Dump(const std::string &name) const { return LoadDump(Dir + "/" + name); }

    static std::vector<uint8_t> Level() {
        return std::vector<uint8_t>(LevelImage.Bytes, LevelImage.Bytes + LevelImageBytes);
    }
};

// The cells of `text` at (x, y): the glyphs in fg, every other pixel of the
// cells in bg (what an opaque text, or a text on a plain face, leaves).
inline ::testing::AssertionResult ShowsText(const ScreenDump &d, int x, int y,
                                            const std::string &text, uint8_t fg, uint8_t bg) {
    if (!d.Ok) return ::testing::AssertionFailure() << "no dump";
    const std::vector<int> glyphs = TextPixels(x, y, text);
    for (int py = y; py < y + 6; ++py)
        for (int px = x; px < x + 6 * static_cast<int>(text.size()); ++px) {
            const bool on = std::find(glyphs.begin(), glyphs.end(), py * 320 + px) != glyphs.end();
            const uint8_t want = on ? fg : bg;
            if (d.At(px, py) != want)
                return ::testing::AssertionFailure()
                       << "\"" << text << "\" at (" << x << ", " << y << "): pixel (" << px << ", "
                       << py << ") is " << int(d.At(px, py)) << ", not " << int(want);
        }
    return ::testing::AssertionSuccess();
}
