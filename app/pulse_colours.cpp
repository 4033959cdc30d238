#include "app/pulse_colours.h"

#include <cstdint>

#include "platform/timer.h"
#include "platform/video.h"

void PulseColours() {
    const uint8_t b = static_cast<uint8_t>(TickCount);
    // Blue to red and back every 256 ticks.
    int v = b >> 1;
    if (v > 63) v = 127 - v;
    SetPaletteEntry(63, static_cast<uint8_t>(v), 0, static_cast<uint8_t>(63 - v));
    // Grey 16..46 and back every 128 ticks.
    int g = (b >> 2) & 31;
    if (g > 15) g = 31 - g;
    const uint8_t c = static_cast<uint8_t>(2 * g + 16);
    SetPaletteEntry(62, c, c, c);
}
