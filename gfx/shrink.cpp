/*
 * Implements the whole-step shrink. ShrinkStep searches upward from 1 for the step, and
 * ShrinkPicture then fills each output pixel from its block.
 */
#include "gfx/shrink.h"

int ShrinkStep(int w, int h, int maxW, int maxH) {
    if (w <= 0 || h <= 0 || maxW <= 0 || maxH <= 0) return 1;
    int step = 1;
    // Example: 100 x 40 into 32 x 32 fails at steps 1 to 3 and stops at 4, giving 25 x 10.
    while (ShrunkSize(w, step) > maxW || ShrunkSize(h, step) > maxH)
        ++step;
    return step;
}

void ShrinkPicture(const uint8_t *source, int w, int h, int step, uint8_t *destination) {
    if (step < 1) step = 1;
    const int sw = ShrunkSize(w, step), sh = ShrunkSize(h, step);
    for (int sy = 0; sy < sh; ++sy)
        for (int sx = 0; sx < sw; ++sx) {
            uint8_t v = 0;
            // Edge blocks are cut off at w and h. The scan goes row by row and stops at the first
            // non-zero pixel.
            for (int y = sy * step; y < h && y < (sy + 1) * step && v == 0; ++y)
                for (int x = sx * step; x < w && x < (sx + 1) * step && v == 0; ++x)
                    v = source[y * w + x];
            destination[sy * sw + sx] = v;
        }
}
