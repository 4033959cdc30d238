#pragma once
// Fixture levels for play tests: a tiny graphic set of our own with solid
// rectangular pieces (so every step and drop is exact) and objects whose
// trigger areas are known, levels built from it, and dravoli-play's trace
// read back.
#include <string>
#include <vector>

#include "level/level_image.h"

// Pieces of the fixture set: solid blocks in colour 9.
enum FixturePiece { Block8x8 = 0, Floor64x8 = 1, Row8x1 = 2, Wall8x64 = 3 };
// Objects of the fixture set, 16 x 8 pixels each, placed at multiples of 4.
// Their trigger cells cover x .. x+15 and y .. y+7 (the trap's only
// x .. x+3); the entrance has none.
enum FixtureObject {
    FixExit = 0,
    FixEntrance = 1,
    FixTrap = 2,
    FixWater = 3,
    FixFire = 4,
    FixOneWayLeft = 5,
    FixOneWayRight = 6,
    FixDecor = 7,
};
constexpr int FixtureTrapFrames = 16;

// ground0o.dat and vgagr0.dat of the fixture set into dir.
void WriteFixtureSet(const std::string &dir);

// An empty level of set 0: no parts, lemmings, release rate and time given,
// skills 10 each.
LevelImageRecord FixtureLevel(int lemmings, int releaseRate = 50, int minutes = 5);
void AddPiece(LevelImageRecord &level, int piece, int x, int y);
// A row of Block8x8 pieces (whole blocks) covering x .. x+w-1, y .. y+h-1.
void AddBlocks(LevelImageRecord &level, int x, int y, int w, int h);
// At exactly x (the game does not round object x; the editor stores
// multiples of 8).
void AddObject(LevelImageRecord &level, int object, int x, int y);
void AddSteel(LevelImageRecord &level, int x, int y, int w, int h);

struct TracedLemming {
    int X, Y;
    std::string State;
    char Dir;
    bool Removed;
};
struct TracedUpdate {
    int F, Released, Out, Saved, Dead;
    std::vector<TracedLemming> Lemmings;
};
struct Trace {
    int ExitCode = -1;
    std::string Text, Err;
    std::vector<TracedUpdate> Updates; // index f-1 for --every 1
    bool Ended = false;
    int EndUpdate = 0, EndSaved = 0, EndDead = 0;
    // Update f (1-based); a test failure and an empty record when absent.
    const TracedUpdate &At(int f) const;
    // Lemming i at update f.
    const TracedLemming &Lem(int f, int i) const;
    // First update after `after` at which lemming i is in `state` (0 if never).
    int FirstIn(int i, const std::string &state, int after = 0) const;
};

// Writes the level into dir and plays it there with dravoli-play.
Trace PlayFixture(const std::string &dir, const LevelImageRecord &level, int frames,
                  const std::string &script = "", int every = 1);
Trace ParseTrace(const std::string &text);
