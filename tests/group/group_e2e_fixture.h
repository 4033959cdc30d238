#pragma once
// The real program on a level of our own for the group's tests: a terrain
// piece and an object of comfortable sizes from sample set 0, a base level
// loaded directly, and the saved level bytes read back.
#include <gtest/gtest.h>

#include <string>

#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "support/e2e.h"
#include "support/level_files.h"

struct PartSizeOf {
    int Number = -1, Width = 0, Height = 0;
};

class GroupE2e : public ::testing::Test {
  protected:
    void SetUp() override;

    void AddPiece(LevelImageRecord &level, int slot, int x, int y, uint8_t flags = 0) const {
        WriteTerrainEntry(level, slot,
                          {static_cast<int16_t>(x), static_cast<int16_t>(y),
                           static_cast<uint8_t>(Piece.Number), flags});
    }
    void AddObject(LevelImageRecord &level, int slot, int x, int y) const {
        WriteObjectEntry(level, slot,
                         {static_cast<int16_t>(x), static_cast<int16_t>(y),
                          static_cast<uint8_t>(Object.Number), 0});
    }
    // The screen point in the middle of a part at level (x, y) of a view at 0.
    static std::string Mid(int x, int y, const PartSizeOf &s) {
        return std::to_string(x + s.Width / 2) + " " + std::to_string(y + s.Height / 2);
    }
    std::string ClickPiece(int x, int y) const {
        return "click " + Mid(x, y, Piece) + "\nwait 5\n";
    }

    // Loads the base level directly, runs the script and quits.
    RunResult Run(const std::string &script) const;
    LevelImageRecord Saved(const std::string &name) const;

    static std::string Repeat(const std::string &line, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += line;
        return s;
    }

    TempDir Dir;
    PartSizeOf Piece, Object;
    LevelImageRecord Base{};
};

::testing::AssertionResult SameLevel(const LevelImageRecord &a, const LevelImageRecord &b);

// The frame corners of a part at level (x, y) in a view starting at 0.
bool Framed(const ScreenDump &d, int x, int y, int w, int h);
