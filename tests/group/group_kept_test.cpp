// What the group keeps between passes so that a drag of hundreds of parts
// stays quick: the frames drawn straight into the picture's rows, the
// bounds and the range of moves carried along with each move. Each must
// give exactly what the plain way gives.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/group_editing.h"
#include "level/edit_ops.h"
#include "level/group.h"
#include "level/part_rules.h"
#include "level/picking.h"
#include "level_ops/fixture.h"
#include "platform/video.h"
#include "ui/color_scheme.h"

namespace {

uint32_t Seed = 99;
int Next(int range) {
    Seed = Seed * 1103515245u + 12345u;
    return static_cast<int>((Seed >> 8) % static_cast<uint32_t>(range));
}

int Add(uint8_t type, uint8_t number, int x, int y) {
    uint8_t w = 0, h = 0;
    PartSize(type, number, w, h);
    SelectNew(type, number, static_cast<int16_t>(x), static_cast<int16_t>(y), w, h);
    AddPart();
    const int slot = EditorState.Selection.Index;
    ClearSelection();
    return slot;
}

// Every used part of every kind, as Ctrl+A takes them.
void TakeAll() {
    GroupClear();
    GroupAddAll();
}

// A level of many parts of each kind, some reaching past the view's edges.
void FillLevel(int viewX) {
    ResetEditor();
    EditorState.EditorSettings.DisplayFlags |= ShowSteel;
    const uint8_t pieces[] = {0, 1, 5};
    for (int i = 0; i < 120; ++i)
        Add(PartTerrain, pieces[Next(3)], viewX - 70 + Next(460), Next(200) - 30);
    for (int i = 0; i < 20; ++i)
        Add(PartObject, static_cast<uint8_t>(Next(2) ? 0 : 3), viewX - 40 + Next(400),
            Next(190) - 20);
    for (int i = 0; i < 12; ++i)
        Add(PartSteel, static_cast<uint8_t>(Next(256)), viewX - 40 + Next(400), Next(150));
    EditorState.ViewX = static_cast<int16_t>(viewX);
    TakeAll();
}

// The frames as DrawFrame draws them, clipped to the view's rows.
void ReferenceFrames(uint8_t *picture) {
    const DrawTarget target(picture, {0, ScreenWidth - 1, 0, ViewBottom});
    const int view = EditorState.ViewX;
    for (uint8_t type : {PartObject, PartTerrain, PartSteel})
        for (int slot = 0; slot < SlotCountOf(type); ++slot) {
            if (!GroupHas(type, slot)) continue;
            PartRect r{};
            ASSERT_TRUE(PartRectangle(type, slot, r));
            DrawFrame(I16(r.Left - view - 1), I16(r.Top - 1), I16(r.Left + r.Width - view),
                      I16(r.Top + r.Height), FrameColour);
        }
}

TEST(GroupKept, FramesAreWhatDrawFrameDrawsAtEveryEdgeOfTheView) {
    std::vector<uint8_t> want(ScreenBytes), got(ScreenBytes);
    for (const int viewX : {0, 3, 641, 1344}) {
        FillLevel(viewX);
        for (int i = 0; i < ScreenBytes; ++i)
            want[i] = got[i] = static_cast<uint8_t>(i * 7 % 61);
        ReferenceFrames(want.data());
        {
            const DrawTarget target(got.data());
            GroupDrawOverlay();
        }
        ASSERT_EQ(want, got) << "view " << viewX;
        EXPECT_GT(Group.Count, 100);
    }
}

// A fresh group of the same members: nothing kept from earlier passes.
struct Fresh {
    uint8_t Objects[ObjectSlots], Terrain[TerrainSlots], Steel[SteelSlots];

