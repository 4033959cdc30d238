/*
 * Holds the editable colour scheme and its display names, and writes the scheme into the hardware
 * palette.
 */
#include "ui/color_scheme.h"

#include "platform/video.h"

// Each row is red, green and blue, and row i maps to palette index 16+i.
uint8_t ColorScheme[ColorSchemeEntries][3];

// Names follow the role constants in order, so several roles share the same text, such as the
// three "CAPTION TEXT" entries.
const char *const ColorSchemeEntryNames[ColorSchemeEntries] = {
    "BACKGROUND",    "SHADOW AREA",   "LIGHT AREA",    "CURSOR INSIDE", "CURSOR BORDER",
    "PANEL FACE",    "LABEL TEXT",    "BUTTON FACE",   "CAPTION TEXT",  "TEXT BACKGR.",
    "EDITED TEXT",   "EDIT CURSOR",   "MESSAGE TEXT",  "BAR GROOVE",    "COMPLETED BAR",
    "PROGRESS TEXT", "SELECTED TEXT", "SELECTED BACK", "NON-SEL. TEXT", "NON-SEL. BACK",
    "CAPTION TEXT",  "CHECKED CROSS", "CROSS BACKGR.", "SWITCH FACE",   "CAPTION TEXT",
    "NON-SEL. BACK", "NON-SEL. TEXT", "SELECTED TEXT", "SELECTED BACK", "HANDLE FACE",
    "SLIDER GROOVE", "RESERVED",      "RESERVED",      "RESERVED",      "RESERVED",
    "RESERVED",      "RESERVED",      "RESERVED",      "RESERVED",      "RESERVED",
    "RESERVED",      "RESERVED",      "RESERVED",      "RESERVED",      "RESERVED",
    "RESERVED",      "RESERVED",      "RESERVED",
};

void LoadColorScheme() {
    for (int i = 0; i < ColorSchemeEntries; ++i) {
        // The scheme comes from a file: keep the components within 6 bits.
        SetPaletteEntry(static_cast<uint8_t>(ColorSchemeFirstIndex + i), ColorScheme[i][0] & 63,
                        ColorScheme[i][1] & 63, ColorScheme[i][2] & 63);
    }
    // This runs after the loop so that the fixed colours replace scheme entries 46 and 47 in
    // palette indexes 62 and 63.
    SetPaletteEntry(SteelPatternColour, 52, 0, 0);
    SetPaletteEntry(FrameColour, 63, 0, 63);
}
