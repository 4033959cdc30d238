#pragma once
// The control panel in-process: the passes of the editor's main loop while
// the pointer is in the panel, with keys for the modal text box edits.
#include <gtest/gtest.h>

#include <string>

#include "app/control_panel.h"
#include "app/startup_state.h"
#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "platform/poll.h"
#include "platform/video.h"
#include "ui/dialog_state.h"
#include "ui/pointer.h"

// Pixel colours of the test icons: icon i is filled with IconColour + i.
constexpr uint8_t IconColour = 100;

class PanelTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // What the main loop would hold: the part is taken, where restore puts
    // it, and a rewrite of the values is due.
    bool PartTaken = false;
    int16_t RestoreX = 0;
    int16_t RestoreY = 0;
    bool StatusRefresh = false;

    // Adds a part of the test graphic set and takes it, as a click in the
    // level would, then draws its layout. Returns its slot.
    int TakeNew(uint8_t type, uint8_t number, int x, int y);
    // Nothing selected; the general layout is drawn.
    void TakeNothing();

    // One handled pass with the pointer at (x, y), then the panel redraw the
    // loop does at the end of a pass.
    void Pass(int x, int y, bool left);
    void Click(int x, int y);
    // Clicks the text box and types `keys` (digits, then Enter unless Escape
    // ends it: "12\n" or "7\x1b").
    void TypeInto(const TextBox &box, const std::string &keys);
    // Holds the left button on (x, y) for n handled passes (the loop's repeat).
    void Hold(int x, int y, int passes);

    // Every pixel DrawText would set for `text` at (x, y) has `colour` in the
    // OffscreenBuffer (symbol codes at the start drawn as symbols).
    ::testing::AssertionResult TextAt(int x, int y, uint8_t colour, const std::string &text);
    // The box shows `text` (its own text and its pixels).
    ::testing::AssertionResult BoxShows(const TextBox &box, const std::string &text);
    uint8_t At(int x, int y) const;
    // Level x of terrain piece `slot` (from its 12-bit field).
    static int TerrainX(int slot);
};
