#pragma once
// What the part browsers share: the item of the loaded graphic set they show,
// its preview on the screen and the clock that animates objects.
#include <cstdint>

struct BrowserItem {
    uint8_t Type; // PartObject or PartTerrain
    int Number;
    bool Valid; // the set has this item (width 8 or more, height above 0)
    int Width;  // of the descriptor, as the set gives it
    int Height;
    int FrameCount; // objects; 0 for pieces
};

// The highest item number of a kind (also the mask that keeps a number in range).
int HighestItemNumber(uint8_t type);
BrowserItem ReadBrowserItem(uint8_t type, int number);

// Puts frame `frame` of the item (pieces have one picture) on the screen with
// its top-left pixel at (x, y), every pixel as the set gives it.
void PutItemPreview(const BrowserItem &item, int frame, int16_t x, int16_t y);

// Ten frames a second from the hundredths counter of the elapsed clock.
struct FrameClock {
    uint16_t Last; // counter value at the last step
};
void StartFrameClock(FrameClock &clock);
// True (and the value remembered) when the counter moved on by more than 9
// since the last step, taken as an unsigned 16-bit difference so that the
// counter's wrap from 99 to 0 counts as well.
bool FrameClockDue(FrameClock &clock);
// The frame after `frame`; an object without frames stays at 0.
int NextFrame(int frame, int frameCount);
