// RenderLevel as it was before its AVX2 path and the branch-free merges: a
// frozen copy, so that one benchmark run can compare the two. Bench only.
#include "bench/baseline_renderer.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "level/level_image.h"

namespace BaselineRenderer {

// Out of line, as the level's entry readers were then.
__attribute__((noinline)) TerrainEntry OldReadTerrainEntry(const LevelImageRecord &level,
                                                           int slot) {
    return ::ReadTerrainEntry(level, slot);
}
__attribute__((noinline)) bool OldTerrainSlotUsed(const LevelImageRecord &level, int slot) {
    return ::TerrainSlotUsed(level, slot);
}

namespace {

struct Placement {
    int X, Y, W, H;
    int Offset;
    bool UpsideDown;
};

// The write rules of the two passes.
enum class Rule { Overwrite, Erase, FillEmpty, GroundOnly };

// One pixel v (not 0) onto destination byte d.
template <Rule R> inline void MergePixel(uint8_t &d, uint8_t v) {
    if constexpr (R == Rule::Overwrite)
        d = v;
    else if constexpr (R == Rule::Erase)
        d = 0;
    else if constexpr (R == Rule::FillEmpty) {
        if (d == 0) d = v;
    } else if (d & 8)
        d = static_cast<uint8_t>(4 + (v & 1));
}

#if defined(__SSE2__)
// Sixteen pixels (0 = transparent) onto d[0..15].
template <Rule R> inline void Merge16(uint8_t *d, __m128i p) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i clear = _mm_cmpeq_epi8(p, zero); // transparent pixels
    if (_mm_movemask_epi8(clear) == 0xFFFF) return;
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d));
    if constexpr (R == Rule::Overwrite)
        dv = _mm_or_si128(_mm_and_si128(dv, clear), p);
    else if constexpr (R == Rule::Erase)
        dv = _mm_and_si128(dv, clear);
    else if constexpr (R == Rule::FillEmpty)
        dv = _mm_or_si128(dv, _mm_and_si128(p, _mm_cmpeq_epi8(dv, zero)));
    else {
        const __m128i eight = _mm_set1_epi8(8);
        const __m128i ground =
            _mm_andnot_si128(clear, _mm_cmpeq_epi8(_mm_and_si128(dv, eight), eight));
        const __m128i value = _mm_or_si128(_mm_set1_epi8(4), _mm_and_si128(p, _mm_set1_epi8(1)));
        dv = _mm_or_si128(_mm_andnot_si128(ground, dv), _mm_and_si128(value, ground));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i *>(d), dv);
}

// First[k]: 0xFF in bytes 0..k-1.
struct KeepMasks {
    __m128i First[16];
    KeepMasks() {
        for (int k = 0; k < 16; ++k) {
            alignas(16) uint8_t bytes[16] = {};
            std::memset(bytes, 0xFF, static_cast<size_t>(k));
            First[k] = _mm_load_si128(reinterpret_cast<const __m128i *>(bytes));
        }
    }
};
const KeepMasks Keep;

// Eight packed bytes -> their sixteen pixels, left first.
inline __m128i Unpack8(const uint8_t *src) {
    const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(src));
    const __m128i low = _mm_set1_epi8(15);
    return _mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(v, 4), low), _mm_and_si128(v, low));
}
#endif

// Draws the visible part of a packed picture with one write rule. The caller
// has checked that the picture lies in its store.
template <Rule R>
void DrawPacked(const uint8_t *store, const Placement &p, int viewX, uint8_t *destination) {
    const int rowBytes = p.W / 2;
    // Picture columns and rows that land in the view.
    const int firstColumn = std::max(0, viewX - p.X);
    const int lastColumn = std::min(2 * rowBytes - 1, viewX + RenderWidth - 1 - p.X);
    if (firstColumn > lastColumn) return;
    const int firstRow = std::max(0, -p.Y);
    const int lastRow = std::min(p.H - 1, RenderHeight - 1 - p.Y);
    const int column = p.X + firstColumn - viewX;

    for (int row = firstRow; row <= lastRow; ++row) {
        // Picture row i lands on destination row p.Y + row.
        const int i = p.UpsideDown ? p.H - 1 - row : row;
        const uint8_t *src = store + p.Offset + i * rowBytes + firstColumn / 2;
        uint8_t *out = destination + (p.Y + row) * RenderWidth + column;
        int remaining = lastColumn - firstColumn + 1;
        if (firstColumn & 1) { // starts on the right pixel of a byte
            if (*src & 15) MergePixel<R>(*out, *src & 15);
            ++src, ++out, --remaining;
        }
#if defined(__SSE2__)
        for (; remaining >= 16; src += 8, out += 16, remaining -= 16)
            Merge16<R>(out, Unpack8(src));
        // The rest as sixteen pixels with those past the end made transparent,
        // when the reads stay in the store and the writes in the picture.
        if (remaining > 0 && src - store + 8 <= ImageStoreBytes &&
            out - destination + 16 <= RenderBytes) {
            Merge16<R>(out, _mm_and_si128(Unpack8(src), Keep.First[remaining]));
            remaining = 0;
        }
#endif
        for (int k = 0; k < remaining; ++k) {
            const uint8_t v = (k & 1) ? src[k / 2] & 15 : src[k / 2] >> 4;
            if (v) MergePixel<R>(out[k], v);
        }
    }
}

bool Visible(const Placement &p, int viewX) {
    return !(p.X + p.W < viewX || p.X > viewX + RenderWidth - 1 || p.W == 0 || p.H == 0);
}

