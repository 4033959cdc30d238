#pragma once
// The palettes: every terrain piece or every object of the graphic set in use
// on one full-screen grid, shrunk by whole steps, to pick one with a click.
#include <cstdint>

// The grid: cells of 38 x 37 pixels, 39 and 38 apart, 8 by 4 from (4, 15);
// each cell's picture area is 34 x 26 at its (2, 2), its number at (13, 30).
constexpr int PaletteColumns = 8;
constexpr int PaletteRows = 4;
constexpr int PaletteCellsPerPage = PaletteColumns * PaletteRows;
constexpr int PaletteGridX = 4;
constexpr int PaletteGridY = 15;
constexpr int PaletteCellPitchX = 39;
constexpr int PaletteCellPitchY = 38;
constexpr int PalettePictureWidth = 34;
constexpr int PalettePictureHeight = 26;

// Shows the palette of `type` (PartTerrain or PartObject) at the page last
// shown for it. Returns the number of the item clicked, or -1 when Escape, a
// right click or CANCEL closed it. The screen and the mouse range are put
// back; ScreenRefreshRequest is set.
int ChooseFromPalette(uint8_t type);
