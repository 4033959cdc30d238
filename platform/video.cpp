/*
 * Keeps the global draw state (the visible Screen, the DrawSurface pointer choosing where
 * primitives write, the ClipWindow and the palette) and implements the drawing primitives on it.
 * Lines, boxes and frames clamp the clip window to the 320 x 200 surface, order their corners and
 * write only pixels inside both. The image copies clip to the surface alone. Calls that write
 * pixels first call NoteScreenDrawn. Image and frame-edge buffers are laid out from the unclipped
 * rectangle, so one buffer lines up whatever part is clipped away.
 */
#include "platform/video.h"

#include "platform/backend.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

uint8_t Screen[ScreenBytes];
uint8_t *OffscreenBuffer = nullptr;
uint8_t *DataFileBuffer = nullptr;
uint8_t *FrameSaveBuffer = nullptr;
uint8_t *CursorSaveBuffer = nullptr;
uint8_t *DrawSurface = Screen;
bool ScreenDrawn = false;
ClipWindowRecord ClipWindow = {0, 319, 0, 199};
uint8_t Palette[256][3];
bool GraphicsModeActive = false;

namespace {
// Name of the current holder of DataFileBuffer, or null when it is free; only the debug check
// reads it.
const char *DataFileBufferHolder = nullptr;
} // namespace

// With NDEBUG defined the check is compiled out, and a second take replaces the recorded holder.
void TakeDataFileBuffer(const char *user) {
#ifndef NDEBUG
    if (DataFileBufferHolder != nullptr) {
        std::fprintf(stderr, "the DataFileBuffer is taken by %s while %s holds it\n", user,
                     DataFileBufferHolder);
        std::abort();
    }
#endif
    DataFileBufferHolder = user;
}

void GiveDataFileBuffer() {
    DataFileBufferHolder = nullptr;
}
uint32_t GraphicsModeStarts = 0;

// Resets both parts of the draw state at once. Any DrawTarget still in scope restores its saved
// values when it ends.
void DrawOnWholeScreen() {
    DrawSurface = Screen;
    ClipWindow = {0, ScreenWidth - 1, 0, ScreenHeight - 1};
}

namespace {

// The clip window as inclusive int limits, never beyond the surface: a
// window set wider than 320 x 200 must not let a primitive write past the
// picture.
struct Clip {
    int left, right, top, bottom;
};

// Clamps each limit on its own, e.g. a ClipRight of 400 becomes 319. It does not make left <=
// right.
Clip EffectiveClip() {
    return {std::max<int>(ClipWindow.ClipLeft, 0),
            std::min<int>(ClipWindow.ClipRight, ScreenWidth - 1),
            std::max<int>(ClipWindow.ClipTop, 0),
            std::min<int>(ClipWindow.ClipBottom, ScreenHeight - 1)};
}

// The whole surface as a clip, for the copies that ignore ClipWindow: GetImage, PutImage,
// PutImageTransparent and SaveFrameEdges.
constexpr Clip SurfaceClip{0, ScreenWidth - 1, 0, ScreenHeight - 1};

// Corners in int with x1 <= x2 and y1 <= y2 (signed comparison).
struct Rect {
    int x1, y1, x2, y2;
};

// Widens to int before comparing, e.g. corners (10, 50) and (5, 20) become x 5..10, y 20..50.
Rect Ordered(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    return {std::min<int>(x1, x2), std::min<int>(y1, y2), std::max<int>(x1, x2),
            std::max<int>(y1, y2)};
}

bool Outside(const Rect &r, const Clip &c) {
    return r.y2 < c.top || r.x2 < c.left || r.y1 > c.bottom || r.x1 > c.right;
}

uint8_t *RowOf(int y) {
    return DrawSurface + static_cast<ptrdiff_t>(y) * ScreenWidth;
}

// Fills x1 to x2 inclusive, so x2 must be at least x1.
void FillRun(int y, int x1, int x2, uint8_t colour) {
    std::memset(RowOf(y) + x1, colour, static_cast<size_t>(x2 - x1 + 1));
}

// Copies a rectangle between the surface and a row-by-row buffer, touching
// only the part that lies inside `c`; buffer positions of the other pixels
// are skipped. `Op` gets (surface pixel, buffer byte).
template <typename Op> void WalkImage(const Rect &r, const Clip &c, Op op) {
    // Rows and columns are intersected with c, while the buffer index still counts from r's own
    // corner. Example: r from x -5 to 4 on rows 0 and 1 gives width 10, left 0 and run 5, so row 0
    // copies buffer bytes 5..9 and row 1 bytes 15..19.
    const int top = std::max(r.y1, c.top), bottom = std::min(r.y2, c.bottom);
    const int left = std::max(r.x1, c.left), right = std::min(r.x2, c.right);
    if (top > bottom || left > right) return;
    // The stride is the full width of r, not the clipped run, so the buffer keeps one layout
    // however much is clipped.
    const ptrdiff_t width = static_cast<ptrdiff_t>(r.x2) - r.x1 + 1;
    const int run = right - left + 1;
    for (int y = top; y <= bottom; ++y) {
        uint8_t *dst = RowOf(y) + left;
        const ptrdiff_t at = (static_cast<ptrdiff_t>(y) - r.y1) * width + (left - r.x1);
        op(dst, at, run);
    }
}

// The four edge runs of a frame in buffer order: top row, bottom row, left
// column, right column. `Op` gets (surface pixel, buffer index) for every
// edge pixel inside `c`; a run whose row or column is outside `c` is skipped
// whole, yet still takes its place in the buffer.
template <typename Op> void WalkEdges(const Rect &r, const Clip &c, Op op) {
    const ptrdiff_t width = static_cast<ptrdiff_t>(r.x2) - r.x1 + 1;
    const ptrdiff_t height = static_cast<ptrdiff_t>(r.y2) - r.y1 + 1;
    const int left = std::max(r.x1, c.left), right = std::min(r.x2, c.right);
    const int top = std::max(r.y1, c.top), bottom = std::min(r.y2, c.bottom);
    // Start of each run in a buffer of 2 * width + 2 * height bytes. For a 10 x 5 frame the runs
    // start at 0, 10, 20 and 25, 30 bytes in all. Corner pixels are stored in both a row run and a
    // column run.
    const ptrdiff_t base[4] = {0, width, 2 * width, 2 * width + height};
    const int rows[2] = {r.y1, r.y2};
    for (int i = 0; i < 2; ++i) {
        const int y = rows[i];
        if (y < c.top || y > c.bottom) continue;
        uint8_t *row = RowOf(y);
        for (int x = left; x <= right; ++x)
            op(row + x, base[i] + (x - r.x1));
    }
    const int cols[2] = {r.x1, r.x2};
    for (int i = 0; i < 2; ++i) {
        const int x = cols[i];
        if (x < c.left || x > c.right) continue;
        for (int y = top; y <= bottom; ++y)
            op(RowOf(y) + x, base[2 + i] + (y - r.y1));
    }
}

} // namespace

