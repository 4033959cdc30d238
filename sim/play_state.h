#pragma once
// A level in play, moved update by update by the game's own rules: the
// terrain (our own copy, changed by diggers, builders and explosions), the
// object map of trigger cells, the objects, the lemmings and the counters.
// Nothing here draws; the play screen and dravoli-play read it.
#include <cstdint>
#include <vector>

#include "level/level_image.h"
#include "sim/lemming_art.h"

constexpr int WorldWidth = LevelAreaWidth;   // 1584
constexpr int WorldHeight = LevelAreaHeight; // 160
constexpr int UpdatesPerSecond = 17;
// Lemmings may walk on past the terrain's right end, up to this x.
constexpr int WorldMaxX = 1647;
// Below this y a lemming has fallen out of the level.
constexpr int WorldMaxY = 163;

// The object map: 4 x 4-pixel cells covering x -16..1643, y -16..171.
constexpr int MapCellsX = 415, MapCellsY = 47, MapOriginCells = 4;

// Cell values. Trap n is TrapCell + n.
enum MapCell : uint8_t {
    CellNone = 0,
    CellExit = 1,
    CellForceLeft = 2,
    CellForceRight = 3,
    CellTrapEffect = 4, // the descriptor's effect code; cells hold TrapCell + n
    CellWater = 5,
    CellFire = 6,
    CellOneWayLeft = 7,
    CellOneWayRight = 8,
    CellSteel = 9,
    CellBlockerCentre = 10,
    TrapCell = 128,
};

enum class LemmingState : uint8_t {
    Walker,
    Jumper,
    Faller,
    Floater,
    Splatter,
    Climber,
    Hoister,
    Builder,
    Shrugger,
    Basher,
    Miner,
    Digger,
    Blocker,
    Ohno,
    Exploder,
    Drowner,
    Burner,
    Exiter,
};
// "walker", "jumper", ...: the names dravoli-play prints.
const char *LemmingStateName(LemmingState s);

enum class Skill : uint8_t { Climber, Floater, Bomber, Blocker, Builder, Basher, Miner, Digger };
constexpr int SkillTypeCount = 8;
// "climber", ... "digger"; and back (false for an unknown name).
const char *SkillName(Skill s);
bool SkillFromName(const char *name, Skill &s);

struct Lemming {
    int16_t X, Y; // foot position
    int8_t Dir;   // +1 right, -1 left, 0 for a splatter
    LemmingState State;
    Animation Anim;
    uint8_t Frame;
    bool EndOfAnim;
    bool Removed;
    bool Saved;
    bool IsClimber, IsFloater;
    bool NewDigger;
    bool HasBlockerField;
    uint8_t FallCounter;
    uint8_t BricksLeft;
    uint8_t FloatIndex;
    uint8_t BombTimer;
    uint8_t ParticleTimer;
    uint8_t Below, Front; // object map cells at the last object check
    uint8_t FieldSaved[9];
};

struct PlayObject {
    int16_t X, Y; // world position: stored x - 16 (unrounded), y
    uint8_t Number;
    uint8_t Frame;
    uint8_t FrameCount;
    uint8_t AnimFlags; // 0 none, 1 triggered, 2 continuous, 3 once (entrance)
    uint8_t Effect;
    bool Animating;
    bool UpsideDown;
    bool NoOverwrite;
    bool OnTerrainOnly;
};

struct PlayRecord {
    uint8_t Terrain[WorldWidth * WorldHeight]; // set colours, 0 = no terrain
    uint8_t Map[MapCellsX * MapCellsY];
    std::vector<PlayObject> Objects; // every object, level order
    std::vector<int> Entrances;      // indexes into Objects
    std::vector<int> Traps;          // trap n -> index into Objects
    std::vector<Lemming> Lemmings;   // release order

    int LemmingCount, RescueCount;
    int MinReleaseRate, ReleaseRate;
    int SkillCounts[SkillTypeCount];
    int TimeLimit;
    int Minutes, Seconds, SubCounter;
    int Update;    // updates run, the one that ended the level included
    int Iteration; // game iterations counted (from 1)
    int ReleaseCountdown;
    int Released, Removed, Saved;
    bool EntrancesOpen;
    bool Nuking;
    int NukeIndex;
    int NukeLemmingTotal; // the lemmings counted for the saved percentage
    bool Finished;
};

// Sets the play up from `level` with the loaded graphic set and LemmingArt.
// The level record is only read.
void StartPlay(PlayRecord &play, const LevelImageRecord &level, const uint8_t *terrainImages);
// One game update (the DOS game's iteration). Nothing once the level ended.
void UpdatePlay(PlayRecord &play);

// Between updates: what the player does.
enum class AssignResult : uint8_t { Done, NoSkillLeft, Refused, NoLemming };
AssignResult AssignSkill(PlayRecord &play, int lemming, Skill skill);
// Clamped to the level's rate .. 99.
void SetReleaseRate(PlayRecord &play, int rate);
void StartNuke(PlayRecord &play);

// The lemming the cursor (world point) offers a skill to, as the game
// chooses it (-1 when none); `freeOnly` while the right button is held.
// `second` receives the other candidate tried when the first refuses.
int LemmingUnderCursor(const PlayRecord &play, int cx, int cy, bool freeOnly, int *second);

// Counters as the game shows them.
inline int LemmingsOut(const PlayRecord &p) {
    return p.Released - p.Removed;
}
inline int LemmingsDead(const PlayRecord &p) {
    return p.Removed - p.Saved;
}
// Saved as a percentage of the level's lemmings (integer division).
int SavedPercent(const PlayRecord &p);
// The level ended with at least as many saved as needed.
bool PlaySucceeded(const PlayRecord &p);

// Object map access (outside the grid: reads CellNone, writes nothing).
uint8_t MapAt(const PlayRecord &p, int x, int y);
void SetMapAt(PlayRecord &p, int x, int y, uint8_t value);
inline bool Solid(const PlayRecord &p, int x, int y) {
    return x >= 0 && x < WorldWidth && y >= 0 && y < WorldHeight &&
           p.Terrain[y * WorldWidth + x] != 0;
}
