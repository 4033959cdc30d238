/*
 * Fills the shared LemmingArt with lemming animation frames and the masks used to cut bash, mine
 * and explosion holes, taken either from the first two compressed sections of main.dat or from the
 * built-in pictures. LoadLemmingArt reads the file through ReadWholeFile, and LoadLemmingArtBytes
 * splits it into sections and turns each planar picture into one colour byte per pixel; if either
 * step fails, UseOwnLemmingArt fills the same buffers instead. FromGame records which source was
 * used. AnimationFrame then hands out pointers into the frame buffers, and MirroredAnimation pairs
 * the right- and left-facing animations.
 */
#include "sim/lemming_art.h"

#include <algorithm>
#include <cstring>

#include "assets/lemmings/lemmings.inc"
#include "codec/codec.h"
#include "platform/whole_file.h"

// Frames[n] holds Frames × Width × Height colour bytes of animation n, frame after frame; both
// loaders overwrite it completely.
LemmingArtRecord LemmingArt;

// Offsets into main.dat's section 0; the sections are back to back and end
// exactly at 0x5270.
const AnimationShape AnimationShapes[AnimationCount] = {
    {0x0000, 8, 16, 10, 2, 8, 10, true},   {0x0140, 1, 16, 10, 2, 8, 10, false},
    {0x0168, 8, 16, 10, 2, 8, 10, true},   {0x02A8, 1, 16, 10, 2, 8, 10, false},
    {0x02D0, 16, 16, 14, 3, 8, 12, true},  {0x0810, 8, 16, 12, 2, 8, 12, true},
    {0x0990, 8, 16, 12, 2, 8, 12, true},   {0x0B10, 16, 16, 10, 2, 8, 10, false},
    {0x0D90, 8, 16, 12, 2, 8, 12, false},  {0x0F10, 8, 16, 12, 2, 8, 12, false},
    {0x1090, 16, 16, 13, 3, 8, 13, true},  {0x1570, 16, 16, 13, 3, 8, 13, true},
    {0x1A50, 32, 16, 10, 3, 8, 10, true},  {0x21D0, 32, 16, 10, 3, 8, 10, true},
    {0x2950, 24, 16, 13, 3, 8, 13, true},  {0x30A0, 24, 16, 13, 3, 8, 13, true},
    {0x37F0, 4, 16, 10, 2, 8, 10, true},   {0x3890, 4, 16, 10, 2, 8, 10, true},
    {0x3930, 8, 16, 16, 3, 8, 16, true},   {0x3C30, 8, 16, 16, 3, 8, 16, true},
    {0x3F30, 16, 16, 10, 2, 8, 10, false}, {0x41B0, 8, 16, 13, 2, 8, 13, false},
    {0x4350, 14, 16, 14, 4, 8, 14, false}, {0x4970, 16, 16, 10, 2, 8, 10, true},
    {0x4BF0, 8, 16, 10, 2, 8, 10, false},  {0x4D30, 8, 16, 10, 2, 8, 10, false},
    {0x4E70, 16, 16, 10, 2, 8, 10, false}, {0x50F0, 1, 32, 32, 3, 16, 25, false},
};

