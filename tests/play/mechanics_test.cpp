// The game's mechanics through dravoli-play traces of small fixture levels:
// exact pieces, known trigger areas, and the numbers the game moves by.
#include <gtest/gtest.h>

#include "play_fixture.h"
#include "support/e2e.h"

namespace {

// A floor (top row 100, 8 deep) from x 0 to 599 and an entrance whose
// lemmings appear at (40, 94), land at update 56 and walk right: at update
// u > 56 the first is at x = 40 + (u - 56).
constexpr int Ground = 100;
constexpr int StartX = 40;
constexpr int LandUpdate = 56;
constexpr int FirstRelease = 54;

LevelImageRecord FlatLevel(int lemmings, int rate = 50) {
    LevelImageRecord level = FixtureLevel(lemmings, rate);
    AddBlocks(level, 0, Ground, 600, 8);
    AddObject(level, FixEntrance, StartX - 24, Ground - 20);
    return level;
}

int UpdateAtX(int x) {
    return LandUpdate + (x - StartX);
}

class Mechanics : public ::testing::Test {
  protected:
    void SetUp() override { WriteFixtureSet(Dir.Path()); }
    Trace Play(const LevelImageRecord &level, int frames, const std::string &script = "") {
        Trace t = PlayFixture(Dir.Path(), level, frames, script);
        EXPECT_EQ(t.ExitCode, 0) << t.Err;
        return t;
    }
    TempDir Dir;
};

TEST_F(Mechanics, FirstLemmingAtUpdate54ThenOneEveryReleaseInterval) {
    struct Case {
        int Rate, Interval;
    } cases[] = {{50, 28}, {1, 53}, {99, 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE("release rate " + std::to_string(c.Rate));
        const Trace t = Play(FlatLevel(3, c.Rate), FirstRelease + 2 * c.Interval);
        EXPECT_EQ(t.At(FirstRelease - 1).Released, 0);
        EXPECT_EQ(t.At(FirstRelease).Released, 1);
        // Released at the entrance (x + 24, y + 14) and moved in that update.
        EXPECT_EQ(t.Lem(FirstRelease, 0).X, StartX);
        EXPECT_EQ(t.Lem(FirstRelease, 0).Y, Ground - 6 + 3);
        EXPECT_EQ(t.Lem(FirstRelease, 0).State, "faller");
        EXPECT_EQ(t.At(FirstRelease + c.Interval - 1).Released, 1);
        EXPECT_EQ(t.At(FirstRelease + c.Interval).Released, 2);
        EXPECT_EQ(t.At(FirstRelease + 2 * c.Interval).Released, 3);
    }
}

TEST_F(Mechanics, AReleaseRateChangeActsFromTheNextReleaseOn) {
    // Rate 1 (53 updates); raised to 99 after the first release, the running
    // countdown still takes its 53, then 4.
    const Trace t = Play(FlatLevel(3, 1), 120, "54:rr:99");
    EXPECT_EQ(t.At(FirstRelease + 52).Released, 1);
    EXPECT_EQ(t.At(FirstRelease + 53).Released, 2);
    EXPECT_EQ(t.At(FirstRelease + 57).Released, 3);
}

TEST_F(Mechanics, TwoEntrancesReleaseInTheOrderABBA) {
    LevelImageRecord level = FlatLevel(5, 99);
    AddObject(level, FixEntrance, 200, Ground - 20);
    const Trace t = Play(level, FirstRelease + 16);
    const int a = StartX, b = 224;
    const int order[4] = {a, b, b, a};
    for (int i = 0; i < 4; ++i) {
        const int f = FirstRelease + 4 * i;
        EXPECT_EQ(t.Lem(f, i).X, order[i]) << "lemming " << i;
    }
}

TEST_F(Mechanics, StepsOf1And2AreWalkedUp3To6JumpedAnd7IsAWall) {
    struct Case {
        int Height;
        std::string State; // on reaching the step at x 80
        int Y;
        char Dir;
    } cases[] = {{1, "walker", Ground - 1, '>'}, {2, "walker", Ground - 2, '>'},
                 {3, "jumper", Ground - 2, '>'}, {6, "jumper", Ground - 2, '>'},
                 {7, "walker", Ground, '<'},     {12, "walker", Ground, '<'}};
    for (const Case &c : cases) {
        SCOPED_TRACE("step of " + std::to_string(c.Height));
        LevelImageRecord level = FlatLevel(1);
        for (int k = 1; k <= c.Height; ++k)
            AddPiece(level, Row8x1, 80, Ground - k);
        const int f = UpdateAtX(80);
        const Trace t = Play(level, f + 12);
        EXPECT_EQ(t.Lem(f - 1, 0).X, 79);
        const TracedLemming &l = t.Lem(f, 0);
        EXPECT_EQ(l.X, 80);
        EXPECT_EQ(l.State, c.State);
        EXPECT_EQ(l.Y, c.Y);
        EXPECT_EQ(l.Dir, c.Dir);
        if (c.Height < 7) // on top of the 8-pixel step soon after
            EXPECT_EQ(t.Lem(f + 5, 0).Y, Ground - c.Height);
        else
            EXPECT_EQ(t.Lem(f + 10, 0).X, 70);
    }
}

TEST_F(Mechanics, AClimberGoesUpAWallAndWalksOnTop) {
    LevelImageRecord level = FlatLevel(1);
    AddPiece(level, Wall8x64, 80, Ground - 40);
    AddBlocks(level, 88, Ground - 40, 64, 8);
    const Trace t = Play(level, 300, "60:0:climber");
    const int climbing = t.FirstIn(0, "climber");
    EXPECT_EQ(climbing, UpdateAtX(80));
    const int hoisting = t.FirstIn(0, "hoister");
    ASSERT_GT(hoisting, climbing);
    // 4 pixels per 8 updates up a 40-pixel wall.
    EXPECT_NEAR(hoisting - climbing, 80 - 16, 8);
    const TracedLemming &top = t.Lem(hoisting + 12, 0);
    EXPECT_EQ(top.Y, Ground - 40);
    EXPECT_EQ(top.State, "walker");
    EXPECT_EQ(top.Dir, '>');
}

TEST_F(Mechanics, AFallOf63IsSurvivedAnd64Splats) {
    for (int drop : {63, 64}) {
        SCOPED_TRACE("drop of " + std::to_string(drop));
        LevelImageRecord level = FixtureLevel(1);
        AddBlocks(level, 0, 40, 96, 8);
        AddBlocks(level, 96, 40 + drop, 200, 8);
        AddObject(level, FixEntrance, StartX - 24, 20);
        const Trace t = Play(level, 250);
        const int landed = t.FirstIn(0, drop == 63 ? "walker" : "splatter");
        ASSERT_GT(t.FirstIn(0, "faller"), 0);
        if (drop == 63) {
            // The walker after the fall is on the lower floor.
            EXPECT_EQ(t.FirstIn(0, "splatter"), 0);
            EXPECT_EQ(t.Lem(240, 0).Y, 40 + drop);
            EXPECT_FALSE(t.Lem(240, 0).Removed);
        } else {
            ASSERT_GT(landed, 0);
            EXPECT_EQ(t.Lem(landed, 0).Y, 40 + drop);
            // Removed at the end of its 16-frame animation.
            EXPECT_FALSE(t.Lem(landed + 15, 0).Removed);
            EXPECT_TRUE(t.Lem(landed + 16, 0).Removed);
            EXPECT_EQ(t.At(landed + 16).Dead, 1);
        }
    }
}

TEST_F(Mechanics, AFloaterOpensAfterFiveFullFallsAndLandsSafely) {
    LevelImageRecord level = FixtureLevel(1);
    AddBlocks(level, 0, 150, 200, 8);
    AddObject(level, FixEntrance, StartX - 24, 0);
    const Trace t = Play(level, 200, "54:0:floater");
    // Released at 54 with counter 3 (after one fall step 6): 17 or more
    // after the 5th full step, so the 6th update of falling opens it.
    EXPECT_EQ(t.FirstIn(0, "floater"), FirstRelease + 5);
    EXPECT_EQ(t.FirstIn(0, "splatter"), 0);
    const TracedLemming &l = t.Lem(199, 0);
    EXPECT_EQ(l.Y, 150);
    EXPECT_FALSE(l.Removed);
}

TEST_F(Mechanics, ABuilderLaysTwelveBricksShrugsAndWalksOnThem) {
    const int t0 = UpdateAtX(100);
    const Trace t = Play(FlatLevel(1), t0 + 220, std::to_string(t0) + ":0:builder");
    EXPECT_EQ(t.Lem(t0 + 1, 0).State, "builder");
    EXPECT_EQ(t.Lem(t0 + 15, 0).X, 100);
    EXPECT_EQ(t.Lem(t0 + 16, 0).X, 102);
    EXPECT_EQ(t.Lem(t0 + 16, 0).Y, Ground - 1);
    EXPECT_EQ(t.Lem(t0 + 191, 0).State, "builder");
    const TracedLemming &shrug = t.Lem(t0 + 192, 0);
    EXPECT_EQ(shrug.State, "shrugger");
    EXPECT_EQ(shrug.X, 124);
    EXPECT_EQ(shrug.Y, Ground - 12);
    EXPECT_EQ(t.Lem(t0 + 200, 0).State, "walker");
    // It walks on along the last brick (x 122..127), which bears it.
    EXPECT_EQ(t.Lem(t0 + 203, 0).X, 127);
    EXPECT_EQ(t.Lem(t0 + 203, 0).Y, Ground - 12);
}

TEST_F(Mechanics, ADiggerGoesDownUntilSteelStopsIt) {
    for (bool steel : {false, true}) {
        SCOPED_TRACE(steel ? "with steel" : "through");
        LevelImageRecord level = FlatLevel(1);
        AddBlocks(level, 80, Ground + 8, 40, 16); // 24 pixels of ground (rows 100..123)
        if (steel) AddSteel(level, 96, 116, 16, 8);
        const int t0 = UpdateAtX(100);
        const Trace t = Play(level, t0 + 250, std::to_string(t0) + ":0:digger");
        // The first update digs three rows and goes down one, then one row
        // every 8 updates.
        EXPECT_EQ(t.Lem(t0 + 1, 0).Y, Ground + 1);
        EXPECT_EQ(t.Lem(t0 + 8, 0).Y, Ground + 1);
        EXPECT_EQ(t.Lem(t0 + 9, 0).Y, Ground + 2);
        if (steel) {
            // Stopped as its foot reaches the steel's first row.
            const int stopped = t.FirstIn(0, "walker", t0);
            ASSERT_GT(stopped, 0);
            EXPECT_EQ(t.Lem(stopped, 0).Y, 116);
            EXPECT_EQ(stopped, t0 + 1 + 8 * 15);
        } else {
            // Through the ground: the dig of row 124 clears nothing.
            const int falls = t.FirstIn(0, "faller", t0);
            ASSERT_GT(falls, 0);
            EXPECT_EQ(t.Lem(falls, 0).Y, Ground + 25);
            EXPECT_TRUE(t.Ended);
            EXPECT_EQ(t.EndDead, 1);
        }
    }
}

TEST_F(Mechanics, ADiggerIsRefusedOnSteel) {
    LevelImageRecord level = FlatLevel(1);
    AddSteel(level, 96, Ground, 16, 8);
    const int t0 = UpdateAtX(100);
    const Trace t = Play(level, t0 + 5, std::to_string(t0) + ":0:digger");
    EXPECT_EQ(t.Lem(t0 + 1, 0).State, "walker");
}

// A wall 40 wide (x 120..159) and 40 high on the floor.
LevelImageRecord WallLevel() {
    LevelImageRecord level = FlatLevel(1);
    AddBlocks(level, 120, Ground - 40, 40, 40);
    return level;
}

TEST_F(Mechanics, ABasherGoesThroughAWallButNotThroughSteelOrAnArrowAgainstIt) {
    struct Case {
        const char *Name;
        int Object; // -1: steel at x 140
        int TurnX;  // where it turns (0: bashes through)
    } cases[] = {{"through", -2, 0},
                 {"steel", -1, 132},
                 {"left arrows", FixOneWayLeft, 128},
                 {"right arrows", FixOneWayRight, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        LevelImageRecord level = WallLevel();
        if (c.Object == -1) AddSteel(level, 140, Ground - 40, 8, 40);
        if (c.Object >= 0) AddObject(level, c.Object, 136, Ground - 8);
        const int t0 = UpdateAtX(110);
        const Trace t = Play(level, t0 + 300, std::to_string(t0) + ":0:basher");
        EXPECT_EQ(t.Lem(t0 + 1, 0).State, "basher");
        int turned = 0;
        for (int f = t0 + 1; f <= t0 + 300 && !turned; ++f)
            if (t.Lem(f, 0).Dir == '<') turned = f;
        if (c.TurnX) {
            ASSERT_GT(turned, 0);
            EXPECT_EQ(t.Lem(turned, 0).X, c.TurnX);
            EXPECT_EQ(t.Lem(turned, 0).State, "walker");
        } else {
            EXPECT_EQ(turned, 0);
            EXPECT_GT(t.Lem(t0 + 300, 0).X, 160);
        }
    }
}

// Ground 48 deep under x 80..239.
LevelImageRecord DeepLevel() {
    LevelImageRecord level = FlatLevel(1);
    AddBlocks(level, 80, Ground + 8, 160, 40);
    return level;
}

TEST_F(Mechanics, AMinerIsStoppedBySteelAndByRightArrowsWhicheverWayItMines) {
    struct Case {
        const char *Name;
        int Object; // -1 steel, -2 nothing
        bool Stops;
    } cases[] = {{"nothing", -2, false},
                 {"steel", -1, true},
                 {"right arrows", FixOneWayRight, true},
                 {"left arrows", FixOneWayLeft, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        LevelImageRecord level = DeepLevel();
        if (c.Object == -1) AddSteel(level, 120, Ground, 16, 48);
        if (c.Object >= 0)
            for (int y = Ground; y < Ground + 40; y += 8)
                AddObject(level, c.Object, 120, y);
        const int t0 = UpdateAtX(96);
        const Trace t = Play(level, t0 + 24 * 8, std::to_string(t0) + ":0:miner");
        EXPECT_EQ(t.Lem(t0 + 1, 0).State, "miner");
        // 4 across and 2 down in 24 updates.
        EXPECT_EQ(t.Lem(t0 + 24, 0).X, 100);
        int turned = 0;
        for (int f = t0 + 1; f <= t0 + 24 * 8 && !turned; ++f)
            if (t.Lem(f, 0).Dir == '<') turned = f;
        if (c.Stops) {
            ASSERT_GT(turned, 0);
            EXPECT_GE(t.Lem(turned, 0).X, 120);
            EXPECT_LE(t.Lem(turned, 0).X, 123);
            EXPECT_EQ(t.Lem(turned, 0).State, "walker");
        } else {
            EXPECT_EQ(turned, 0);
            EXPECT_GT(t.Lem(t0 + 24 * 8, 0).X, 124);
        }
    }
}

TEST_F(Mechanics, AMinerLeftIsNotStoppedByLeftArrows) {
    // Mining left, only right arrows (the game's bug) and steel stop it.
    LevelImageRecord level = DeepLevel();
    AddBlocks(level, 240, Ground - 40, 8, 40); // a wall to turn it round at x 240
    for (int y = Ground; y < Ground + 40; y += 8)
        AddObject(level, FixOneWayLeft, 200, y);
    const int t0 = UpdateAtX(240) + 16;
    const Trace t = Play(level, t0 + 24 * 12, std::to_string(t0) + ":0:miner");
    ASSERT_EQ(t.Lem(t0, 0).Dir, '<');
    EXPECT_EQ(t.Lem(t0 + 1, 0).State, "miner");
    EXPECT_LT(t.Lem(t0 + 24 * 12, 0).X, 200);
    EXPECT_EQ(t.Lem(t0 + 24 * 12, 0).Dir, '<');
}

TEST_F(Mechanics, ABlockerTurnsTheOthers) {
    const int t0 = UpdateAtX(100);
    const Trace t = Play(FlatLevel(2, 50), t0 + 80, std::to_string(t0) + ":0:blocker");
    EXPECT_EQ(t.Lem(t0 + 80, 0).State, "blocker");
    EXPECT_EQ(t.Lem(t0 + 80, 0).X, 100);
    // The second lemming turns where its foot cell enters the field's left
    // arm (the cells of x 96..99) and walks back.
    int turned = 0;
    for (int f = t0; f <= t0 + 80 && !turned; ++f)
        if (t.Lem(f, 1).Dir == '<') turned = f;
    ASSERT_GT(turned, 0);
    EXPECT_EQ(t.Lem(turned, 1).X, 96);
    EXPECT_LT(t.Lem(t0 + 80, 1).X, 96);
}

TEST_F(Mechanics, ABomberCountsDownSaysOhNoExplodesAndLeavesAHole) {
    const int t0 = UpdateAtX(100);
    const Trace t = Play(FlatLevel(2, 50), t0 + 200, std::to_string(t0) + ":0:bomber");
    EXPECT_EQ(t.Lem(t0 + 78, 0).State, "walker");
    EXPECT_EQ(t.Lem(t0 + 79, 0).State, "ohno");
    const int x = t.Lem(t0 + 79, 0).X;
    EXPECT_EQ(t.Lem(t0 + 95, 0).State, "exploder");
    EXPECT_FALSE(t.Lem(t0 + 95, 0).Removed);
    EXPECT_TRUE(t.Lem(t0 + 96, 0).Removed);
    EXPECT_EQ(t.At(t0 + 96).Dead, 1);
    // The second lemming walks down into the crater it left in the floor.
    int deepest = Ground, deepestX = 0;
    for (int f = t0 + 96; f <= t0 + 200; ++f)
        if (t.Lem(f, 1).Y > deepest) deepest = t.Lem(f, 1).Y, deepestX = t.Lem(f, 1).X;
    EXPECT_GE(deepest, Ground + 4);
    EXPECT_NEAR(deepestX, x, 3);
}

TEST_F(Mechanics, ATrapKillsLetsOnePassWhileItMovesAndKillsAgain) {
    // Two entrances: lemmings 0 and 3 from A, 1 and 2 from B, 26 pixels
    // ahead, so lemming 1 reaches the trap 2 updates after lemming 0.
    LevelImageRecord level = FlatLevel(3, 50);
    AddObject(level, FixEntrance, StartX - 24 + 26, Ground - 20);
    AddObject(level, FixTrap, 200, Ground - 4);
    const Trace t = Play(level, 400);
    const int killed = UpdateAtX(200);
    EXPECT_FALSE(t.Lem(killed - 1, 0).Removed);
    EXPECT_TRUE(t.Lem(killed, 0).Removed);
    EXPECT_EQ(t.Lem(killed, 0).X, 200);
    EXPECT_EQ(t.At(killed).Dead, 1);
    EXPECT_FALSE(t.Lem(400, 1).Removed);
    EXPECT_GT(t.Lem(400, 1).X, 204);
    EXPECT_TRUE(t.Lem(400, 2).Removed);
    EXPECT_EQ(t.At(400).Dead, 2);
}

TEST_F(Mechanics, WaterDrownsFireBurnsAndTheExitSaves) {
    struct Case {
        int Object;
        std::string State;
        int Frames;
        bool Saved;
    } cases[] = {{FixWater, "drowner", 16, false},
                 {FixFire, "burner", 14, false},
                 {FixExit, "exiter", 8, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.State);
        LevelImageRecord level = FlatLevel(1);
        AddObject(level, c.Object, 100, Ground - 4);
        const Trace t = Play(level, 200);
        const int f = t.FirstIn(0, c.State);
        EXPECT_EQ(f, UpdateAtX(100));
        EXPECT_FALSE(t.Lem(f + c.Frames - 1, 0).Removed);
        if (c.Saved) {
            // The level ends at the start of the next update: all are saved.
            EXPECT_TRUE(t.Ended);
            EXPECT_EQ(t.EndUpdate, f + c.Frames + 1);
            EXPECT_EQ(t.EndSaved, 1);
            EXPECT_EQ(t.EndDead, 0);
        } else {
            EXPECT_TRUE(t.Lem(f + c.Frames, 0).Removed);
            EXPECT_EQ(t.At(f + c.Frames).Dead, 1);
            EXPECT_EQ(t.EndUpdate, f + c.Frames + 1);
        }
    }
}

TEST_F(Mechanics, TheLevelEndsWhenTimeRunsOut) {
    // One minute, no entrance: 1020 updates, then the end test of the next.
    LevelImageRecord level = FixtureLevel(1, 50, 1);
    AddBlocks(level, 0, Ground, 64, 8);
    const Trace t = Play(level, 2000);
    EXPECT_TRUE(t.Ended);
    EXPECT_EQ(t.EndUpdate, 1021);
    EXPECT_EQ(t.At(1020).Released, 0);
}

TEST_F(Mechanics, TheNukeBombsOneLemmingAnUpdateAndStopsTheRelease) {
    const Trace t = Play(FlatLevel(10, 99), 300, "70:nuke");
    // Lemmings 0..4 are out by update 70; the nuke reaches one per update.
    EXPECT_EQ(t.At(70).Released, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(t.FirstIn(i, "ohno"), 71 + 79 + i) << "lemming " << i;
    EXPECT_EQ(t.At(200).Released, 5);
    // The last explosion at 71 + 79 + 4 + 17; its particles fly 52 updates.
    EXPECT_TRUE(t.Ended);
    EXPECT_EQ(t.EndUpdate, 71 + 79 + 4 + 17 + 53);
    EXPECT_EQ(t.EndDead, 5);
}

} // namespace
