/*
 * Shows the loaded graphic set's items one at a time for the part browsers. An item is read from
 * the set's descriptors, measured against a minimum area, and drawn as a preview through one
 * shared pixel buffer. Each item then runs in a modal loop that steps an object's frames on a
 * clock of hundredths. RunBrowserItems drives the sequence and keeps one BrowserPanel across
 * items, so BrowserPanelShow can reuse a panel of equal size instead of reopening it. While the
 * browser runs, the mouse's horizontal range is widened to 0..319 and restored afterwards.
 */
#include "dialogs/browser_items.h"

#include <algorithm>
#include <array>

#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/cursor.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"
#include "ui/numbers.h"

namespace {
// One byte per pixel of the largest picture a descriptor can name.
std::array<uint8_t, 256 * 256> PreviewPixels;
} // namespace

int HighestItemNumber(uint8_t type) {
    // Descriptor counts are sizes, so the highest number is one less. Any type other than
    // PartObject is treated as terrain.
    return type == PartObject ? ObjectDescriptorCount - 1 : TerrainDescriptorCount - 1;
}

BrowserItem ReadBrowserItem(uint8_t type, int number) {
    // Starts invalid with zero sizes. Pieces keep FrameCount 0, which NextFrame turns into a frame
    // that never changes.
    BrowserItem item{type, number, false, 0, 0, 0};
    if (type == PartObject) {
        item.Valid = ObjectDescriptorValid(number);
        item.Width = ObjectWidth(number);
        item.Height = ObjectHeight(number);
        item.FrameCount = ObjectFrameCount(number);
    } else {
        item.Valid = TerrainDescriptorValid(number);
        item.Width = TerrainWidth(number);
        item.Height = TerrainHeight(number);
    }
    return item;
}

void PutItemPreview(const BrowserItem &item, int frame, int16_t x, int16_t y) {
    // An item without a positive size draws nothing, so PutImage is never given an empty or
    // inverted rectangle.
    if (item.Width <= 0 || item.Height <= 0) return;
    // A picture the store does not hold extracts nothing: show it blank
    // rather than what the previous item left.
    std::fill(PreviewPixels.begin(), PreviewPixels.end(), 0);
    if (item.Type == PartObject)
        ExtractObjectPreview(PreviewPixels.data(), ObjectImages, frame, item.Number);
    else
        ExtractPiecePreview(PreviewPixels.data(), TerrainImages, item.Number);
    // Corners are inclusive: a 16x10 item at (100, 50) covers x 100..115 and y 50..59.
    PutImage(x, y, static_cast<int16_t>(x + item.Width - 1),
             static_cast<int16_t>(y + item.Height - 1), PreviewPixels.data());
}

void StartFrameClock(FrameClock &clock) {
    clock.Last = ElapsedClock.Hundredths;
}

bool FrameClockDue(FrameClock &clock) {
    const uint16_t now = ElapsedClock.Hundredths;
    // Last 40 and now 50 gives 10, which is due. Now 49 gives 9, which is not, and Last stays 40.
    if (static_cast<uint16_t>(now - clock.Last) <= 9) return false;
    clock.Last = now;
    return true;
}

int NextFrame(int frame, int frameCount) {
    // With 4 frames, frame 3 wraps to 0.
    return frameCount > 0 ? (frame + 1) % frameCount : 0;
}

ItemArea MeasureItem(uint8_t type, int number, int minW, int minH) {
    ItemArea a{};
    a.Item = ReadBrowserItem(type, number);
    // An item the set lacks gets the fixed 64x20 placeholder size, so the layout still has an area
    // for it.
    a.w = a.Item.Valid ? a.Item.Width : InvalidItemWidth;
    a.h = a.Item.Valid ? a.Item.Height : InvalidItemHeight;
    // The area never goes below the minimum. A 16x10 piece with a 48x32 minimum gets area 48x32
    // but keeps its picture at 16x10.
    a.W = std::max(a.w, minW);
    a.H = std::max(a.h, minH);
    return a;
}

