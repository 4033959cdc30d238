#include "level/renderer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "gfx/extended_picture.h"
#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "level/part_rules.h"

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
// Sixteen pixels (0 = transparent) onto d[0..15], without a branch: a picture
// row mixes transparent and coloured pixels too often for one to pay.
template <Rule R> inline void Merge16(uint8_t *d, __m128i p) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i clear = _mm_cmpeq_epi8(p, zero); // transparent pixels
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

// 0xFF bytes then 0 bytes: the 16 or 32 bytes from (32 - k) keep the first k
// pixels of a run.
alignas(64) constexpr uint8_t KeepFirst[64] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

inline __m128i Keep16(int k) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(KeepFirst + 32 - k));
}

// Eight packed bytes -> their sixteen pixels, left first.
inline __m128i Unpack8(const uint8_t *src) {
    const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(src));
    const __m128i low = _mm_set1_epi8(15);
    return _mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(v, 4), low), _mm_and_si128(v, low));
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define DRAVOLI_RENDER_AVX2 1
// The same with 32 pixels, for processors that have AVX2 (chosen at run time).
template <Rule R> __attribute__((target("avx2"))) inline void Merge32(uint8_t *d, __m256i p) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i clear = _mm256_cmpeq_epi8(p, zero);
    __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(d));
    if constexpr (R == Rule::Overwrite)
        dv = _mm256_blendv_epi8(p, dv, clear);
    else if constexpr (R == Rule::Erase)
        dv = _mm256_and_si256(dv, clear);
    else if constexpr (R == Rule::FillEmpty)
        dv = _mm256_or_si256(dv, _mm256_and_si256(p, _mm256_cmpeq_epi8(dv, zero)));
    else {
        const __m256i eight = _mm256_set1_epi8(8);
        const __m256i ground =
            _mm256_andnot_si256(clear, _mm256_cmpeq_epi8(_mm256_and_si256(dv, eight), eight));
        const __m256i value =
            _mm256_or_si256(_mm256_set1_epi8(4), _mm256_and_si256(p, _mm256_set1_epi8(1)));
        dv = _mm256_blendv_epi8(dv, value, ground);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(d), dv);
}

__attribute__((target("avx2"))) inline __m256i Keep32(int k) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(KeepFirst + 32 - k));
}

// Sixteen packed bytes -> their 32 pixels: each byte widened to a word whose
// low byte is the left pixel (high four bits) and high byte the right one.
// The word b * 0x1001 keeps b's right pixel in its top four bits and its left
// one in bits 4..7; four bits to the right, each is where it belongs.
__attribute__((target("avx2"))) inline __m256i Unpack16(const uint8_t *src) {
    const __m256i w = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(src)));
    return _mm256_srli_epi16(_mm256_mullo_epi16(w, _mm256_set1_epi16(0x1001)), 4);
}

bool CpuHasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

// The picture rows and columns of a placement that land in the view.
struct VisiblePart {
    int FirstColumn, Columns; // picture columns
    int FirstRow, LastRow;    // picture rows as placed (before turning upside down)
    int Column;               // destination column of FirstColumn
};

bool VisiblePartOf(const Placement &p, int viewX, VisiblePart &v) {
    const int rowBytes = p.W / 2;
    v.FirstColumn = std::max(0, viewX - p.X);
    const int lastColumn = std::min(2 * rowBytes - 1, viewX + RenderWidth - 1 - p.X);
    v.Columns = lastColumn - v.FirstColumn + 1;
    v.FirstRow = std::max(0, -p.Y);
    v.LastRow = std::min(p.H - 1, RenderHeight - 1 - p.Y);
    v.Column = p.X + v.FirstColumn - viewX;
    return v.Columns > 0 && v.FirstRow <= v.LastRow;
}

