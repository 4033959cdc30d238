#include "dialogs/browser_items.h"

#include <algorithm>
#include <array>

#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "platform/timer.h"
#include "platform/video.h"

namespace {
// One byte per pixel of the largest picture a descriptor can name.
std::array<uint8_t, 256 * 256> PreviewPixels;
} // namespace

int HighestItemNumber(uint8_t type) {
    return type == PartObject ? ObjectDescriptorCount - 1 : TerrainDescriptorCount - 1;
}

BrowserItem ReadBrowserItem(uint8_t type, int number) {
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
    if (item.Width <= 0 || item.Height <= 0) return;
    // A picture the store does not hold extracts nothing: show it blank
    // rather than what the previous item left.
    std::fill(PreviewPixels.begin(), PreviewPixels.end(), 0);
    if (item.Type == PartObject)
        ExtractObjectPreview(PreviewPixels.data(), ObjectImages, frame, item.Number);
    else
        ExtractPiecePreview(PreviewPixels.data(), TerrainImages, item.Number);
    PutImage(x, y, static_cast<int16_t>(x + item.Width - 1),
             static_cast<int16_t>(y + item.Height - 1), PreviewPixels.data());
}

void StartFrameClock(FrameClock &clock) {
    clock.Last = ElapsedClock.Hundredths;
}

bool FrameClockDue(FrameClock &clock) {
    const uint16_t now = ElapsedClock.Hundredths;
    if (static_cast<uint16_t>(now - clock.Last) <= 9) return false;
    clock.Last = now;
    return true;
}

int NextFrame(int frame, int frameCount) {
    return frameCount > 0 ? (frame + 1) % frameCount : 0;
}