bool TakeItemNumber(TextBox &box, int &n, int highest) {
    const int v = StrToInt(box.Text, 2);
    // Anything outside 0..highest is refused, including a negative result.
    if (v >= 0 && v <= highest) {
        n = v;
        return true;
    }
    // On refusal, the box is reset to the last accepted number and marked unchanged before the
    // message. It is redrawn after the message.
    box.Changed = 0;
    box.Text = IntToStr(n, 2);
    ShowMessageBox(70, 65, 179, 59,
                   "\rINVALID NUMBER !\r\rPLEASE ENTER ONLY NUMBERS\r\rFROM 0 TO " +
                       IntToStr(highest, 2) + " .");
    TextBoxRedraw(box);
    return false;
}

int RunItemLoop(const BrowserItem &item, int16_t x, int16_t y,
                const std::function<int(uint8_t key)> &pass,
                const std::function<void(int frame)> &frameShown) {
    DialogLoop loop{};
    DialogLoopStart(loop);
    // Only objects the set has are animated. Pieces and missing items keep whatever picture the
    // caller drew.
    const bool animated = item.Type == PartObject && item.Valid;
    int frame = 0;
    FrameClock clock{};
    StartFrameClock(clock);
    int choice = 0;
    RunDialogTurns(loop, {.Pass =
                              [&](DialogLoop &l) {
                                  choice = pass(l.Key);
                                  return choice != 0;
                              },
                          .AfterTurn =
                              [&] {
                                  // No frame is drawn once a choice exists. This hook always
                                  // returns false, so the animation never ends the loop.
                                  if (choice != 0 || !animated || !FrameClockDue(clock))
                                      return false;
                                  frame = NextFrame(frame, item.FrameCount);
                                  HideCursor();
                                  PutItemPreview(item, frame, x, y);
                                  frameShown(frame);
                                  ShowCursor();
                                  return false;
                              }});
    return choice;
}

void BrowserPanelShow(BrowserPanel &p, const struct Panel &wanted, int clearLeft, int clearTop,
                      int clearRight, int clearBottom, const Bevel &frame) {
    // The old panel is reused only when one is open with the same width and height. Its position
    // stays the old panel's, not wanted's.
    if (p.Opened && wanted.Width == p.Panel.Width && wanted.Height == p.Panel.Height) {
        const int x = p.Panel.X, y = p.Panel.Y;
        FillBox(I16(x + clearLeft), I16(y + clearTop), I16(x + clearRight), I16(y + clearBottom),
                ColPanelFace);
        // A picture wider or taller than the clearing rectangle would leave
        // its edges behind: clear the previous frame's area too.
        const Bevel &old = p.Frame;
        // Clears the previous bevel's rectangle, inclusive of X+Width and Y+Height.
        FillBox(old.X, old.Y, I16(old.X + old.Width), I16(old.Y + old.Height), ColPanelFace);
    } else {
        // With a different size, the old panel is closed before the new one opens.
        if (p.Opened) PanelClose(p.Panel);
        p.Panel = wanted;
        PanelOpen(p.Panel);
        p.Opened = true;
    }
    // Remembered so that the next item can clear this frame.
    p.Frame = frame;
}

void RunBrowserItems(const std::function<bool(BrowserPanel &panel)> &item) {
    // The caller's range is saved here and restored after the last item.
    const int16_t savedMinX = MouseState.MouseMinX, savedMaxX = MouseState.MouseMaxX;
    MouseState.MouseMinX = 0;
    MouseState.MouseMaxX = 319;
    BrowserPanel panel{};
    bool finished = false;
    while (!finished) {
        finished = item(panel);
        DialogState.ScreenRefreshRequest = 1;
        // The program must end (a set that failed to load): so must the browser.
        if (TerminateRequest) finished = true;
    }
    // Closed once at the end, whichever item was shown last.
    PanelClose(panel.Panel);
    MouseState.MouseMinX = savedMinX;
    MouseState.MouseMaxX = savedMaxX;
    DialogState.ScreenRefreshRequest = 1;
}
