// The extended set's picture in the renderer: its place, the terrain flag,
// and the pieces and objects drawn over it by their usual rules.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/extended_picture.h"
#include "gfx_fixture.h"

namespace {

class SpecialRenderTest : public RenderTest {
  protected:
    std::vector<uint8_t> Picture = std::vector<uint8_t>(SpecialPictureBytes, 0);

    void Fill(const PixelFunction &pixel) {
        for (int y = 0; y < SpecialPictureHeight; ++y)
            for (int x = 0; x < SpecialPictureWidth; ++x)
                Picture[y * SpecialPictureWidth + x] = static_cast<uint8_t>(pixel(x, y));
    }
    void RenderWithPicture(uint8_t flags, int viewX = 0) {
        RenderLevel(static_cast<int16_t>(viewX), Terrain.data(), Objects.data(), Out.data(), flags,
                    Picture.data());
    }
    // What the picture puts at level point (x, y): 0 outside it and in its holes.
    uint8_t Drawn(int x, int y) const {
        if (x < SpecialPictureLeft || x >= SpecialPictureLeft + SpecialPictureWidth) return 0;
        const uint8_t v = Picture[y * SpecialPictureWidth + x - SpecialPictureLeft];
        return v ? static_cast<uint8_t>(SpecialColourBase + v) : 0;
    }
};

TEST_F(SpecialRenderTest, PictureLiesAtLevelX304To1263InItsOwnColours) {
    Fill([](int x, int y) { return (x * 3 + y) % 8; });
    for (int view : {0, 100, 304, 1000, 1264}) {
        RenderWithPicture(ShowTerrain | ShowObjects, view);
        int wrong = 0;
        for (int r = 0; r < RenderHeight; ++r)
            for (int c = 0; c < RenderWidth; ++c)
                wrong += At(r, c) != Drawn(view + c, r);
        EXPECT_EQ(wrong, 0) << "view " << view;
    }
    RenderWithPicture(ShowTerrain, 1264);
    EXPECT_EQ(CountNonZero(), 0); // the picture ends at 1263
    RenderWithPicture(ShowTerrain, 0);
    EXPECT_EQ(At(0, 303), 0);
    EXPECT_EQ(At(0, 304), 0); // value 0: see-through
    EXPECT_EQ(At(1, 304), SpecialColourBase + 1);
}

TEST_F(SpecialRenderTest, PictureFollowsTheTerrainFlag) {
    Fill([](int, int) { return 6; });
    const int object = Object(0, 16, 8, Solid(2));
    PlaceObject(0, object, 400, 10);
    RenderWithPicture(ShowObjects, 304);
    EXPECT_EQ(At(5, 0), 0);
    EXPECT_EQ(At(12, 100), 2);
    EXPECT_EQ(CountNonZero(), 16 * 8); // the object alone
    RenderWithPicture(ShowTerrain | ShowObjects, 304);
    EXPECT_EQ(At(5, 0), SpecialColourBase + 6);
    EXPECT_EQ(At(12, 100), 2);
}

// The left half of the picture is solid, the right half empty; each part
// straddles the edge at level x 784.
TEST_F(SpecialRenderTest, PartsGoOverThePictureByTheirRules) {
    Fill([](int x, int) { return x < 480 ? 3 : 0; });
    const int edge = SpecialPictureLeft + 480;
    const uint8_t rock = SpecialColourBase + 3;
    const int piece = Piece(0, 16, 4, Solid(9));
    const int object = Object(0, 16, 4, Solid(3));
    const struct {
        const char *Name;
        bool IsPiece;
        uint8_t Flags, Display;
        uint8_t OverRock, OverNothing; // left and right of the edge
    } cases[] = {
        {"piece", true, 0, 0x2B, 9, 9},
        {"piece, no overwrite", true, NoOverwrite, 0x2B, rock, 9},
        {"piece, black", true, BlackArea, 0x2B, 0, 0},
        {"piece, black shown in colour", true, BlackArea, 0x0B, 9, 9},
        {"object", false, 0, 0x2B, 3, 3},
        {"object, no overwrite", false, NoOverwrite, 0x2B, rock, 3},
        {"object, forced over", false, NoOverwrite, 0x3B, 3, 3},
        {"object, on terrain only", false, OnTerrainOnly, 0x2B, 5, 0},
        {"object, ground flag ignored", false, OnTerrainOnly, 0x23, 3, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        NextTerrainSlot = 0;
        if (c.IsPiece) {
            SetTerrainDescriptor(0, 16, 4, 0);
            Place(piece, edge - 8, 20, c.Flags);
        } else {
            SetObjectDescriptor(0, 16, 4, 0, 1);
            PlaceObject(0, object, edge - 8, 20, c.Flags);
        }
        RenderWithPicture(c.Display, 640);
        const int col = edge - 640;
        for (int r = 20; r < 24; ++r) {
            EXPECT_EQ(At(r, col - 8), c.OverRock) << r;
            EXPECT_EQ(At(r, col - 1), c.OverRock) << r;
            EXPECT_EQ(At(r, col), c.OverNothing) << r;
            EXPECT_EQ(At(r, col + 7), c.OverNothing) << r;
        }
        EXPECT_EQ(At(19, col - 8), rock); // the picture around the part is untouched
        EXPECT_EQ(At(24, col), 0);
    }
}

} // namespace