// The backend hook is optional; the flag and the counter change even with no back end.
void SetGraphicsMode() {
    if (CurrentBackend && CurrentBackend->BeginGraphics) CurrentBackend->BeginGraphics();
    GraphicsModeActive = true;
    ++GraphicsModeStarts;
}

void SetTextMode() {
    if (CurrentBackend && CurrentBackend->EndGraphics) CurrentBackend->EndGraphics();
    GraphicsModeActive = false;
}

bool VgaPresent() {
    return CurrentBackend && CurrentBackend->DisplayAvailable && CurrentBackend->DisplayAvailable();
}

// Only the low six bits are kept: 255 is stored as 63, and 64 as 0.
void SetPaletteEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    // The DAC keeps six bits of each component.
    Palette[index][0] = red & 63;
    Palette[index][1] = green & 63;
    Palette[index][2] = blue & 63;
}

// Fills the whole surface; the clip window is not applied.
void ClearSurface(uint8_t colour) {
    NoteScreenDrawn();
    std::memset(DrawSurface, colour, ScreenBytes);
}

void PutRows(int16_t firstRow, int16_t lastRow, const uint8_t *source) {
    NoteScreenDrawn();
    // Rows off the surface are left out; the source stays aligned with the rows.
    const int first = std::max<int>(firstRow, 0);
    const int last = std::min<int>(lastRow, ScreenHeight - 1);
    if (first > last) return;
    // Example: firstRow -3 starts at surface row 0 and source row 3, that is 3 * 320 bytes in.
    // memmove allows source and surface to overlap.
    std::memmove(RowOf(first), source + static_cast<ptrdiff_t>(first - firstRow) * ScreenWidth,
                 static_cast<size_t>(last - first + 1) * ScreenWidth);
}

void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
    NoteScreenDrawn();
    // Swapping so that y only grows lets both loops stop as soon as y passes the clip bottom.
    if (y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const Clip c = EffectiveClip();
    // w and h count pixels with both ends included. The longer one picks the loop, and a gains the
    // shorter count per step until it reaches the longer one, which moves the minor axis.
    const int w = std::abs(static_cast<int>(x2) - x1) + 1;
    const int h = static_cast<int>(y2) - y1 + 1;
    const int step = x2 >= x1 ? 1 : -1;
    int x = x1, y = y1, a = 0;
    // Example (0, 0) to (3, 1): w is 4 and h is 2, and the pixels set are (0, 0), (1, 0), (2, 1)
    // and (3, 1), since a reaches 4 before the third.
    if (w >= h) {
        for (;;) {
            if (a >= w) {
                a -= w;
                ++y;
            }
            if (y > c.bottom) return;
            if (x >= c.left && x <= c.right && y >= c.top) RowOf(y)[x] = colour;
            a += h;
            if (x == x2) return;
            x += step;
        }
    }
    for (;;) {
        if (y > c.bottom) return;
        if (a >= h) {
            a -= h;
            x += step;
        }
        if (x >= c.left && x <= c.right && y >= c.top) RowOf(y)[x] = colour;
        a += w;
        if (y == y2) return;
        ++y;
    }
}

