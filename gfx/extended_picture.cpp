/*
 * Converts between an extended set's landscape picture and its decoded bytes, and keeps the
 * picture in use. LoadSpecialPicture reads vgaspec<n>.dat whole, DecodeSpecialPictureFile unpacks
 * its compressed section, DecodeSpecialPictureData reads the palette and the run-length chunks,
 * and ConvertChunk spreads each chunk's three bit planes into one byte per pixel through the
 * Spread table. EncodeSpecialPictureData takes the reverse path through EncodeChunk.
 * SpecialPictureState remembers the last byte 29 loaded, so SpecialPictureFor reloads only when
 * byte 29 changes.
 */
#include "gfx/extended_picture.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "codec/codec.h"
#include "platform/video.h"
#include "platform/whole_file.h"

SpecialPictureStateRecord SpecialPictureState{};

namespace {

// Plane byte -> its eight pixels' bits, one per byte, leftmost (bit 7) in
// the lowest byte.
struct PlaneSpread {
    // Example: b = 0x81 gives 0x0100000000000001, with the leftmost pixel in byte 0 and the
    // rightmost in byte 7.
    uint64_t Bits[256];
    PlaneSpread() {
        for (int b = 0; b < 256; ++b) {
            uint64_t v = 0;
            for (int m = 0; m < 8; ++m)
                if (b & (0x80 >> m)) v |= uint64_t{1} << (8 * m);
            Bits[b] = v;
        }
    }
};
const PlaneSpread Spread;

// The three planes of one chunk into its 40 rows of pixels.
void ConvertChunk(const uint8_t *chunk, uint8_t *pixels) {
    const uint8_t *p0 = chunk;
    const uint8_t *p1 = p0 + SpecialPlaneBytes;
    const uint8_t *p2 = p1 + SpecialPlaneBytes;
    for (int i = 0; i < SpecialPlaneBytes; ++i) {
        // Plane q is shifted by q, so each pixel byte becomes p0 + 2*p1 + 4*p2, from 0 to 7, and
        // the planes never carry into one another.
        const uint64_t v = Spread.Bits[p0[i]] | Spread.Bits[p1[i]] << 1 | Spread.Bits[p2[i]] << 2;
        // On little-endian machines the lowest byte of v is the leftmost pixel, so one copy writes
        // all eight in order.
        if constexpr (std::endian::native == std::endian::little)
            std::memcpy(pixels + 8 * i, &v, 8);
        else
            for (int m = 0; m < 8; ++m)
                pixels[8 * i + m] = static_cast<uint8_t>(v >> (8 * m));
    }
}

// The run-length code of one chunk, ended by SpecialChunkEnd.
void EncodeChunk(const uint8_t *chunk, std::vector<uint8_t> &out) {
    std::vector<uint8_t> literal;
    const auto flush = [&] {
        if (literal.empty()) return;
        // A literal header holds length - 1, so 1 to 128 bytes give 0..127, which stays below the
        // end marker.
        out.push_back(static_cast<uint8_t>(literal.size() - 1));
        out.insert(out.end(), literal.begin(), literal.end());
        literal.clear();
    };
    for (int i = 0; i < SpecialChunkBytes;) {
        int run = 1;
        // Capping runs at 128 keeps 257 - run between 129 and 254, clear of the end marker 0x80.
        while (i + run < SpecialChunkBytes && run < 128 && chunk[i + run] == chunk[i])
            ++run;
        // Two equal bytes cost two bytes either way; a repeat would also end a literal.
        if (run >= 3) {
            flush();
            // Example: a run of 5 gives 252, and the decoder repeats 257 - 252 = 5 times.
            out.push_back(static_cast<uint8_t>(257 - run));
            out.push_back(chunk[i]);
            i += run;
        } else {
            literal.push_back(chunk[i++]);
            if (literal.size() == 128) flush();
        }
    }
    flush();
    // The marker is written even after a full chunk; the decoder stops at it.
    out.push_back(SpecialChunkEnd);
}

void IgnoreFailure() {} // the caller looks at the result

} // namespace

