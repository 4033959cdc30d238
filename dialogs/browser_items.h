#pragma once
// What the part browsers share: the item of the loaded graphic set they show,
// its preview on the screen, the clock that animates objects, the number box,
// the modal loop of one item and the panel kept between items.
#include <cstdint>
#include <functional>

#include "ui/bevel.h"
#include "ui/panel.h"
#include "ui/text_box.h"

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

// The box that stands for an item the set lacks.
constexpr int InvalidItemWidth = 64;
constexpr int InvalidItemHeight = 20;

// One item measured for showing: its picture w x h (the invalid box's when
// the set lacks it) and the picture area W x H, at least minW x minH.
struct ItemArea {
    BrowserItem Item;
    int w, h, W, H;
};
ItemArea MeasureItem(uint8_t type, int number, int minW, int minH);

// A number typed into the box: true (and n set) when it names an item of the
// kind; otherwise the box shows n again after the refusal.
bool TakeItemNumber(TextBox &box, int &n, int highest);

// The modal loop of one item: pass handles each handled pass (its key) and
// returns a choice other than 0 to end the loop with it; 0 when the program
// must end. An object's animation runs on every turn, handled or not: its
// frame is put at (x, y) and frameShown draws what goes with it.
int RunItemLoop(const BrowserItem &item, int16_t x, int16_t y,
                const std::function<int(uint8_t key)> &pass,
                const std::function<void(int frame)> &frameShown);

// The panel of a browser, kept while it keeps its size.
struct BrowserPanel {
    struct Panel Panel;
    bool Opened;
    Bevel Frame; // the preview frame last drawn
};
// Shows the panel for the next item: the one open is kept when it has the
// same size, its area from (clearLeft, clearTop) to (clearRight, clearBottom)
// (from its corner) and the previous preview frame cleared; otherwise it is
// closed and the new one opened. frame is the new item's preview frame.
void BrowserPanelShow(BrowserPanel &p, const struct Panel &wanted, int clearLeft, int clearTop,
                      int clearRight, int clearBottom, const Bevel &frame);

// The frame both browsers run in: the mouse range 0..319 while open, the
// panel kept between items, and one item after another (item shows one and
// runs its loop, true when the browser is done) until it is done or the
// program must end; then the panel closes and the range comes back. Every
// item and the end ask for a screen refresh.
void RunBrowserItems(const std::function<bool(BrowserPanel &panel)> &item);