    Fresh() {
        std::memcpy(Objects, Group.Objects, sizeof Objects);
        std::memcpy(Terrain, Group.Terrain, sizeof Terrain);
        std::memcpy(Steel, Group.Steel, sizeof Steel);
    }
    void Rebuild() const {
        GroupClear();
        for (int i = 0; i < ObjectSlots; ++i)
            if (Objects[i]) GroupSet(PartObject, i, true);
        for (int i = 0; i < TerrainSlots; ++i)
            if (Terrain[i]) GroupSet(PartTerrain, i, true);
        for (int i = 0; i < SteelSlots; ++i)
            if (Steel[i]) GroupSet(PartSteel, i, true);
    }
};

TEST(GroupKept, MovesAndBoundsAfterManyMovesAreThoseOfAFreshGroup) {
    for (const bool pastALimit : {false, true}) {
        SCOPED_TRACE(pastALimit ? "a member past its limit" : "every member within its limits");
        FillLevel(200);
        if (pastALimit) {
            // A loaded level may hold a piece below the level.
            TerrainEntry e = ReadTerrainEntry(LevelImage, 3);
            e.Y = 190;
            WriteTerrainEntry(LevelImage, 3, e);
            TakeAll();
        }
        const Fresh members;
        std::vector<uint8_t> kept(LevelImageBytes);
        for (int step = 0; step < 60; ++step) {
            // Mostly small steps, now and then one against an edge.
            const int dx = Next(5) ? Next(41) - 20 : Next(4001) - 2000;
            const int dy = Next(5) ? Next(21) - 10 : Next(801) - 400;
            SCOPED_TRACE(testing::Message() << "step " << step << " move " << dx << ", " << dy);
            const std::vector<uint8_t> before(LevelImage.Bytes, LevelImage.Bytes + LevelImageBytes);
            PartRect boundsBefore{};
            ASSERT_TRUE(GroupBounds(boundsBefore));
            int mx = 0, my = 0;
            GroupMoveBy(dx, dy, mx, my);
            PartRect bounds{};
            ASSERT_TRUE(GroupBounds(bounds));
            std::memcpy(kept.data(), LevelImage.Bytes, LevelImageBytes);
            const auto keptGroup = std::make_unique<GroupRecord>(Group);

            // The same move from the same level by a group that kept nothing.
            std::memcpy(LevelImage.Bytes, before.data(), LevelImageBytes);
            members.Rebuild();
            PartRect freshBefore{};
            ASSERT_TRUE(GroupBounds(freshBefore));
            int fx = 0, fy = 0;
            GroupMoveBy(dx, dy, fx, fy);
            EXPECT_EQ(mx, fx);
            EXPECT_EQ(my, fy);
            ASSERT_EQ(0, std::memcmp(kept.data(), LevelImage.Bytes, LevelImageBytes));
            PartRect fresh{};
            ASSERT_TRUE(GroupBounds(fresh));
            EXPECT_EQ(boundsBefore.Left, freshBefore.Left);
            EXPECT_EQ(boundsBefore.Top, freshBefore.Top);
            EXPECT_EQ(bounds.Left, fresh.Left);
            EXPECT_EQ(bounds.Top, fresh.Top);
            EXPECT_EQ(bounds.Width, fresh.Width);
            EXPECT_EQ(bounds.Height, fresh.Height);

            // Back to the group that keeps its state, as it was after its move.
            Group = *keptGroup;
        }
    }
}

// Storing many parts at once stores what storing each through the Selection
// stores, clamps and all.
TEST(GroupKept, MovingManyAtOnceStoresWhatStoringEachStores) {
    FillLevel(300);
    // Members past their limits too (a loaded level may hold such parts).
    TerrainEntry e = ReadTerrainEntry(LevelImage, 5);
    e.Y = 190;
    WriteTerrainEntry(LevelImage, 5, e);
    TakeAll();
    GroupReadRects();
    std::vector<uint8_t> want(LevelImageBytes);
    for (int round = 0; round < 40; ++round) {
        const int dx = Next(2) ? Next(41) - 20 : Next(4001) - 2000;
        const int dy = Next(2) ? Next(21) - 10 : Next(801) - 400;
        SCOPED_TRACE(testing::Message() << "move " << dx << ", " << dy);
        for (uint8_t type : {PartObject, PartTerrain, PartSteel}) {
            const uint8_t *chosen = GroupKindMembers(type);
            std::vector<PartRect> places(GroupKindRects(type),
                                         GroupKindRects(type) + SlotCountOf(type));
            const std::vector<uint8_t> before(LevelImage.Bytes, LevelImage.Bytes + LevelImageBytes);
            // One at a time, as picking would set the Selection.
            std::vector<PartRect> wantPlaces = places;
            for (int slot = 0; slot < SlotCountOf(type); ++slot) {
                if (!chosen[slot]) continue;
                SelectionRecord &s = EditorState.Selection;
                s.Type = type;
                s.Index = static_cast<int16_t>(slot);
                s.X = static_cast<int16_t>(places[slot].Left + dx);
                s.Y = static_cast<int16_t>(places[slot].Top + dy);
                s.Width = static_cast<uint8_t>(places[slot].Width);
                s.Height = static_cast<uint8_t>(places[slot].Height);
                s.TypeNumber =
                    type == PartSteel ? LevelImage.Bytes[SteelEntryOffset(slot) + 2] : uint8_t{0};
                StorePositionInUse();
                wantPlaces[slot].Left = type == PartObject ? (s.X & ~7) : s.X;
                wantPlaces[slot].Top = s.Y;
            }
            ClearSelection();
            std::memcpy(want.data(), LevelImage.Bytes, LevelImageBytes);
            std::memcpy(LevelImage.Bytes, before.data(), LevelImageBytes);

            MovePartsInUse(type, chosen, places.data(), dx, dy);
            ASSERT_EQ(0, std::memcmp(want.data(), LevelImage.Bytes, LevelImageBytes));
            for (int slot = 0; slot < SlotCountOf(type); ++slot) {
                ASSERT_EQ(wantPlaces[slot].Left, places[slot].Left) << int(type) << " " << slot;
                ASSERT_EQ(wantPlaces[slot].Top, places[slot].Top) << int(type) << " " << slot;
            }
            EXPECT_EQ(PartNone, EditorState.Selection.Type);
            std::memcpy(LevelImage.Bytes, before.data(), LevelImageBytes);
        }
    }
}

} // namespace