bool DecodeSpecialPictureData(const uint8_t *data, size_t size, SpecialPictureRecord &picture) {
    std::memset(&picture, 0, sizeof picture);
    // The 16 EGA bytes after the 24 palette bytes are skipped, and the stream starts at byte 40.
    if (data == nullptr || size < SpecialHeadBytes) return false;
    for (int i = 0; i < SpecialPaletteBytes; ++i)
        picture.Palette[i] = data[i] & 63;
    uint8_t chunk[SpecialChunkBytes];
    size_t at = SpecialHeadBytes;
    // If the stream ends before four chunks, the remaining rows stay zero from the clear above.
    for (int k = 0; k < SpecialChunkCount && at < size; ++k) {
        std::memset(chunk, 0, sizeof chunk);
        size_t filled = 0;
        while (at < size) {
            const uint8_t c = data[at++];
            if (c == SpecialChunkEnd) break;
            const size_t room = SpecialChunkBytes - filled;
            if (c < 0x80) {
                // A literal is clamped to the bytes that exist, and its surplus over the chunk's
                // room is still consumed. Example: room 2 and header 9 keep 2 bytes but skip 10.
                const size_t count = std::min<size_t>(c + 1u, size - at);
                const size_t kept = std::min(count, room);
                std::memcpy(chunk + filled, data + at, kept);
                filled += kept;
                at += count;
            } else {
                // A repeat header that is the last byte has no value byte to repeat.
                if (at == size) break;
                const size_t kept = std::min<size_t>(257u - c, room);
                std::memset(chunk + filled, data[at++], kept);
                filled += kept;
            }
        }
        ConvertChunk(chunk, picture.Pixels + k * SpecialChunkRows * SpecialPictureWidth);
    }
    return true;
}

bool DecodeSpecialPictureFile(const uint8_t *file, size_t size, SpecialPictureRecord &picture) {
    // The hook and the error are swapped out and restored so that a bad section reports nothing.
    const CodecHook hook = FailureHook;
    const uint8_t error = CodecState.CodecError;
    FailureHook = IgnoreFailure;
    std::vector<uint8_t> data;
    const bool decoded = file != nullptr && DecodeSectionBytes(file, size, data);
    FailureHook = hook;
    CodecState.CodecError = error;
    if (!decoded) {
        std::memset(&picture, 0, sizeof picture);
        return false;
    }
    return DecodeSpecialPictureData(data.data(), data.size(), picture);
}

std::vector<uint8_t> EncodeSpecialPictureData(const SpecialPictureRecord &picture) {
    std::vector<uint8_t> out(picture.Palette, picture.Palette + SpecialPaletteBytes);
    // The EGA bytes are padded with zeros up to the stream's start.
    out.resize(SpecialHeadBytes, 0);
    std::vector<uint8_t> chunk(SpecialChunkBytes);
    for (int k = 0; k < SpecialChunkCount; ++k) {
        std::fill(chunk.begin(), chunk.end(), 0);
        const uint8_t *pixels = picture.Pixels + k * SpecialChunkRows * SpecialPictureWidth;
        for (int i = 0; i < SpecialChunkRows * SpecialPictureWidth; ++i) {
            const int v = pixels[i] & 7;
            // Pixel i % 8 == 0 takes bit 7, matching the decoder's Spread table.
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (i % 8));
            for (int q = 0; q < 3; ++q)
                if (v & (1 << q)) chunk[q * SpecialPlaneBytes + i / 8] |= bit;
        }
        EncodeChunk(chunk.data(), out);
    }
    return out;
}

std::string SpecialPictureFileName(int set) {
    // LoadSpecialPicture passes byte 29 - 1, so byte 29 of 4 reads vgaspec3.dat.
    return "vgaspec" + std::to_string(set) + ".dat";
}

SpecialPictureStatus LoadSpecialPicture(uint8_t extendedSetNumber) {
    SpecialPictureStateRecord &s = SpecialPictureState;
    // The number is recorded before reading, so a failed load is remembered too, and
    // SpecialPictureFor does not retry until byte 29 changes.
    s.ExtendedSetNumber = extendedSetNumber;
    s.Status = SpecialPictureStatus::None;
    if (extendedSetNumber == 0) return s.Status;
    std::vector<uint8_t> bytes;
    const FileReadStatus read =
        ReadWholeFile(SpecialPictureFileName(extendedSetNumber - 1), GraphicFileMaxBytes, bytes);
    if (read == FileReadStatus::Missing)
        s.Status = SpecialPictureStatus::Missing;
    else if (read != FileReadStatus::Done)
        s.Status = SpecialPictureStatus::Unreadable;
    else if (!DecodeSpecialPictureFile(bytes.data(), bytes.size(), s.Picture))
        s.Status = SpecialPictureStatus::Corrupt;
    else
        s.Status = SpecialPictureStatus::Loaded;
    // The palette changes only on success; on failure the entries keep their old colours.
    if (s.Status == SpecialPictureStatus::Loaded) ApplySpecialPalette();
    return s.Status;
}

const uint8_t *SpecialPictureFor(uint8_t extendedSetNumber) {
    if (extendedSetNumber != SpecialPictureState.ExtendedSetNumber)
        LoadSpecialPicture(extendedSetNumber);
    return SpecialPictureState.Status == SpecialPictureStatus::Loaded
               ? SpecialPictureState.Picture.Pixels
               : nullptr;
}

void ApplySpecialPalette() {
    const uint8_t *c = SpecialPictureState.Picture.Palette;
    for (int v = 0; v < 8; ++v)
        SetPaletteEntry(static_cast<uint8_t>(SpecialColourBase + v), c[3 * v], c[3 * v + 1],
                        c[3 * v + 2]);
}
