/*
 * Checks RenderLevel against worked cases and against ReferenceRender, a pixel-by-pixel statement
 * of the drawing rules. Terrain entries are drawn in list order, then used object slots, then a
 * checker over steel areas, all clipped to the view. Display flags choose the layers and whether
 * no-overwrite, black-area and ground-only entries keep their rules. The random tests run every
 * RenderPath by setting RenderPathLimit before each Render and putting it back to Best straight
 * after, so later tests use the best path.
 */
#include <cmath>

#include "gfx_fixture.h"

namespace {

constexpr uint8_t TerrainShown = ShowTerrain;
// Every display bit except the two that force overdrawing.
constexpr uint8_t All = ShowObjects | ShowTerrain | ShowSteel | HonourGroundFlag | EraseWithBlack;

TEST_F(RenderTest, AllDisplayBitsClearGiveAnEmptyPicture) {
    Place(Piece(0, 16, 8, Solid(9)), 10, 10);
    PlaceObject(0, Object(0, 8, 8, Solid(3)), 40, 10);
    WriteSteelEntry(LevelImage, 0, {0, 0, 64, 64});
    Render(0);
    // All zeros even though Out started as 0xAA.
    EXPECT_EQ(std::vector<uint8_t>(RenderBytes, 0), Out);
    Render(All);
    EXPECT_NE(0, CountNonZero());
}

TEST_F(RenderTest, EndMarkFirstDrawsNoTerrain) {
    Piece(0, 16, 8, Solid(9));
    Place(0, 10, 10);
    Place(0, 30, 10);
    // Two 0xFF bytes in the first slot end the list before either placed piece.
    LevelImage.Bytes[OffsetTerrainPieces] = 0xFF;
    LevelImage.Bytes[OffsetTerrainPieces + 1] = 0xFF;
    Render(All);
    EXPECT_EQ(0, CountNonZero());
}

TEST_F(RenderTest, NoOverwritePieceFillsOnlyGapsUnlessForced) {
    // Piece 0 has a hole in columns 4..7; piece 1 is solid and lies behind.
    Piece(0, 16, 4, [](int x, int) { return (x >= 4 && x < 8) ? 0 : 9; });
    Piece(1, 16, 4, Solid(12));
    Place(0, 0, 0);
    // Drawn after piece 0, the no-overwrite piece fills only the hole columns 4 to 7, unless
    // ForceOverdrawing lets it cover every column.
    Place(1, 0, 0, NoOverwrite);
    Render(TerrainShown);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ((c >= 4 && c < 8) ? 12 : 9, At(2, c)) << c;
    Render(TerrainShown | ForceOverdrawing);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(12, At(2, c)) << c;
}

TEST_F(RenderTest, BlackAreaErasesOnlyWhenItMayOverwriteAndErasingIsOn) {
    Piece(0, 16, 8, Solid(9));
    Piece(1, 8, 4, [](int x, int) { return x < 6 ? 13 : 0; }); // transparent right edge
    Place(0, 0, 0);
    // Piece 1's columns 6 and 7 are transparent, so at x 8 column 15 lies under them and keeps
    // piece 0's 9.
    Place(1, 8, 2, BlackArea);
    struct Case {
        uint8_t EntryFlags;
        uint8_t Display;
        int Inside;  // pixel under the eraser's picture
        int Outside; // pixel under its transparent part
    } cases[] = {
        {BlackArea, TerrainShown | EraseWithBlack, 0, 9},
        {BlackArea, TerrainShown, 13, 9},
        {BlackArea | NoOverwrite, TerrainShown | EraseWithBlack, 9, 9},
        {BlackArea | NoOverwrite, TerrainShown | EraseWithBlack | ForceOverdrawing, 0, 9},
    };
    for (const Case &k : cases) {
        // Rewrites slot 1 in place and leaves the rest of the list as it is.
        WriteTerrainEntry(LevelImage, 1, {8, 2, 1, k.EntryFlags});
        Render(k.Display);
        EXPECT_EQ(k.Inside, At(3, 9)) << int(k.EntryFlags) << " " << int(k.Display);
        EXPECT_EQ(k.Outside, At(3, 15)) << int(k.EntryFlags) << " " << int(k.Display);
        EXPECT_EQ(9, At(0, 9)); // rows above the eraser untouched
    }
    // A no-overwrite black piece over empty pixels shows its own colours.
    WriteTerrainEntry(LevelImage, 1, {40, 2, 1, static_cast<uint8_t>(BlackArea | NoOverwrite)});
    Render(TerrainShown | EraseWithBlack);
    // Nothing lies under x 40, so the black piece writes 13 there even with erasing on.
    EXPECT_EQ(13, At(3, 40));
}

// The stored word minus 16, rounded down to a multiple of 8: x -13 is stored as 3 and drawn at
// -16, and x 23 is drawn at 16.
TEST_F(RenderTest, ObjectsAreDrawnAtXRoundedDownToEight) {
    Object(0, 32, 2, [](int x, int) { return x % 15 + 1; });
    struct Case {
        int X, ColumnOfPixel0;
    } cases[] = {{-13, -16}, {5, 0}, {8, 8}, {-16, -16}, {23, 16}};
    for (const Case &k : cases) {
        // Clears the object slots left by the previous case.
        std::memset(LevelImage.Bytes + OffsetObjects, 0, 256);
        // Store x + 16 unrounded, as the game's files may.
        SetLevelWord(LevelImage, OffsetObjects,
                     static_cast<uint16_t>(k.X + 16 == 0 ? 1 : k.X + 16));
        LevelImage.Bytes[OffsetObjects + 7] = 0x0F;
        Render(ShowObjects);
        // An x of -16 is stored as 1, and (1 - 16) / 8 still rounds down to -16.
        const int expectedX = k.X + 16 == 0 ? -16 : k.ColumnOfPixel0;
        for (int c = 0; c < 24; ++c) {
            const int picX = c - expectedX;
            const int want = (picX >= 0 && picX < 32) ? picX % 15 + 1 : 0;
            ASSERT_EQ(want, At(0, c)) << "x " << k.X << " column " << c;
        }
    }
}

TEST_F(RenderTest, OnTerrainOnlyObjectsShowOverSetColoursInFourAndFive) {
    Piece(0, 16, 4, Solid(9));
    Place(0, 0, 0);
    Object(0, 32, 4, [](int x, int) { return x % 2 ? 7 : 2; }); // odd values 7, even 2
    PlaceObject(0, 0, 0, 0, OnTerrainOnly);
    Render(ShowTerrain | ShowObjects | HonourGroundFlag);
    // Over piece colour 9 each pixel becomes 4 + v % 2: 7 gives 5 and 2 gives 4, while past the
    // piece's 16 columns nothing is written.
    for (int c = 0; c < 32; ++c)
        EXPECT_EQ(c < 16 ? (c % 2 ? 5 : 4) : 0, At(1, c)) << c;

    // Over colours 1..7 (bit 3 clear) nothing is written either.
    Piece(0, 16, 4, Solid(7));
    Render(ShowTerrain | ShowObjects | HonourGroundFlag);
    EXPECT_EQ(7, At(1, 1));

    // With the ground flag ignored it is an ordinary object.
    Render(ShowTerrain | ShowObjects);
    for (int c = 0; c < 32; ++c)
        EXPECT_EQ(c % 2 ? 7 : 2, At(1, c)) << c;
}

// The object is drawn after the terrain, yet NoOverwrite keeps the 9 at column 0; column 8 lies
// past the 8-wide piece and gets 3.
TEST_F(RenderTest, NoOverwriteObjectStaysBehindTerrainUnlessForced) {
    Piece(0, 8, 4, Solid(9));
    Place(0, 0, 0);
    Object(0, 16, 4, Solid(3));
    PlaceObject(0, 0, 0, 0, NoOverwrite);
    Render(ShowTerrain | ShowObjects);
    EXPECT_EQ(9, At(0, 0));
    EXPECT_EQ(3, At(0, 8));
    Render(ShowTerrain | ShowObjects | ForceObjectOverdrawing);
    EXPECT_EQ(3, At(0, 0));
}

// Row y has colour y + 1, so flipped row r shows 10 - r.
TEST_F(RenderTest, UpsideDownPutsTheLastRowOnTop) {
    const PixelFunction rows = [](int, int y) { return y + 1; };
    Piece(0, 8, 10, rows);
    Place(0, 0, 0, UpsideDown);
    Object(0, 8, 10, rows);
    PlaceObject(0, 0, 40, 0, UpsideDown);
    Render(ShowTerrain | ShowObjects);
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(10 - r, At(r, 0)) << r;
        EXPECT_EQ(10 - r, At(r, 40)) << r;
    }
    EXPECT_EQ(0, At(10, 0));
}