namespace {

// The least decoded size of section 0 that covers every table entry: the last entry at 0x50F0 has
// one frame of 32/8 × 32 × 3 = 0x180 bytes, which ends at 0x5270.
constexpr uint32_t AnimationSectionBytes = 0x5270;
// Section 1 must be at least this long before any mask is read from it.
constexpr uint32_t MaskSectionBytes = 0x184;
// main.dat is 56472 bytes; its seven sections decode to at most 64 KiB each.
constexpr uint32_t MainDatMaxBytes = 1u << 17;
// The two directions of bash and mine masks lie back to back, each frame taking Height × 2 bytes,
// so the stride assumes rows two bytes wide.
constexpr int BashMaskOffset = 0x0000, MineMaskOffset = 0x00A0, ExplosionMaskOffset = 0x0108;

// Installed as the codec's FailureHook while sections are decoded, so a failure shows up as a
// false result rather than through the usual hook.
void IgnoreFailure() {} // the caller reads CodecError

int FrameBytes(const AnimationShape &s) {
    return s.Width * s.Height;
}

// Planar pictures: `planes` planes of height rows of width/8 bytes, bit 7
// leftmost; plane p gives bit p of the colour.
void DecodePlanar(const uint8_t *src, int width, int height, int planes, uint8_t *out) {
    // Each row takes width/8 bytes; with a width of 16 and plane 1 holding 0xC0 in its first byte,
    // pixels 0 and 1 of that row gain bit 1.
    const int wb = width / 8;
    std::memset(out, 0, static_cast<size_t>(width) * height);
    for (int p = 0; p < planes; ++p)
        for (int y = 0; y < height; ++y)
            for (int b = 0; b < wb; ++b) {
                // All rows of plane 0 come first, then all rows of plane 1, and so on.
                const uint8_t v = src[(p * height + y) * wb + b];
                for (int m = 0; m < 8; ++m)
                    if (v & (0x80 >> m)) out[y * width + b * 8 + m] |= static_cast<uint8_t>(1 << p);
            }
}

// The sections of a file of compressed sections, decoded; false when one is
// damaged or fewer than `wanted` are there.
bool DecodeSections(const uint8_t *file, size_t size, size_t wanted,
                    std::vector<std::vector<uint8_t>> &sections) {
    // The previous hook is put back at the end; the loop leaves only by break or by its condition,
    // so restoring it is never skipped.
    const CodecHook failure = FailureHook;
    FailureHook = IgnoreFailure; // a damaged main.dat is refused, not fatal
    size_t at = 0;
    bool ok = true;
    while (ok && sections.size() < wanted) {
        // A header and at least one further byte must remain. Because each length is checked
        // against size - at, at never passes size and this subtraction cannot wrap.
        if (size - at < SectionHeaderBytes + 1) {
            ok = false;
            break;
        }
        // Bytes 8 and 9 of the header give the whole section's length, big-endian and header
        // included; the next section starts right after it.
        const size_t length = static_cast<size_t>(file[at + 8]) << 8 | file[at + 9];
        if (length < SectionHeaderBytes + 1 || length > size - at) {
            ok = false;
            break;
        }
        sections.emplace_back();
        ok = DecodeSectionBytes(file + at, length, sections.back());
        at += length;
    }
    FailureHook = failure;
    return ok;
}

// Column x of the left mask is copied from column w - x of the right one; column 0 has no source
// and stays 0.
void MirrorMask(const uint8_t *right, uint8_t *left, int w, int h) {
    // Mirrored about the foot column 8, so both directions cut the same way.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            left[y * w + x] = (w - x < w) ? right[y * w + (w - x)] : 0;
}

// '#' becomes 1 and any other character becomes 0, as do rows or columns the grid does not reach.
void GridToMask(const std::vector<std::string> &grid, uint8_t *out, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[y * w + x] = y < static_cast<int>(grid.size()) &&
                             x < static_cast<int>(grid[y].size()) && grid[y][x] == '#';
}

} // namespace

// Only these pairs have a direction; every other animation maps to itself.
Animation MirroredAnimation(Animation a) {
    switch (a) {
    case Animation::WalkerRight:
        return Animation::WalkerLeft;
    case Animation::WalkerLeft:
        return Animation::WalkerRight;
    case Animation::JumperRight:
        return Animation::JumperLeft;
    case Animation::JumperLeft:
        return Animation::JumperRight;
    case Animation::ClimberRight:
        return Animation::ClimberLeft;
    case Animation::ClimberLeft:
        return Animation::ClimberRight;
    case Animation::HoisterRight:
        return Animation::HoisterLeft;
    case Animation::HoisterLeft:
        return Animation::HoisterRight;
    case Animation::BuilderRight:
        return Animation::BuilderLeft;
    case Animation::BuilderLeft:
        return Animation::BuilderRight;
    case Animation::BasherRight:
        return Animation::BasherLeft;
    case Animation::BasherLeft:
        return Animation::BasherRight;
    case Animation::MinerRight:
        return Animation::MinerLeft;
    case Animation::MinerLeft:
        return Animation::MinerRight;
    case Animation::FallerRight:
        return Animation::FallerLeft;
    case Animation::FallerLeft:
        return Animation::FallerRight;
    case Animation::FloaterRight:
        return Animation::FloaterLeft;
    case Animation::FloaterLeft:
        return Animation::FloaterRight;
    case Animation::ShruggerRight:
        return Animation::ShruggerLeft;
    case Animation::ShruggerLeft:
        return Animation::ShruggerRight;
    default:
        return a;
    }
}

// An out-of-range frame is clamped to the first or last one. nullptr is returned while Frames[n]
// is not yet filled, for example before either loader has run.
const uint8_t *AnimationFrame(Animation a, int f) {
    const int n = static_cast<int>(a);
    const AnimationShape &s = AnimationShapes[n];
    f = std::clamp(f, 0, s.Frames - 1);
    const std::vector<uint8_t> &frames = LemmingArt.Frames[n];
    if (frames.size() < static_cast<size_t>(s.Frames) * FrameBytes(s)) return nullptr;
    return frames.data() + static_cast<size_t>(f) * FrameBytes(s);
}

