/*
 * Draws the text with the real DrawText in colour 1 onto a zeroed static scratch buffer, which is
 * swapped in as DrawSurface and then swapped back, and returns the offset of each nonzero byte.
 */
#include "support/text_pixels.h"

#include <cstring>

#include "platform/font.h"
#include "platform/video.h"

std::vector<int> TextPixels(int x, int y, const std::string &text) {
    static uint8_t scratch[ScreenBytes];
    std::memset(scratch, 0, sizeof scratch);
    uint8_t *const surface = DrawSurface;
    DrawSurface = scratch;
    DrawText(static_cast<int16_t>(x), static_cast<int16_t>(y), 1, text);
    DrawSurface = surface;
    std::vector<int> at;
    for (int i = 0; i < ScreenBytes; ++i)
        if (scratch[i]) at.push_back(i);
    return at;
}