bool FitsStore(int offset, int w, int h) {
    return offset + static_cast<long>(h) * (w / 2) <= ImageStoreBytes;
}

// The pictures of the set's 64 pieces, looked up once per render. A piece
// whose descriptor is invalid or whose picture leaves the store has W 0.
struct PieceShape {
    int W, H, Offset;
};

void TerrainPass(const LevelImageRecord &level, int viewX, const uint8_t *terrainImages,
                 uint8_t *destination, uint8_t flags) {
    PieceShape shapes[TerrainDescriptorCount];
    for (int n = 0; n < TerrainDescriptorCount; ++n) {
        shapes[n] = {TerrainWidth(n), TerrainHeight(n), TerrainImageOffset(n)};
        if (!TerrainDescriptorValid(n) || !FitsStore(shapes[n].Offset, shapes[n].W, shapes[n].H))
            shapes[n].W = 0;
    }
    for (int slot = 0; slot < TerrainSlots; ++slot) {
        if (!OldTerrainSlotUsed(level, slot)) break;
        const TerrainEntry e = OldReadTerrainEntry(level, slot);
        const PieceShape &shape = shapes[e.PieceNumber % TerrainDescriptorCount];
        const Placement p{e.X, e.Y, shape.W, shape.H, shape.Offset, (e.Flags & UpsideDown) != 0};
        if (!Visible(p, viewX)) continue;
        const bool overwrite = !(e.Flags & NoOverwrite) || (flags & ForceOverdrawing);
        const bool erase = (e.Flags & BlackArea) && overwrite && (flags & EraseWithBlack);
        if (erase)
            DrawPacked<Rule::Erase>(terrainImages, p, viewX, destination);
        else if (overwrite)
            DrawPacked<Rule::Overwrite>(terrainImages, p, viewX, destination);
        else
            DrawPacked<Rule::FillEmpty>(terrainImages, p, viewX, destination);
    }
}

void ObjectPass(const LevelImageRecord &level, int viewX, const uint8_t *objectImages,
                uint8_t *destination, uint8_t flags) {
    for (int slot = 0; slot < ObjectSlots; ++slot) {
        const int stored = GetLevelWord(level, OffsetObjects + slot * 8);
        if (stored == 0) continue;
        const ObjectEntry e = ReadObjectEntry(level, slot);
        // Object numbers past the 16 descriptors have nothing to draw.
        const int n = e.ObjectNumber % 64;
        if (!ObjectDescriptorValid(n)) continue;
        const int x = (stored - 16) & ~7; // rounds towards minus infinity
        const Placement p{x,
                          e.Y,
                          ObjectWidth(n),
                          ObjectHeight(n),
                          ObjectFramesOffset(n),
                          (e.Flags & UpsideDown) != 0};
        if (!Visible(p, viewX) || !FitsStore(p.Offset, p.W, p.H)) continue;
        const bool overwrite = !(e.Flags & NoOverwrite) || (flags & ForceObjectOverdrawing);
        const bool onTerrain = (e.Flags & OnTerrainOnly) && (flags & HonourGroundFlag);
        if (onTerrain)
            DrawPacked<Rule::GroundOnly>(objectImages, p, viewX, destination);
        else if (overwrite)
            DrawPacked<Rule::Overwrite>(objectImages, p, viewX, destination);
        else
            DrawPacked<Rule::FillEmpty>(objectImages, p, viewX, destination);
    }
}

void SteelPass(const LevelImageRecord &level, int viewX, uint8_t *destination,
               uint8_t steelColour) {
    for (int slot = 0; slot < SteelSlots; ++slot) {
        if (!SteelSlotUsed(level, slot)) continue;
        const SteelEntry s = ReadSteelEntry(level, slot);
        if (s.X + s.Width <= viewX || s.X > viewX + RenderWidth - 1) continue;
        const int top = std::max<int>(s.Y, 0);
        const int bottom = std::min<int>(s.Y + s.Height - 1, RenderHeight - 1);
        const int left = std::max(s.X - viewX, 0);
        const int right = std::min(s.X - viewX + s.Width - 1, RenderWidth - 1);
        for (int r = top; r <= bottom; ++r) {
            uint8_t *row = destination + r * RenderWidth;
            // The checker follows destination columns: (r + c) even.
            for (int c = left + ((left + r) & 1); c <= right; c += 2)
                row[c] = steelColour;
        }
    }
}

} // namespace

void RenderLevel(const LevelImageRecord &level, int16_t viewX, const uint8_t *terrainImages,
                 const uint8_t *objectImages, uint8_t *destination, uint8_t displayFlags,
                 uint8_t steelColour) {
    std::memset(destination, 0, RenderBytes);
    if ((displayFlags & ShowTerrain) && terrainImages != nullptr)
        TerrainPass(level, viewX, terrainImages, destination, displayFlags);
    if ((displayFlags & ShowObjects) && objectImages != nullptr)
        ObjectPass(level, viewX, objectImages, destination, displayFlags);
    if (displayFlags & ShowSteel) SteelPass(level, viewX, destination, steelColour);
}

void RenderLevel(int16_t viewX, const uint8_t *terrainImages, const uint8_t *objectImages,
                 uint8_t *destination, uint8_t displayFlags) {
    BaselineRenderer::RenderLevel(LevelImage, viewX, terrainImages, objectImages, destination,
                                  displayFlags, SteelPatternColour);
}

} // namespace BaselineRenderer
