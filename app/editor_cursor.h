#pragma once
// The editor screen's own pointer: drawn on the screen over the composed
// picture, taken off before a dialog draws and put back after it.
#include <cstdint>

// Copies the box under a cursor of `shape` at (x, y) from the clean picture
// (the OffscreenBuffer) onto the screen.
void RestoreCursorBox(uint8_t shape, int16_t x, int16_t y);
// Draws a cursor of `shape` at (x, y) on the current surface.
void DrawCursor(uint8_t shape, int16_t x, int16_t y);

// Takes the cursor off the screen and draws on the screen (entering a dialog).
void HideEditorCursor();
// Puts the cursor back and draws on the OffscreenBuffer again (leaving a dialog).
void ShowEditorCursor();