void DrawVLine(int16_t x, int16_t y1, int16_t y2, uint8_t colour) {
    NoteScreenDrawn();
    const Clip c = EffectiveClip();
    if (x < c.left || x > c.right) return;
    // When the clipped range is empty, top exceeds bottom and the loop draws nothing.
    const int top = std::max(std::min<int>(y1, y2), c.top);
    const int bottom = std::min(std::max<int>(y1, y2), c.bottom);
    for (int y = top; y <= bottom; ++y)
        RowOf(y)[x] = colour;
}

void DrawHLine(int16_t y, int16_t x1, int16_t x2, uint8_t colour) {
    NoteScreenDrawn();
    const Clip c = EffectiveClip();
    if (y < c.top || y > c.bottom) return;
    const int left = std::max(std::min<int>(x1, x2), c.left);
    const int right = std::min(std::max<int>(x1, x2), c.right);
    if (left <= right) FillRun(y, left, right, colour);
}

void FillBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
    NoteScreenDrawn();
    const Rect r = Ordered(x1, y1, x2, y2);
    const Clip c = EffectiveClip();
    const int top = std::max(r.y1, c.top), bottom = std::min(r.y2, c.bottom);
    const int left = std::max(r.x1, c.left), right = std::min(r.x2, c.right);
    if (left > right || top > bottom) return;
    if (left == 0 && right == ScreenWidth - 1) {
        // Whole rows lie back to back: one fill.
        std::memset(RowOf(top), colour, static_cast<size_t>(bottom - top + 1) * ScreenWidth);
        return;
    }
    for (int y = top; y <= bottom; ++y)
        FillRun(y, left, right, colour);
}

void DrawFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
    NoteScreenDrawn();
    const Rect r = Ordered(x1, y1, x2, y2);
    const Clip c = EffectiveClip();
    if (Outside(r, c)) return;
    const int left = std::max(r.x1, c.left), right = std::min(r.x2, c.right);
    // The top and bottom edges are drawn only when their row is inside the clip. The side columns
    // then cover the clipped rows, so corner pixels are written twice.
    if (r.y1 >= c.top) FillRun(r.y1, left, right, colour);
    if (r.y2 <= c.bottom) FillRun(r.y2, left, right, colour);
    const int top = std::max(r.y1, c.top), bottom = std::min(r.y2, c.bottom);
    for (int y = top; y <= bottom; ++y) {
        uint8_t *row = RowOf(y);
        if (r.x1 >= c.left) row[r.x1] = colour;
        if (r.x2 <= c.right) row[r.x2] = colour;
    }
}

// Clips to the surface only, while RestoreFrameEdges uses the clip window. The buffer offsets come
// from the frame, so both agree on its layout.
void SaveFrameEdges(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t *buffer) {
    WalkEdges(Ordered(x1, y1, x2, y2), SurfaceClip,
              [buffer](uint8_t *pixel, ptrdiff_t at) { buffer[at] = *pixel; });
}

void RestoreFrameEdges(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const uint8_t *buffer) {
    NoteScreenDrawn();
    const Rect r = Ordered(x1, y1, x2, y2);
    const Clip c = EffectiveClip();
    if (Outside(r, c)) return;
    WalkEdges(r, c, [buffer](uint8_t *pixel, ptrdiff_t at) { *pixel = buffer[at]; });
}

// Only reads, so ScreenDrawn is left as it is.
void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t *buffer) {
    WalkImage(Ordered(x1, y1, x2, y2), SurfaceClip, [buffer](uint8_t *pixels, ptrdiff_t at, int n) {
        std::memcpy(buffer + at, pixels, static_cast<size_t>(n));
    });
}

void PutImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const uint8_t *buffer) {
    NoteScreenDrawn();
    WalkImage(Ordered(x1, y1, x2, y2), SurfaceClip, [buffer](uint8_t *pixels, ptrdiff_t at, int n) {
        std::memcpy(pixels, buffer + at, static_cast<size_t>(n));
    });
}

void PutImageTransparent(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const uint8_t *buffer) {
    NoteScreenDrawn();
    WalkImage(Ordered(x1, y1, x2, y2), SurfaceClip, [buffer](uint8_t *pixels, ptrdiff_t at, int n) {
        // A buffer byte of 255 leaves the surface pixel beneath it unchanged.
        const uint8_t *src = buffer + at;
        for (int i = 0; i < n; ++i)
            if (src[i] != 255) pixels[i] = src[i];
    });
}
