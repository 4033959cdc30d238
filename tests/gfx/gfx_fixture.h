/*
 * Builds graphic sets in memory for the renderer tests and gives a fixture that draws levels from
 * them. Descriptors use the same byte positions the loader reads, and pictures are packed two
 * pixels to a byte into the fixture's own terrain and object stores. RenderTest clears GroundData
 * and the level image before each test and marks every terrain slot as unused. Successive Piece
 * and Object calls take fresh store offsets, so their pictures never overlap. A test defines
 * parts, places them in the level image, calls Render, then reads Out through At or CountNonZero.
 */
#pragma once
// Hand-made graphic sets for the loader and renderer tests: descriptors are
// written straight into GroundData and pictures straight into the stores.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "app/startup_state.h"
#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "level/renderer.h"
#include "platform/poll.h"
#include "platform/video.h"
#include "ui/dialog_state.h"
#include "ui/pointer.h"

// A picture given by a function of (x, y) -> colour 0..15.
using PixelFunction = std::function<int(int x, int y)>;

// Writes the low byte first: 300 (0x12C) becomes 0x2C then 0x01.
inline void PutLittleWord(uint8_t *at, int value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

// Packs a picture into store at offset: rows of w / 2 bytes, left pixel high.
inline void PackInto(uint8_t *store, int offset, int w, int h, const PixelFunction &pixel) {
    // Each byte holds x in its high nibble and x + 1 in its low one, so pixels of colour 3 then 10
    // pack to 0x3A.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; x += 2)
            store[offset + y * (w / 2) + x / 2] =
                static_cast<uint8_t>(pixel(x, y) << 4 | pixel(x + 1, y));
}

// Byte layout of a piece's descriptor: width, height, then the picture's store offset as a
// little-endian word in bytes 2 and 3.
inline void SetTerrainDescriptor(int n, int w, int h, int offset) {
    uint8_t *d = GroundData + TerrainDescriptorOffset(n);
    d[0] = static_cast<uint8_t>(w);
    d[1] = static_cast<uint8_t>(h);
    PutLittleWord(d + 2, offset);
}

// Byte layout of an object's descriptor: frame count in byte 3, width and height in bytes 4 and 5,
// and the frames' offset as a little-endian word in bytes 21 and 22.
inline void SetObjectDescriptor(int n, int w, int h, int offset, int frames) {
    uint8_t *d = GroundData + ObjectDescriptorOffset(n);
    d[3] = static_cast<uint8_t>(frames);
    d[4] = static_cast<uint8_t>(w);
    d[5] = static_cast<uint8_t>(h);
    PutLittleWord(d + 21, offset);
}

inline PixelFunction Solid(int colour) {
    return [colour](int, int) { return colour; };
}

class RenderTest : public ::testing::Test {
  protected:
    std::vector<uint8_t> Terrain = std::vector<uint8_t>(ImageStoreBytes, 0);
    std::vector<uint8_t> Objects = std::vector<uint8_t>(ImageStoreBytes, 0);
    // Filled with 0xAA, not 0, so a test that expects zeros proves the renderer wrote them.
    std::vector<uint8_t> Out = std::vector<uint8_t>(RenderBytes, 0xAA);
    int NextTerrainSlot = 0;
    int NextOffset = 0;       // in Terrain
    int NextObjectOffset = 0; // in Objects

    void SetUp() override {
        std::memset(GroundData, 0, GroundDataBytes);
        // 16 is the value the loader sets for a 1056-byte ground file, as the graphic set tests
        // check.
        GroundVariant = 16;
        std::memset(LevelImage.Bytes, 0, LevelImageBytes);
        // Four 0xFF bytes in every terrain slot, so the list ends at the first slot that Place has
        // not written.
        std::memset(LevelImage.Bytes + OffsetTerrainPieces, 0xFF, TerrainSlots * 4);
    }

    // Defines piece n with its picture; returns n.
    int Piece(int n, int w, int h, const PixelFunction &pixel) {
        SetTerrainDescriptor(n, w, h, NextOffset);
        PackInto(Terrain.data(), NextOffset, w, h, pixel);
        // Two pixels per byte: a 16 x 4 piece takes 32 bytes.
        NextOffset += w * h / 2;
        return n;
    }

    int Object(int n, int w, int h, const PixelFunction &pixel) {
        SetObjectDescriptor(n, w, h, NextObjectOffset, 1);
        PackInto(Objects.data(), NextObjectOffset, w, h, pixel);
        // Leaves room for five frame-sized blocks, although only frame 0 is packed and the
        // descriptor names one frame.
        NextObjectOffset += w * h / 2 * 5;
        return n;
    }

    // Uses slots in order, so tests set NextTerrainSlot back to 0 to rewrite the list from its
    // start.
    void Place(int piece, int x, int y, uint8_t flags = 0) {
        WriteTerrainEntry(
            LevelImage, NextTerrainSlot++,
            {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint8_t>(piece), flags});
    }

    void PlaceObject(int slot, int object, int x, int y, uint8_t flags = 0) {
        WriteObjectEntry(LevelImage, slot,
                         {static_cast<int16_t>(x), static_cast<int16_t>(y),
                          static_cast<uint8_t>(object), flags});
    }

    void Render(uint8_t flags, int viewX = 0) {
        RenderLevel(static_cast<int16_t>(viewX), Terrain.data(), Objects.data(), Out.data(), flags);
    }

    // r is the row and c the column of the rendered view.
    uint8_t At(int r, int c) const { return Out[r * RenderWidth + c]; }

    int CountNonZero() const {
        int n = 0;
        for (uint8_t v : Out)
            n += v != 0;
        return n;
    }
};