void UseOwnLemmingArt() {
    for (int n = 0; n < AnimationCount; ++n) {
        const AnimationShape &s = AnimationShapes[n];
        std::vector<uint8_t> &out = LemmingArt.Frames[n];
        out.clear();
        for (const lemart::Pic &p : lemart::Frames(n, s.Frames, s.Width, s.Height))
            out.insert(out.end(), p.Px.begin(), p.Px.end());
    }
    // The right-facing masks at index 0 come from the built-in grids; the left-facing ones at
    // index 1 are their mirror images.
    for (int f = 0; f < BashMaskFrames; ++f) {
        GridToMask(lemart::BashMasks[f], &LemmingArt.BashMasks[0][f][0][0], BashMaskWidth,
                   BashMaskHeight);
        MirrorMask(&LemmingArt.BashMasks[0][f][0][0], &LemmingArt.BashMasks[1][f][0][0],
                   BashMaskWidth, BashMaskHeight);
    }
    for (int f = 0; f < MineMaskFrames; ++f) {
        GridToMask(lemart::MineMasks[f], &LemmingArt.MineMasks[0][f][0][0], MineMaskWidth,
                   MineMaskHeight);
        MirrorMask(&LemmingArt.MineMasks[0][f][0][0], &LemmingArt.MineMasks[1][f][0][0],
                   MineMaskWidth, MineMaskHeight);
    }
    // The explosion mask has a single copy and is not mirrored.
    GridToMask(lemart::ExplosionMask, &LemmingArt.ExplosionMask[0][0], ExplosionMaskWidth,
               ExplosionMaskHeight);
    LemmingArt.FromGame = false;
}

// Fails without touching LemmingArt if the data is null, either section is damaged or missing, or
// a section is too short. Once those checks pass, every read stays within the sizes already
// checked.
bool LoadLemmingArtBytes(const uint8_t *file, size_t size) {
    std::vector<std::vector<uint8_t>> sections;
    if (file == nullptr || !DecodeSections(file, size, 2, sections)) return false;
    const std::vector<uint8_t> &anims = sections[0], &masks = sections[1];
    if (anims.size() < AnimationSectionBytes || masks.size() < MaskSectionBytes) return false;
    for (int n = 0; n < AnimationCount; ++n) {
        const AnimationShape &s = AnimationShapes[n];
        // Bytes per frame in the file. For the first entry, 16/8 × 10 × 2 = 40, and its 8 frames
        // give 320 = 0x140, the offset of the next entry.
        const size_t planar = static_cast<size_t>(s.Width / 8) * s.Height * s.Planes;
        std::vector<uint8_t> &out = LemmingArt.Frames[n];
        // The buffer is zero-filled before decoding.
        out.assign(static_cast<size_t>(s.Frames) * FrameBytes(s), 0);
        for (int f = 0; f < s.Frames; ++f)
            DecodePlanar(anims.data() + s.Offset + f * planar, s.Width, s.Height, s.Planes,
                         out.data() + static_cast<size_t>(f) * FrameBytes(s));
    }
    const auto mask = [&](int offset, int w, int h, uint8_t *out) {
        DecodePlanar(masks.data() + offset, w, h, 1, out);
    };
    // Here both directions are read from the file, d = 0 first, and the d = 1 frames follow
    // straight after.
    for (int d = 0; d < 2; ++d) {
        for (int f = 0; f < BashMaskFrames; ++f)
            mask(BashMaskOffset + (d * BashMaskFrames + f) * BashMaskHeight * 2, BashMaskWidth,
                 BashMaskHeight, &LemmingArt.BashMasks[d][f][0][0]);
        for (int f = 0; f < MineMaskFrames; ++f)
            mask(MineMaskOffset + (d * MineMaskFrames + f) * MineMaskHeight * 2, MineMaskWidth,
                 MineMaskHeight, &LemmingArt.MineMasks[d][f][0][0]);
    }
    mask(ExplosionMaskOffset, ExplosionMaskWidth, ExplosionMaskHeight,
         &LemmingArt.ExplosionMask[0][0]);
    LemmingArt.FromGame = true;
    return true;
}

// Own means main.dat was not there; Damaged covers every other failure, including unreadable, too
// large and undecodable files. The built-in art is used in both cases.
LemmingArtSource LoadLemmingArt() {
    std::vector<uint8_t> bytes;
    const FileReadStatus status = ReadWholeFile("main.dat", MainDatMaxBytes, bytes);
    if (status == FileReadStatus::Done && LoadLemmingArtBytes(bytes.data(), bytes.size()))
        return LemmingArtSource::Game;
    UseOwnLemmingArt();
    return status == FileReadStatus::Missing ? LemmingArtSource::Own : LemmingArtSource::Damaged;
}