TEST_F(RenderTest, SteelCheckerFollowsDestinationColumns) {
    WriteSteelEntry(LevelImage, 0, {0, 0, 8, 4});
    Render(ShowSteel);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 10; ++c) {
            const bool on = r < 4 && c < 8 && (r + c) % 2 == 0;
            EXPECT_EQ(on ? SteelPatternColour : 0, At(r, c)) << r << "," << c;
        }
    // Seen from an odd view edge the phase still follows the picture.
    Render(ShowSteel, -1);
    // Parity comes from the screen column: at view -1, level x 0 is column 1, which is off in row
    // 0.
    EXPECT_EQ(SteelPatternColour, At(0, 2));
    EXPECT_EQ(0, At(0, 1));
    EXPECT_EQ(SteelPatternColour, At(1, 1));
}

TEST_F(RenderTest, SteelReachingIntoTheViewIsDrawnThere) {
    WriteSteelEntry(LevelImage, 0, {36, 8, 64, 4}); // columns 36..99
    WriteSteelEntry(LevelImage, 1, {420, 8, 4, 4}); // columns 420..423
    Render(ShowSteel, 97);                          // view 97..416: 3 columns of area 0
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(c % 2 == 0 ? SteelPatternColour : 0, At(8, c)) << c;
    EXPECT_EQ(SteelPatternColour, At(9, 1));
    EXPECT_EQ(0, At(8, 3));
    EXPECT_EQ(0, At(8, 319));
    Render(ShowSteel, 100); // area 0 wholly left of the view
    EXPECT_EQ(0, CountNonZero());
}

