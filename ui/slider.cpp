/*
 * Draws a slider and moves its handle without repainting the groove: the pixels under the handle
 * are kept in Saved, put back at the old spot, and taken again at the new one before the handle is
 * painted. SliderDraw must run first, since it paints the groove, takes the first picture and sets
 * DrawnPosition; SliderUpdate turns a held left button over the slider into a clamped Position and
 * hands it to SliderMoveHandle.
 */
#include "ui/slider.h"

#include <cstddef>

#include "platform/mouse.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/panel.h"
#include "ui/pointer.h"

namespace {

constexpr size_t MaxHandleBytes = 1 << 20;

struct Rect {
    int16_t X1, Y1, X2, Y2;
};

Rect HandleRect(const Slider &slider, int position) {
    if (slider.Horizontal) {
        return {I16(slider.X + position), slider.Y, I16(slider.X + position + slider.HandleSize),
                I16(slider.Y + slider.Height)};
    }
    // Vertical positions count up from the bottom: Y 100, Height 50, HandleSize 10 and position 0
    // give the rows 140..150.
    const int bottom = slider.Y + slider.Height - position;
    return {slider.X, I16(bottom - slider.HandleSize), I16(slider.X + slider.Width), I16(bottom)};
}

size_t RectBytes(const Rect &r) {
    if (r.X2 < r.X1 || r.Y2 < r.Y1) return 0;
    return static_cast<size_t>(r.X2 - r.X1 + 1) * static_cast<size_t>(r.Y2 - r.Y1 + 1);
}

// Saves the picture under the handle at the slider's Position and draws it there.
void SaveAndDrawHandle(Slider &slider) {
    const Rect r = HandleRect(slider, slider.Position);
    const size_t bytes = RectBytes(r);
    // Zero bytes means a negative size inverted the rectangle, so nothing is saved or drawn.
    if (bytes == 0) {
        slider.Saved.clear();
        return;
    }
    // A handle larger than the screen saves nothing rather than a huge picture.
    if (bytes <= MaxHandleBytes) {
        slider.Saved.assign(bytes, 0);
        GetImage(r.X1, r.Y1, r.X2, r.Y2, slider.Saved.data());
    } else {
        slider.Saved.clear();
    }
    FillBox(I16(r.X1 + 1), I16(r.Y1 + 1), I16(r.X2 - 1), I16(r.Y2 - 1), ColHandleFace);
    if (slider.Horizontal) {
        DrawRaisedEdges(r.X1, r.Y1, r.X2, r.Y2);
    } else {
        // A vertical handle is lit from below.
        DrawHLine(r.Y1, r.X1, r.X2, ColShadow);
        DrawVLine(r.X2, r.Y1, r.Y2, ColShadow);
        DrawHLine(r.Y2, r.X1, r.X2, ColLight);
        DrawVLine(r.X1, r.Y1, r.Y2, ColLight);
    }
}

} // namespace

void SliderDraw(Slider &slider) {
    const int g = slider.GrooveWidth;
    int x1, y1, x2, y2;
    if (slider.Horizontal) {
        const int a = slider.Height / 2, b = slider.HandleSize / 2;
        // The groove stops half a handle from each end, so a handle at either limit is centred on
        // the groove's end; thickness g sits around the middle, e.g. Height 20 and g 5 give
        // Y+8..Y+13.
        x1 = slider.X + b;
        y1 = slider.Y + a - g / 2;
        x2 = slider.X + slider.Width - b;
        y2 = slider.Y + a + (g + 1) / 2;
    } else {
        const int a = slider.HandleSize / 2, b = slider.Width / 2;
        x1 = slider.X + b - g / 2;
        y1 = slider.Y + a;
        x2 = slider.X + b + (g + 1) / 2;
        y2 = slider.Y + slider.Height - a;
    }
    FillBox(I16(x1 + 1), I16(y1 + 1), I16(x2 - 1), I16(y2 - 1), ColSliderGroove);
    DrawSunkenEdges(I16(x1), I16(y1), I16(x2), I16(y2));
    // The groove is painted first so the saved picture holds it and later moves put it back.
    SaveAndDrawHandle(slider);
    slider.DrawnPosition = slider.Position;
    slider.Changed = 0;
}

void SliderMoveHandle(Slider &slider) {
    if (slider.DrawnPosition == slider.Position) return;
    const Rect old = HandleRect(slider, slider.DrawnPosition);
    // The picture is put back only when one was kept and its size fits the old rectangle.
    if (RectBytes(old) == slider.Saved.size() && !slider.Saved.empty()) {
        PutImage(old.X1, old.Y1, old.X2, old.Y2, slider.Saved.data());
    }
    SaveAndDrawHandle(slider);
    slider.DrawnPosition = slider.Position;
}

void SliderUpdate(Slider &slider) {
    const int x = Pointer.CursorX, y = Pointer.CursorY;
    if (!MouseState.MouseLeft) return;
    if (x < slider.X || x > slider.X + slider.Width || y < slider.Y || y > slider.Y + slider.Height)
        return;
    int position, limit;
    if (slider.Horizontal) {
        // Centres the handle on the pointer: X 10, HandleSize 10 and pointer 60 give 45; pointer
        // 12 gives -3, clamped to 0.
        position = x - slider.X - slider.HandleSize / 2;
        limit = slider.Width - slider.HandleSize;
    } else {
        position = slider.Y + slider.Height - y - slider.HandleSize / 2;
        limit = slider.Height - slider.HandleSize;
    }
    // The upper clamp runs first, so when the handle is longer than the slider the lower one
    // leaves 0.
    if (position > limit) position = limit;
    if (position < 0) position = 0;
    slider.Position = I16(position);
    slider.Changed = slider.Position != slider.DrawnPosition ? 1 : 0;
    SliderMoveHandle(slider);
}
