/*
 * Draws the level held in LevelImage into a RenderWidth x RenderHeight buffer of one byte per
 * pixel, whose column 0 is level column viewX. RenderLevel clears the buffer and then runs the
 * terrain, object and steel passes in that order, so each pass covers or tests what the earlier
 * ones left. Each terrain or object entry becomes a Placement, which is culled against the view
 * and the image store. DrawPacked then draws it with a put lambda that decides how a pixel
 * combines with the one below. displayFlags chooses both the passes and these combine rules.
 */
#include "gfx/renderer.h"

#include <algorithm>
#include <cstring>

#include "app/editor_state.h"
#include "gfx/graphic_set.h"
#include "level/level_image.h"

namespace {

// Describes a picture's level position, its size in pixels, the store offset of its first row, and
// whether its rows run bottom to top.
struct Placement {
    int X, Y, W, H;
    int Offset;
    bool UpsideDown;
};

// Visits every visible, non-transparent pixel of a packed picture in the view:
// put(destinationByte, pixel). The caller has checked that the picture lies
// in its store.
template <typename Put>
void DrawPacked(const uint8_t *store, const Placement &p, int viewX, uint8_t *destination,
                Put put) {
    const int rowBytes = p.W / 2;
    if (rowBytes == 0) return;
    // Picture columns that land in the view.
    const int firstColumn = std::max(0, viewX - p.X);
    // Clips to the picture columns inside the view. Example: X 100, W 32 and viewX 110 with a
    // 320-wide view give columns 10..31.
    const int lastColumn = std::min(2 * rowBytes - 1, viewX + RenderWidth - 1 - p.X);
    if (firstColumn > lastColumn) return;
    const int firstByte = firstColumn / 2;
    const int lastByte = lastColumn / 2;
    // Two columns share a byte. Example: columns 11..30 give bytes 5..15, where leftHalf skips
    // column 10 (the high nibble of byte 5) and rightHalf skips column 31 (the low nibble of byte
    // 15).
    const bool leftHalf = (firstColumn & 1) != 0; // first byte: only its low pixel
    const bool rightHalf = (lastColumn & 1) == 0; // last byte: only its high pixel
    const int base = p.X - viewX;                 // destination column of picture column 0

    for (int i = 0; i < p.H; ++i) {
        // An upside-down picture puts its row i on screen row Y + H - 1 - i, so it is flipped
        // vertically only. Rows outside the buffer are skipped one by one.
        const int r = p.UpsideDown ? p.Y + p.H - 1 - i : p.Y + i;
        if (r < 0 || r >= RenderHeight) continue;
        const uint8_t *src = store + p.Offset + i * rowBytes;
        uint8_t *row = destination + r * RenderWidth;
        for (int j = firstByte; j <= lastByte; ++j) {
            const uint8_t s = src[j];
            // A zero nibble is transparent, so a zero byte has nothing to draw.
            if (s == 0) continue;
            const uint8_t high = s >> 4;
            const uint8_t low = s & 15;
            // The clipped column range keeps base + 2 * j and base + 2 * j + 1 inside
            // 0..RenderWidth-1.
            if (high != 0 && !(j == firstByte && leftHalf)) put(row[base + 2 * j], high);
            if (low != 0 && !(j == lastByte && rightHalf)) put(row[base + 2 * j + 1], low);
        }
    }
}

bool Visible(const Placement &p, int viewX) {
    // Rejects pictures lying wholly left or right of the view, and empty ones. DrawPacked clips
    // whatever is left.
    return !(p.X + p.W < viewX || p.X > viewX + RenderWidth - 1 || p.W == 0 || p.H == 0);
}

bool FitsStore(int offset, int w, int h) {
    // Uses the same bound as the previews: h rows of w / 2 bytes from offset, computed in long.
    return offset + static_cast<long>(h) * (w / 2) <= ImageStoreBytes;
}

void TerrainPass(int viewX, const uint8_t *terrainImages, uint8_t *destination, uint8_t flags) {
    for (int slot = 0; slot < TerrainSlots; ++slot) {
        // The pass stops at the first unused slot, so entries behind it are never drawn.
        if (!TerrainSlotUsed(LevelImage, slot)) break;
        const TerrainEntry e = ReadTerrainEntry(LevelImage, slot);
        const int n = e.PieceNumber;
        if (!TerrainDescriptorValid(n)) continue;
        const Placement p{e.X,
                          e.Y,
                          TerrainWidth(n),
                          TerrainHeight(n),
                          TerrainImageOffset(n),
                          (e.Flags & UpsideDown) != 0};
        if (!Visible(p, viewX) || !FitsStore(p.Offset, p.W, p.H)) continue;
        // A NoOverwrite piece only fills pixels that are still 0, unless ForceOverdrawing is set.
        const bool overwrite = !(e.Flags & NoOverwrite) || (flags & ForceOverdrawing);
        // A BlackArea piece clears its opaque pixels to 0 instead of painting them, but only when
        // it overwrites and EraseWithBlack is on. Otherwise it draws like any other piece.
        const bool erase = (e.Flags & BlackArea) && overwrite && (flags & EraseWithBlack);
        if (erase) {
            DrawPacked(terrainImages, p, viewX, destination, [](uint8_t &d, uint8_t) { d = 0; });
        } else if (overwrite) {
            DrawPacked(terrainImages, p, viewX, destination, [](uint8_t &d, uint8_t v) { d = v; });
        } else {
            DrawPacked(terrainImages, p, viewX, destination, [](uint8_t &d, uint8_t v) {
                if (d == 0) d = v;
            });
        }
    }
}

void ObjectPass(int viewX, const uint8_t *objectImages, uint8_t *destination, uint8_t flags) {
    for (int slot = 0; slot < ObjectSlots; ++slot) {
        // A raw X word of 0 marks a free object slot.
        const int stored = GetLevelWord(LevelImage, OffsetObjects + slot * 8);
        if (stored == 0) continue;
        const ObjectEntry e = ReadObjectEntry(LevelImage, slot);
        // Object numbers past the 16 descriptors have nothing to draw.
        const int n = e.ObjectNumber % 64;
        if (!ObjectDescriptorValid(n)) continue;
        // The word holds x + 16. Example: a stored 5 gives -11, which becomes -16 once aligned to
        // 8.
        const int x = (stored - 16) & ~7; // rounds towards minus infinity
        const Placement p{x,
                          e.Y,
                          ObjectWidth(n),
                          ObjectHeight(n),
                          ObjectFramesOffset(n),
                          (e.Flags & UpsideDown) != 0};
        if (!Visible(p, viewX) || !FitsStore(p.Offset, p.W, p.H)) continue;
        const bool overwrite = !(e.Flags & NoOverwrite) || (flags & ForceObjectOverdrawing);
        // With the ground flag honoured, the object only touches pixels that have bit 8 set. It
        // writes colour 4 or 5 there, taken from the lowest bit of its own pixel.
        const bool onTerrain = (e.Flags & OnTerrainOnly) && (flags & HonourGroundFlag);
        if (onTerrain) {
            DrawPacked(objectImages, p, viewX, destination, [](uint8_t &d, uint8_t v) {
                if (d & 8) d = static_cast<uint8_t>(4 + (v & 1));
            });
        } else if (overwrite) {
            DrawPacked(objectImages, p, viewX, destination, [](uint8_t &d, uint8_t v) { d = v; });
        } else {
            DrawPacked(objectImages, p, viewX, destination, [](uint8_t &d, uint8_t v) {
                if (d == 0) d = v;
            });
        }
    }
}

void SteelPass(int viewX, uint8_t *destination) {
    for (int slot = 0; slot < SteelSlots; ++slot) {
        if (!SteelSlotUsed(LevelImage, slot)) continue;
        const SteelEntry s = ReadSteelEntry(LevelImage, slot);
        // Skips areas that end at or before viewX or start after the last column of the view.
        if (s.X + s.Width <= viewX || s.X > viewX + RenderWidth - 1) continue;
        const int top = std::max<int>(s.Y, 0);
        const int bottom = std::min<int>(s.Y + s.Height - 1, RenderHeight - 1);
        // The rectangle is clipped to the buffer in destination columns.
        const int left = std::max(s.X - viewX, 0);
        const int right = std::min(s.X - viewX + s.Width - 1, RenderWidth - 1);
        // Example: left 3 and row 2 give a first column of 4, because (3 + 2) & 1 adds 1.
        for (int r = top; r <= bottom; ++r) {
            uint8_t *row = destination + r * RenderWidth;
            // The checker follows destination columns: (r + c) even.
            for (int c = left + ((left + r) & 1); c <= right; c += 2)
                row[c] = SteelPatternColour;
        }
    }
}

} // namespace

void RenderLevel(int16_t viewX, const uint8_t *terrainImages, const uint8_t *objectImages,
                 uint8_t *destination, uint8_t displayFlags) {
    // The buffer is cleared to 0 first, because 0 is what the NoOverwrite fills treat as empty.
    std::memset(destination, 0, RenderBytes);
    if ((displayFlags & ShowTerrain) && terrainImages != nullptr)
        TerrainPass(viewX, terrainImages, destination, displayFlags);
    if ((displayFlags & ShowObjects) && objectImages != nullptr)
        ObjectPass(viewX, objectImages, destination, displayFlags);
    // Steel is drawn last, over everything else, and needs neither store.
    if (displayFlags & ShowSteel) SteelPass(viewX, destination);
}