TEST_F(RenderTest, PictureEndingAtTheStoreEndIsDrawnWhole) {
    // The last bytes of the store: nothing past them may be read, by any
    // path, whatever the width (rows of whole and partial vector blocks).
    for (const int w : {24, 48, 72}) {
        // The picture's last byte is the store's last byte.
        const int h = 3, offset = ImageStoreBytes - w * h / 2;
        SetTerrainDescriptor(0, w, h, offset);
        PackInto(Terrain.data(), offset, w, h, [](int x, int) { return x % 15 + 1; });
        for (const RenderPath path : {RenderPath::Best, RenderPath::Sse2, RenderPath::Plain}) {
            RenderPathLimit = path;
            NextTerrainSlot = 0;
            // Only columns 310 to 319 and rows 157 to 159 are in view.
            Place(0, 310, 157); // and its last row on the picture's last bytes
            Render(TerrainShown, 0);
            for (int c = 310; c < 320; ++c)
                EXPECT_EQ((c - 310) % 15 + 1, At(159, c)) << c << " w " << w;
            NextTerrainSlot = 0;
            Place(0, 320 - w, 160 - h); // wholly in view, ending on the last byte
            Render(TerrainShown, 0);
            for (int c = 320 - w; c < 320; ++c)
                EXPECT_EQ((c - 320 + w) % 15 + 1, At(159, c)) << c << " w " << w;
            NextTerrainSlot = 0;
            Place(0, 100, 20);
            Render(TerrainShown, 0);
            for (int c = 100; c < 100 + w; ++c)
                EXPECT_EQ((c - 100) % 15 + 1, At(22, c)) << c << " w " << w;
            // The column past the piece stays empty.
            EXPECT_EQ(0, At(22, 100 + w));
            // Reset inside the loop, so no later case or test keeps a lower path.
            RenderPathLimit = RenderPath::Best;
        }
    }
}