// One row's pixels from src (starting on a byte's left pixel) onto out,
// sixteen at a time (Vector), the rest one by one.
template <Rule R, bool Vector>
inline void DrawRun(const uint8_t *store, const uint8_t *src, uint8_t *destination, uint8_t *out,
                    int remaining) {
#if defined(__SSE2__)
    if constexpr (Vector) {
        for (; remaining >= 16; src += 8, out += 16, remaining -= 16)
            Merge16<R>(out, Unpack8(src));
        // The rest as sixteen pixels with those past the end made transparent,
        // when the reads stay in the store and the writes in the picture.
        if (remaining > 0 && src - store + 8 <= ImageStoreBytes &&
            out - destination + 16 <= RenderBytes) {
            Merge16<R>(out, _mm_and_si128(Unpack8(src), Keep16(remaining)));
            return;
        }
    }
#else
    (void)store, (void)destination;
#endif
    for (int k = 0; k < remaining; ++k) {
        const uint8_t v = (k & 1) ? src[k / 2] & 15 : src[k / 2] >> 4;
        if (v) MergePixel<R>(out[k], v);
    }
}

// Draws the visible part of a packed picture with one write rule. The caller
// has checked that the picture lies in its store.
template <Rule R, bool Vector>
void DrawPacked(const uint8_t *store, const Placement &p, int viewX, uint8_t *destination) {
    VisiblePart v;
    if (!VisiblePartOf(p, viewX, v)) return;
    const int rowBytes = p.W / 2;
    for (int row = v.FirstRow; row <= v.LastRow; ++row) {
        // Picture row i lands on destination row p.Y + row.
        const int i = p.UpsideDown ? p.H - 1 - row : row;
        const uint8_t *src = store + p.Offset + i * rowBytes + v.FirstColumn / 2;
        uint8_t *out = destination + (p.Y + row) * RenderWidth + v.Column;
        int remaining = v.Columns;
        if (v.FirstColumn & 1) { // starts on the right pixel of a byte
            if (*src & 15) MergePixel<R>(*out, *src & 15);
            ++src, ++out, --remaining;
        }
        DrawRun<R, Vector>(store, src, destination, out, remaining);
    }
}

#if defined(DRAVOLI_RENDER_AVX2)
// Rows of a placement as the AVX2 drawing takes them.
struct Rows {
    const uint8_t *Src; // the first row's first byte
    ptrdiff_t SrcStep;  // from one row to the next (negative upside down)
    uint8_t *Out;       // the first row's first pixel
    int Count;
    int Blocks, Tail; // whole 32-pixel blocks of a row, pixels after them
};

// Rows whose tail is drawn one pixel at a time, or that start on a byte's
// right pixel (Odd: only that pixel).
template <Rule R, bool Odd>
__attribute__((target("avx2"))) void DrawRowsAvx2(const uint8_t *store, const Rows &w,
                                                  uint8_t *destination) {
    const uint8_t *src = w.Src;
    uint8_t *out = w.Out;
    for (int r = 0; r < w.Count; ++r, src += w.SrcStep, out += RenderWidth) {
        if constexpr (Odd) {
            if (*src & 15) MergePixel<R>(*out, *src & 15);
            continue;
        }
        const uint8_t *s = src;
        uint8_t *o = out;
        for (int b = 0; b < w.Blocks; ++b, s += 16, o += 32)
            Merge32<R>(o, Unpack16(s));
        DrawRun<R, false>(store, s, destination, o, w.Tail);
    }
}

// Rows of N blocks, the last one cut to the tail (a whole block when 0):
// no branch but the row loop's. Every row's last block is read and written
// whole, so the caller has checked that this stays in the store and picture.
template <Rule R, int N> __attribute__((target("avx2"))) void DrawBlockRowsAvx2(const Rows &w) {
    const uint8_t *src = w.Src;
    uint8_t *out = w.Out;
    const ptrdiff_t step = w.SrcStep;
    const int count = w.Count;
    const __m256i keep = Keep32(w.Tail > 0 ? w.Tail : 32);
    for (int r = 0; r < count; ++r, src += step, out += RenderWidth) {
        for (int b = 0; b < N - 1; ++b)
            Merge32<R>(out + 32 * b, Unpack16(src + 16 * b));
        Merge32<R>(out + 32 * (N - 1), _mm256_and_si256(Unpack16(src + 16 * (N - 1)), keep));
    }
}

// A row of the view holds at most ten blocks.
constexpr int MostBlocks = RenderWidth / 32;

