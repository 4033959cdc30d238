#pragma once
// Pictures made smaller by whole steps for overviews of a graphic set: every
// step x step block of pixels becomes one, so proportions are kept and a
// piece is never stretched.
#include <cstdint>

// The smallest whole step that fits a w x h picture into maxW x maxH; 1 when
// it fits as it is (or when a size is not positive).
int ShrinkStep(int w, int h, int maxW, int maxH);
// The shrunk size of `size` pixels: every started block counts.
inline int ShrunkSize(int size, int step) {
    return (size + step - 1) / step;
}
// Writes the w x h picture (one byte per pixel, 0 transparent) shrunk by step
// into destination, ShrunkSize(w) bytes a row. A block takes its first
// pixel that is not transparent, so thin lines and edges stay visible.
void ShrinkPicture(const uint8_t *source, int w, int h, int step, uint8_t *destination);