TEST_F(RenderTest, ClipsAtEveryEdge) {
    const PixelFunction numbered = [](int x, int y) { return (x + y) % 15 + 1; };
    Piece(0, 16, 16, numbered);
    struct Case {
        int ViewX, X, Y;
    } cases[] = {
        {0, 4, -5},     {0, 4, 150},   {100, 93, 20}, {100, 97, 20}, {100, 410, 20},
        {100, 413, 20}, {0, -15, -15}, {0, 319, 159}, {0, -16, 20},  {0, 320, 20},
    };
    // Cases cross the top, bottom, left and right edges and two corners; x -16 and 320 lie wholly
    // outside the view.
    for (const Case &k : cases) {
        WriteTerrainEntry(LevelImage, 0,
                          {static_cast<int16_t>(k.X), static_cast<int16_t>(k.Y), 0, 0});
        Render(TerrainShown, k.ViewX);
        for (int r = 0; r < RenderHeight; ++r)
            for (int c = 0; c < RenderWidth; ++c) {
                const int px = k.ViewX + c - k.X, py = r - k.Y;
                const int want = (px >= 0 && px < 16 && py >= 0 && py < 16) ? numbered(px, py) : 0;
                ASSERT_EQ(want, At(r, c))
                    << "case x " << k.X << " y " << k.Y << " at " << r << "," << c;
            }
    }
}

TEST_F(RenderTest, PartsWithoutAPictureDrawNothing) {
    Piece(0, 4, 8, Solid(9));               // too narrow: invalid
    SetTerrainDescriptor(1, 16, 16, 65520); // runs past the store
    Object(0, 16, 4, Solid(3));
    SetObjectDescriptor(1, 16, 16, 65530, 1); // runs past the store
    Place(0, 0, 0);
    Place(1, 20, 0);
    Place(63, 40, 0);
    // Number 80 is 16 again after the % 64 in ReferenceRender, and object 1 runs past the store.
    PlaceObject(0, 16, 60, 0); // object numbers past the table
    PlaceObject(1, 80, 80, 0);
    PlaceObject(2, 1, 100, 0);
    PlaceObject(3, 0, 120, 0); // the only drawable part
    Render(All);
    // Only slot 3's 16 x 4 object is drawn.
    EXPECT_EQ(16 * 4, CountNonZero());
    EXPECT_EQ(3, At(0, 120));
}

} // namespace