template <Rule R, int... N>
constexpr std::array<void (*)(const Rows &), sizeof...(N)>
BlockRowFunctions(std::integer_sequence<int, N...>) {
    return {&DrawBlockRowsAvx2<R, N + 1>...};
}

// As DrawPacked, 32 pixels at a time. The rows are drawn in up to three
// pieces with no pixel in common, so their order does not matter: the left
// column when it starts on a byte's right pixel, the rows whose last block
// may be read and written whole, and the row where it may not.
template <Rule R>
__attribute__((target("avx2"))) void DrawPackedAvx2(const uint8_t *store, const Placement &p,
                                                    int viewX, uint8_t *destination) {
    VisiblePart v;
    if (!VisiblePartOf(p, viewX, v)) return;
    const int rowBytes = p.W / 2;
    Rows w;
    w.Count = v.LastRow - v.FirstRow + 1;
    // Picture row i lands on destination row p.Y + row.
    const int firstPictureRow = p.UpsideDown ? p.H - 1 - v.FirstRow : v.FirstRow;
    w.SrcStep = p.UpsideDown ? -rowBytes : rowBytes;
    ptrdiff_t src = p.Offset + firstPictureRow * rowBytes + v.FirstColumn / 2;
    ptrdiff_t out = static_cast<ptrdiff_t>(p.Y + v.FirstRow) * RenderWidth + v.Column;
    int run = v.Columns;
    if (v.FirstColumn & 1) {
        w.Src = store + src, w.Out = destination + out;
        DrawRowsAvx2<R, true>(store, w, destination);
        ++src, ++out, --run;
    }
    if (run == 0) return;
    w.Src = store + src, w.Out = destination + out;
    w.Blocks = run / 32, w.Tail = run % 32;
    const int blocks = w.Blocks + (w.Tail > 0);
    // Where the last block reads and writes whole: the reads of the row
    // highest in the store, the writes of the last row.
    const ptrdiff_t lastSrc = src + (w.SrcStep > 0 ? (w.Count - 1) * w.SrcStep : 0);
    const ptrdiff_t lastOut = out + static_cast<ptrdiff_t>(w.Count - 1) * RenderWidth;
    if (blocks > MostBlocks || lastSrc + 16 * blocks > ImageStoreBytes) {
        DrawRowsAvx2<R, false>(store, w, destination);
        return;
    }
    static constexpr auto rows =
        BlockRowFunctions<R>(std::make_integer_sequence<int, MostBlocks>());
    // A row's last block may reach into the next row; only on the picture's
    // last row can it pass the picture's end.
    const bool lastRowWhole = lastOut + 32 * blocks <= RenderBytes;
    w.Count -= !lastRowWhole;
    if (w.Count > 0) rows[blocks - 1](w);
    if (!lastRowWhole) {
        w.Src += w.Count * w.SrcStep, w.Out = destination + lastOut, w.Count = 1;
        DrawRowsAvx2<R, false>(store, w, destination);
    }
}
#endif

enum class Path { Avx2, Sse2, Plain };

Path ChosenPath() {
#if defined(DRAVOLI_RENDER_AVX2)
    if (RenderPathLimit == RenderPath::Best && CpuHasAvx2()) return Path::Avx2;
#endif
#if defined(__SSE2__)
    if (RenderPathLimit != RenderPath::Plain) return Path::Sse2;
#endif
    return Path::Plain;
}

