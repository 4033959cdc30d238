#pragma once
// Runs the properties dialog in-process on a small hand-made graphic set,
// with the user's input from a script on the headless back end, and reads
// the level and the screens it dumped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "dialogs/part_properties.h"
#include "gfx/graphic_set.h"
#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "level/picking.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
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

// Objects: 0 is 32 x 20 with 4 frames at 4660; 1 is 16 x 10, one frame;
// 2 is invalid (4 wide); 5 is 200 x 100 with 40 frames (its byte count
// passes 65535). Pieces: 0 is 16 x 20 with its second word 512; 1 is 10 x 8;
// 7 is invalid (0 high). Object 15 and piece 63 are 8 x 8. The set counts as set 3.
inline void LoadPropertiesGraphicSet() {
    GroundVariant = 16;
    std::memset(GroundData, 0, sizeof GroundData);
    SetObjectDescriptor(0, 32, 20, 4, 4660);
    SetObjectDescriptor(1, 16, 10, 1, 300);
    SetObjectDescriptor(2, 4, 10, 1, 0);
    SetObjectDescriptor(5, 200, 100, 40, 4660);
    SetObjectDescriptor(15, 8, 8, 1, 0);
    SetPieceDescriptor(0, 16, 20, 512);
    SetPieceDescriptor(1, 10, 8, 0);
    SetPieceDescriptor(7, 16, 0, 0);
    SetPieceDescriptor(63, 8, 8, 0);
    GraphicSetState.CurrentGraphicSet = 3;
}

inline int Word(const uint8_t *at) {
    return at[0] << 8 | at[1];
}

// Whether the dump shows the text at (x, y) in the colour: the glyph pixels
// are there and no other pixel of its cells has that colour.
inline bool ShowsText(const ScreenDump &dump, int x, int y, const std::string &text,
                      uint8_t colour = ColLabelText) {
    return TextCellsShow(dump, x, y, text, colour);
}

// Line k of a message box at (bx, by) of width bw, centred.
inline bool ShowsMessageLine(const ScreenDump &dump, int bx, int by, int bw, int k,
                             const std::string &text) {
    return MessageLineShows(dump, bx, by, bw, k, text);
}

class PropertiesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(getcwd(savedCwd_, sizeof savedCwd_), nullptr);
        ASSERT_EQ(chdir(dir_.Path().c_str()), 0);
        EditorState = EditorStateRecord{};
        DialogState = DialogStateRecord{};
        Pointer = PointerRecord{};
        LoadPropertiesGraphicSet();
        NewLevel();
        ClearSelection();
        SetDefaultSettings();
        std::memset(arrow_, 255, sizeof arrow_);
        ArrowCursor = arrow_;
    }
    void TearDown() override { ASSERT_EQ(chdir(savedCwd_), 0); }

    // Raw entries, so that a test can also hold what our own stores would
    // never write.
    static void PutObject(int slot, int xWord, int y, uint8_t number, uint8_t b6 = 0,
                          uint8_t b7 = 0x0F) {
        uint8_t *e = ObjectBytesAt(slot);
        e[0] = static_cast<uint8_t>(xWord >> 8);
        e[1] = static_cast<uint8_t>(xWord);
        e[2] = static_cast<uint8_t>(static_cast<uint16_t>(y) >> 8);
        e[3] = static_cast<uint8_t>(y);
        e[4] = 0;
        e[5] = number;
        e[6] = b6;
        e[7] = b7;
    }
    static void PutPiece(int slot, int x, int y, uint8_t number, uint8_t flagBits = 0) {
        WriteTerrainEntry(
            LevelImage, slot,
            TerrainEntry{static_cast<int16_t>(x), static_cast<int16_t>(y), number, 0});
        TerrainBytesAt(slot)[0] = static_cast<uint8_t>((TerrainBytesAt(slot)[0] & 0x0F) | flagBits);
    }
    static void PutSteel(int slot, int x, int y, int w, int h) {
        WriteSteelEntry(LevelImage, slot,
                        SteelEntry{static_cast<int16_t>(x), static_cast<int16_t>(y),
                                   static_cast<uint8_t>(w), static_cast<uint8_t>(h)});
    }
    static void Select(uint8_t type, int slot) {
        EditorState.Selection.Type = type;
        ASSERT_TRUE(SelectByIndex(static_cast<uint16_t>(slot)));
    }

    // Opens the dialog with the script as the user's input; the script must
    // close it and be used up.
    void Run(const std::string &script) {
        ASSERT_TRUE(StartScriptedMachine(script));
        std::memset(Screen, ColBackground, ScreenBytes);
        InstallTimer();
        Pointer.CursorX = 0;
        Pointer.CursorY = 199;
        DialogState.ScreenRefreshRequest = 0;
        EditPartProperties();
        EXPECT_TRUE(HeadlessScriptDone()) << "input left over";
        StopScriptedMachine();
    }

    ScreenDump Dump(const std::string &name) const { return LoadDump(dir_.File(name)); }

  private:
    TempDir dir_;
    char savedCwd_[4096];
    uint8_t arrow_[CursorPictureBytes];
};
