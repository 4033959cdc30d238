// Levels read from files are untrusted: every operation must stay inside the
// record and keep the terrain list's length right whatever the bytes say.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "fixture.h"
#include "level/edit_ops.h"
#include "level/picking.h"

namespace {

TEST(RandomLevels, OperationsStayInsideTheRecordAndKeepTheTerrainCount) {
    // The fixed seed makes any failure repeat. There are 300 rounds of 40 random operations, each
    // on a level filled with random bytes.
    std::mt19937 random(20261217);
    for (int round = 0; round < 300; ++round) {
        ResetEditor();
        for (uint8_t &b : LevelImage.Bytes)
            b = static_cast<uint8_t>(random());
        // A packed terrain list of random length, as the game writes it.
        int pieces = static_cast<int>(random() % 401);
        // Slots from pieces on are filled with 0xFF bytes. Any earlier entry starting with two
        // 0xFF bytes gets its second byte cleared, so the used entries form a packed prefix of
        // length pieces.
        for (int i = pieces; i < TerrainSlots; ++i)
            std::memset(TerrainBytesAt(i), 0xFF, 4);
        for (int i = 0; i < pieces; ++i)
            if (TerrainBytesAt(i)[0] == 0xFF && TerrainBytesAt(i)[1] == 0xFF)
                TerrainBytesAt(i)[1] = 0;

        for (int step = 0; step < 40; ++step) {
            SelectionRecord &s = EditorState.Selection;
            uint8_t kind = static_cast<uint8_t>(random() % 4);
            // x spans −400 to 1999 and y spans −300 to 299, which reaches past every edge of the
            // level.
            int16_t x = static_cast<int16_t>(random() % 2400 - 400);
            int16_t y = static_cast<int16_t>(random() % 600 - 300);
            int before = TerrainCount(LevelImage);
            switch (random() % 6) {
            case 0:
                HitTest(kind, x, y, static_cast<uint16_t>(random() % 4));
                break;
            case 1:
                s.Type = kind;
                // Slots up to 419 go past the 400 terrain slots and the 32 object and steel slots.
                SelectByIndex(static_cast<uint16_t>(random() % 420));
                break;
            case 2:
                // Removing a used terrain entry that is selected must shorten the list by exactly
                // one; every other removal is only required to leave the later checks true.
                if (s.Type == PartTerrain && s.Index >= 0 && s.Index < before) {
                    RemovePart();
                    ASSERT_EQ(TerrainCount(LevelImage), before - 1);
                } else {
                    RemovePart();
                }
                break;
            case 3:
                // Any 16-bit ordinal, however far out of range, must keep the terrain count
                // unchanged.
                MoveToOrdinal(static_cast<uint16_t>(random()));
                ASSERT_EQ(TerrainCount(LevelImage), before);
                break;
            case 4: {
                s.Type = kind;
                uint16_t slot = static_cast<uint16_t>(random() % 420);
                bool used = SelectByIndex(slot);
                // An unused slot is still put into Index, so the three stores below run against it
                // and must leave every byte as it was.
                if (!used) s.Index = static_cast<int16_t>(slot);
                uint8_t level[LevelImageBytes];
                std::memcpy(level, LevelImage.Bytes, LevelImageBytes);
                s.X = x;
                s.Y = y;
                s.TypeNumber = static_cast<uint8_t>(random());
                StoreTypeNumber();
                StorePosition();
                StoreFlags();
                ASSERT_EQ(TerrainCount(LevelImage), before);
                if (!used) {
                    // No part selected: nothing is written.
                    ASSERT_EQ(std::memcmp(level, LevelImage.Bytes, LevelImageBytes), 0);
                } else {
                    // The copy is taken after the stores, so any value they adjusted is the one
                    // compared with the re-read entry.
                    SelectionRecord stored = s;
                    ASSERT_TRUE(SelectByIndex(static_cast<uint16_t>(stored.Index)));
                    ASSERT_EQ(s.X, stored.X);
                    ASSERT_EQ(s.Y, stored.Y);
                    ASSERT_EQ(s.TypeNumber, stored.TypeNumber);
                }
                break;
            }
            case 5:
                s.Type = kind;
                s.TypeNumber = static_cast<uint8_t>(random());
                s.Width = static_cast<uint8_t>(random());
                s.Height = static_cast<uint8_t>(random());
                s.X = x;
                s.Y = y;
                // Random type numbers and sizes are added, and terrain grows by one unless all
                // TerrainSlots are already used.
                AddPart();
                if (kind == PartTerrain) {
                    ASSERT_EQ(TerrainCount(LevelImage),
                              before < TerrainSlots ? before + 1 : before);
                }
                break;
            }
        }
    }
}

} // namespace