namespace {

// The drawing rules pixel by pixel, for comparing the renderer against.
void ReferenceRender(int viewX, const uint8_t *terrain, const uint8_t *objects, uint8_t *out,
                     uint8_t flags) {
    std::memset(out, 0, RenderBytes);
    auto draw = [&](const uint8_t *store, int x, int y, int w, int h, int offset, bool flip,
                    const std::function<void(uint8_t &, int)> &rule) {
        // Odd widths drop their last pixel (w / 2 * 2), colour 0 is never drawn, and flip maps
        // picture row i to y + h - 1 - i.
        for (int i = 0; i < h; ++i)
            for (int c = 0; c < w / 2 * 2; ++c) {
                const uint8_t s = store[offset + i * (w / 2) + c / 2];
                const int v = c % 2 ? s & 15 : s >> 4;
                const int r = flip ? y + h - 1 - i : y + i;
                const int col = x + c - viewX;
                if (v && r >= 0 && r < RenderHeight && col >= 0 && col < RenderWidth)
                    rule(out[r * RenderWidth + col], v);
            }
    };
    if (flags & ShowTerrain)
        for (int i = 0; i < TerrainCount(LevelImage); ++i) {
            const TerrainEntry e = ReadTerrainEntry(LevelImage, i);
            if (!TerrainDescriptorValid(e.PieceNumber)) continue;
            // A no-overwrite entry may cover pixels only when the display forces it, and a black
            // area erases only when it may cover and erasing is on.
            const bool over = !(e.Flags & NoOverwrite) || (flags & ForceOverdrawing);
            const bool erase = (e.Flags & BlackArea) && over && (flags & EraseWithBlack);
            draw(terrain, e.X, e.Y, TerrainWidth(e.PieceNumber), TerrainHeight(e.PieceNumber),
                 TerrainImageOffset(e.PieceNumber), e.Flags & UpsideDown, [&](uint8_t &d, int v) {
                     // Empty destination pixels are always written; an erasing entry writes 0
                     // instead of its colour.
                     if (d == 0 || over) d = static_cast<uint8_t>(erase ? 0 : v);
                 });
        }
    if (flags & ShowObjects)
        for (int i = 0; i < ObjectSlots; ++i) {
            if (!ObjectSlotUsed(LevelImage, i)) continue;
            const ObjectEntry e = ReadObjectEntry(LevelImage, i);
            // The object number is taken mod 64.
            const int n = e.ObjectNumber % 64;
            if (!ObjectDescriptorValid(n)) continue;
            // std::floor rounds negative x down: a word of 3 gives -13 and then -16.
            const int x =
                static_cast<int>(std::floor((GetLevelWord(LevelImage, 32 + 8 * i) - 16) / 8.0)) * 8;
            const bool over = !(e.Flags & NoOverwrite) || (flags & ForceObjectOverdrawing);
            const bool ground = (e.Flags & OnTerrainOnly) && (flags & HonourGroundFlag);
            draw(objects, x, e.Y, ObjectWidth(n), ObjectHeight(n), ObjectFramesOffset(n),
                 e.Flags & UpsideDown, [&](uint8_t &d, int v) {
                     if (ground) {
                         // Writes only over colours 8 to 15 and only 4 or 5 by the low bit; the
                         // drawing order puts this after all terrain.
                         if (d >= 8 && d <= 15) d = static_cast<uint8_t>(4 + v % 2);
                     } else if (d == 0 || over) {
                         d = static_cast<uint8_t>(v);
                     }
                 });
        }
    if (flags & ShowSteel)
        for (int i = 0; i < SteelSlots; ++i) {
            if (!SteelSlotUsed(LevelImage, i)) continue;
            const SteelEntry s = ReadSteelEntry(LevelImage, i);
            // Lit where screen row plus screen column is even, not level x.
            for (int r = s.Y; r < s.Y + s.Height; ++r)
                for (int c = s.X - viewX; c < s.X - viewX + s.Width; ++c)
                    if (r >= 0 && r < RenderHeight && c >= 0 && c < RenderWidth && (r + c) % 2 == 0)
                        out[r * RenderWidth + c] = SteelPatternColour;
        }
}

TEST_F(RenderTest, RandomLevelsMatchThePixelByPixelRules) {
    // The multiplier and increment of a common linear congruential generator; next(range) drops
    // the low 8 bits before taking the remainder.
    uint32_t seed = 12345;
    auto next = [&](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    // Pieces of many widths with transparent holes; two invalid ones.
    for (int n = 0; n < 20; ++n) {
        // Piece 7 is 4 wider than a multiple of 8; piece 20 below is 4 wide and so invalid.
        const int w = 8 * (1 + next(12)) + (n == 7 ? 4 : 0), h = 1 + next(60);
        Piece(n, w, h, [&](int, int) { return next(4) ? next(16) : 0; });
    }
    // Place draws numbers 0 to 21, so invalid piece 20 and undefined piece 21 are placed too.
    SetTerrainDescriptor(20, 4, 10, 0);
    for (int n = 0; n < 10; ++n)
        Object(n, 8 * (1 + next(6)), 1 + next(40), [&](int, int) { return next(16); });
    std::vector<uint8_t> want(RenderBytes);
    int drawn = 0;
    for (int round = 0; round < 40; ++round) {
        std::memset(LevelImage.Bytes, 0, LevelImageBytes);
        std::memset(LevelImage.Bytes + OffsetTerrainPieces, 0xFF, TerrainSlots * 4);
        NextTerrainSlot = 0;
        const int pieces = next(120);
        for (int i = 0; i < pieces; ++i)
            Place(next(22), next(1700) - 60, next(220) - 40, static_cast<uint8_t>(next(8)));
        for (int i = 0; i < ObjectSlots; ++i)
            if (next(3))
                PlaceObject(i, next(12), next(1700) - 60, next(220) - 40,
                            static_cast<uint8_t>(next(8)));
        for (int i = 0; i < SteelSlots; ++i)
            if (next(4) == 0)
                WriteSteelEntry(LevelImage, i,
                                {static_cast<int16_t>(next(420) * 4 - 40),
                                 static_cast<int16_t>(next(40) * 4),
                                 static_cast<uint8_t>(4 + 4 * next(16)),
                                 static_cast<uint8_t>(4 + 4 * next(16))});
        const int view = next(1400) - 50;
        // Any mix of the seven low display bits.
        const uint8_t flags = static_cast<uint8_t>(next(128));
        ReferenceRender(view, Terrain.data(), Objects.data(), want.data(), flags);
        // Every vector path this processor has, and none.
        for (const RenderPath path : {RenderPath::Best, RenderPath::Sse2, RenderPath::Plain}) {
            RenderPathLimit = path;
            Render(flags, view);
            // Set back before ASSERT_EQ, which returns from the test on failure.
            RenderPathLimit = RenderPath::Best;
            ASSERT_EQ(want, Out) << "round " << round << " view " << view << " flags " << int(flags)
                                 << " path " << int(path);
        }
        drawn += CountNonZero();
    }
    // On average at least one pixel in twenty is set, so matching is not just matching empty
    // pictures.
    EXPECT_GT(drawn, 40 * RenderBytes / 20); // the comparison saw real pictures
}

TEST_F(RenderTest, PiecesAcrossTheViewsEdgesMatchThePixelByPixelRules) {
    uint32_t seed = 777;
    auto next = [&](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    // Rows of one to eight 32-pixel blocks, whole or with a tail of either
    // parity, a piece as wide as a descriptor allows, and tall ones.
    const int widths[] = {8, 30, 32, 34, 62, 64, 66, 96, 100, 126, 158, 192, 222, 254, 255, 38};
    int n = 0;
    for (const int w : widths) {
        // Every fourth piece is 160 rows, as tall as the view.
        const int h = n % 4 == 0 ? 160 : 1 + next(50);
        Piece(n++, w, h, [&](int, int) { return next(3) ? 1 + next(15) : 0; });
    }
    std::vector<uint8_t> want(RenderBytes);
    for (int round = 0; round < 60; ++round) {
        std::memset(LevelImage.Bytes + OffsetTerrainPieces, 0xFF, TerrainSlots * 4);
        NextTerrainSlot = 0;
        const int view = next(2) ? 0 : next(1300) - 40;
        // Across the left and right edges (on odd and even columns) and
        // the top and bottom ones, or anywhere.
        for (int i = 0; i < 40; ++i) {
            const int piece = next(n), w = TerrainWidth(piece), h = TerrainHeight(piece);
            // Across the left edge, across the right edge, or anywhere in view, by 1 in 3, then 1
            // in 2 of the rest.
            const int x = next(3) == 0 ? view - next(w)
                          : next(2)    ? view + RenderWidth - w + next(w)
                                       : view + next(RenderWidth);
            const int y = next(3) == 0 ? -next(h)
                          : next(2)    ? RenderHeight - h + next(h)
                                       : next(160);
            Place(piece, x, y, static_cast<uint8_t>(next(8)));
        }
        // Terrain only, with random forcing and erasing.
        const uint8_t flags = static_cast<uint8_t>(ShowTerrain | (next(2) ? ForceOverdrawing : 0) |
                                                   (next(2) ? EraseWithBlack : 0));
        ReferenceRender(view, Terrain.data(), Objects.data(), want.data(), flags);
        for (const RenderPath path : {RenderPath::Best, RenderPath::Sse2, RenderPath::Plain}) {
            RenderPathLimit = path;
            Render(flags, view);
            RenderPathLimit = RenderPath::Best;
            ASSERT_EQ(want, Out) << "round " << round << " view " << view << " flags " << int(flags)
                                 << " path " << int(path);
        }
    }
}

} // namespace
