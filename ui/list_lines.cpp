/*
 * Computes list line geometry and paints one line for both list kinds. Lines are height / count
 * rows tall, so with height 47 and count 5 each line is 9 rows and the last 2 rows belong to no
 * line.
 */
#include "ui/list_lines.h"

#include "platform/font.h"
#include "platform/video.h"

int ListLineHeight(int height, int count) {
    return count > 0 ? height / count : 0;
}

void PaintListLine(int x1, int x2, int top, int h, int i, int bottom, int textWidth,
                   std::string_view text, uint8_t textColour, uint8_t backColour) {
    FillBox(static_cast<int16_t>(x1), static_cast<int16_t>(top + h * i + 1),
            static_cast<int16_t>(x2), static_cast<int16_t>(bottom), backColour);
    const int n = static_cast<int>(text.size());
    const int x = x1 + 1 + (textWidth - 6 * n - 1) / 2;
    const int y = top + h * i + 1 + h % 2 + (h / 2 - 3);
    DrawText(static_cast<int16_t>(x), static_cast<int16_t>(y), textColour, text);
}
