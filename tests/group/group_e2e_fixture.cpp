/*
 * Sets up and drives the real program for the group tests. SetUp writes the sample data, takes the
 * first terrain piece and the first object whose sizes fall in fixed ranges, and starts from an
 * empty base level. Run writes that base level, loads it and appends the script and a quit
 * sequence. Saved reads a level file back.
 */
#include "group_e2e_fixture.h"

#include "ui/color_scheme.h"

void GroupE2e::SetUp() {
    WriteSampleData(Dir.Path());
    ASSERT_TRUE(LoadSampleGround(Dir.Path()));
    // The loop stops at the first piece between 17 and 40 wide and 8 and 30 high, because the
    // condition tests Piece.Number < 0.
    for (int n = 0; n < 64 && Piece.Number < 0; ++n) {
        uint8_t w = 0, h = 0;
        PartSize(PartTerrain, static_cast<uint8_t>(n), w, h);
        if (w >= 17 && w <= 40 && h >= 8 && h <= 30) Piece = {n, w, h};
    }
    for (int n = 0; n < 16 && Object.Number < 0; ++n) {
        uint8_t w = 0, h = 0;
        PartSize(PartObject, static_cast<uint8_t>(n), w, h);
        if (w >= 8 && w <= 40 && h >= 4 && h <= 30) Object = {n, w, h};
    }
    // A failed ASSERT in SetUp ends the test before its body runs when no part fits.
    ASSERT_GE(Piece.Number, 0);
    ASSERT_GE(Object.Number, 0);
    Base = EmptyLevel();
}

RunResult GroupE2e::Run(const std::string &script) const {
    WriteLevel(Dir.File("base.lvl"), Base);
    // The pointer is parked at (160, 150) before the load. Alt+x followed by y ends every run.
    return RunDravoli(Dir.Path(), "move 160 150\nwait 20\n" + LoadDirectly("base.lvl") + script +
                                      "key Alt+x\nwait 5\nkey y\n");
}

LevelImageRecord GroupE2e::Saved(const std::string &name) const {
    LevelImageRecord level{};
    EXPECT_TRUE(ReadLevel(Dir.File(name), level));
    return level;
}

::testing::AssertionResult SameLevel(const LevelImageRecord &a, const LevelImageRecord &b) {
    // The first differing byte fails the check, with its index and both values.
    for (int i = 0; i < LevelImageBytes; ++i)
        if (a.Bytes[i] != b.Bytes[i])
            return ::testing::AssertionFailure()
                   << "byte " << i << ": " << int(a.Bytes[i]) << " against " << int(b.Bytes[i]);
    return ::testing::AssertionSuccess();
}

// Only the four corner pixels one step outside the part's rectangle are tested.
bool Framed(const ScreenDump &d, int x, int y, int w, int h) {
    return d.At(x - 1, y - 1) == FrameColour && d.At(x + w, y - 1) == FrameColour &&
           d.At(x - 1, y + h) == FrameColour && d.At(x + w, y + h) == FrameColour;
}