template <Rule R>
void Draw(Path path, const uint8_t *store, const Placement &p, int viewX, uint8_t *destination) {
#if defined(DRAVOLI_RENDER_AVX2)
    if (path == Path::Avx2) return DrawPackedAvx2<R>(store, p, viewX, destination);
#endif
    if (path == Path::Plain) return DrawPacked<R, false>(store, p, viewX, destination);
    DrawPacked<R, true>(store, p, viewX, destination);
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
                 uint8_t *destination, uint8_t flags, Path path) {
    // Looked up when first used: most levels use a few of the 64 pieces.
    PieceShape shapes[TerrainDescriptorCount];
    uint64_t known = 0;
    for (int slot = 0; slot < TerrainSlots; ++slot) {
        if (!TerrainSlotUsed(level, slot)) break;
        const TerrainEntry e = ReadTerrainEntry(level, slot);
        // Pieces are at most 255 wide: most of a full level is left out here.
        if (e.X > viewX + RenderWidth - 1 || e.X + 255 < viewX) continue;
        const int n = e.PieceNumber % TerrainDescriptorCount;
        if (!(known >> n & 1)) {
            known |= uint64_t{1} << n;
            shapes[n] = {TerrainWidth(n), TerrainHeight(n), TerrainImageOffset(n)};
            if (!TerrainDescriptorValid(n) ||
                !FitsStore(shapes[n].Offset, shapes[n].W, shapes[n].H))
                shapes[n].W = 0;
        }
        const PieceShape &shape = shapes[n];
        const Placement p{e.X, e.Y, shape.W, shape.H, shape.Offset, (e.Flags & UpsideDown) != 0};
        if (!Visible(p, viewX)) continue;
        const bool overwrite = !(e.Flags & NoOverwrite) || (flags & ForceOverdrawing);
        const bool erase = (e.Flags & BlackArea) && overwrite && (flags & EraseWithBlack);
        if (erase)
            Draw<Rule::Erase>(path, terrainImages, p, viewX, destination);
        else if (overwrite)
            Draw<Rule::Overwrite>(path, terrainImages, p, viewX, destination);
        else
            Draw<Rule::FillEmpty>(path, terrainImages, p, viewX, destination);
    }
}

void ObjectPass(const LevelImageRecord &level, int viewX, const uint8_t *objectImages,
                uint8_t *destination, uint8_t flags, Path path) {
    for (int slot = 0; slot < ObjectSlots; ++slot) {
        const int stored = GetLevelWord(level, ObjectEntryOffset(slot));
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
            Draw<Rule::GroundOnly>(path, objectImages, p, viewX, destination);
        else if (overwrite)
            Draw<Rule::Overwrite>(path, objectImages, p, viewX, destination);
        else
            Draw<Rule::FillEmpty>(path, objectImages, p, viewX, destination);
    }
}

// The extended set's picture: terrain laid down before the pieces.
void SpecialPicturePass(const uint8_t *picture, int viewX, uint8_t *destination) {
    const int first = std::max(viewX, SpecialPictureLeft);
    const int end = std::min(viewX + RenderWidth, SpecialPictureLeft + SpecialPictureWidth);
    for (int r = 0; r < RenderHeight && first < end; ++r) {
        const uint8_t *src = picture + r * SpecialPictureWidth + (first - SpecialPictureLeft);
        uint8_t *out = destination + r * RenderWidth + (first - viewX);
        for (int k = 0; k < end - first; ++k)
            out[k] = src[k] ? static_cast<uint8_t>(SpecialColourBase + src[k]) : 0;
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

RenderPath RenderPathLimit = RenderPath::Best;

void RenderLevel(const LevelImageRecord &level, int16_t viewX, const uint8_t *terrainImages,
                 const uint8_t *objectImages, uint8_t *destination, uint8_t displayFlags,
                 uint8_t steelColour, const uint8_t *specialPicture) {
    std::memset(destination, 0, RenderBytes);
    if ((displayFlags & ShowTerrain) && specialPicture != nullptr)
        SpecialPicturePass(specialPicture, viewX, destination);
    const Path path = ChosenPath();
    if ((displayFlags & ShowTerrain) && terrainImages != nullptr)
        TerrainPass(level, viewX, terrainImages, destination, displayFlags, path);
    if ((displayFlags & ShowObjects) && objectImages != nullptr)
        ObjectPass(level, viewX, objectImages, destination, displayFlags, path);
    if (displayFlags & ShowSteel) SteelPass(level, viewX, destination, steelColour);
}

void RenderLevel(int16_t viewX, const uint8_t *terrainImages, const uint8_t *objectImages,
                 uint8_t *destination, uint8_t displayFlags, const uint8_t *specialPicture) {
    RenderLevel(LevelImage, viewX, terrainImages, objectImages, destination, displayFlags,
                SteelPatternColour, specialPicture);
}

const uint8_t *LevelSpecialPicture(const LevelImageRecord &level) {
    return SpecialPictureFor(level.Bytes[OffsetExtendedSetNumber + 1]);
}
