#pragma once
// A box showing the chosen text and an arrow button that opens a list of the
// choices below it.
#include <array>
#include <cstdint>
#include <string>

#include "ui/list_box.h"

struct DropBox {
    // The closed box; its right end is a square arrow button Height wide.
    int16_t X;
    int16_t Y;
    int16_t Width;
    int16_t Height;
    int16_t ListHeight; // the opened list, directly below the box
    uint8_t Count;      // 1..10
    std::array<std::string, ListMaxItems> Items;
    uint8_t Selected;
    uint8_t Armed;
    uint8_t ArrowClicked;
    uint8_t Hover;
    uint8_t Changed; // a choice changed Selected; the dialog clears it
};

// The closed box; Armed, ArrowClicked and Changed := 0.
void DropBoxDraw(DropBox &box);
// Repaints the text area with the chosen item.
void DropBoxRedrawText(const DropBox &box);
// Polls the arrow button and opens the list on a click.
void DropBoxUpdate(DropBox &box);
// The opened list, a small modal loop of its own (called with the dialog's
// cursor hidden).
void DropBoxChoose(DropBox &box);
