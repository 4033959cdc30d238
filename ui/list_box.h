#pragma once
// A sunken frame showing up to ten lines; the line under the pointer is
// selected while the left button is held.
#include <array>
#include <cstdint>
#include <string>

constexpr int ListMaxItems = 10;
constexpr int ListItemMaxLen = 63;

struct ListBox {
    // The frame, X..X+Width by Y..Y+Height inclusive.
    int16_t X;
    int16_t Y;
    int16_t Width;
    int16_t Height;
    uint8_t Count; // 1..10
    std::array<std::string, ListMaxItems> Items;
    int8_t Selected; // 0..Count-1, or -1 for none
    uint8_t Changed; // the user selected another line; the dialog clears it
};

// Sunken frame and all lines; Changed := 0.
void ListBoxDraw(ListBox &box);
// Repaints the inside and all lines.
void ListBoxRedraw(const ListBox &box);
// Selects the line under the pointer while the left button is down.
void ListBoxUpdate(ListBox &box);
