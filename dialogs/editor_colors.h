#pragma once
// The editor colours dialog: the colour scheme, live, with load and save.
#include <cstdint>

// The controls' colours as the dialog lists them: per control type, its name,
// how many colours it has and their palette indexes; the slots beyond the
// count hold 47, a "RESERVED" entry.
constexpr int ColorGroupCount = 10;
constexpr int ColorGroupSlots = 10;
struct ColorGroup {
    const char *Name;
    uint8_t Count;
    uint8_t Indexes[ColorGroupSlots];
};
extern const ColorGroup ColorGroups[ColorGroupCount];

// Sets DialogCancelled to whether CANCEL ended it and asks for a screen refresh.
void EditColors();
