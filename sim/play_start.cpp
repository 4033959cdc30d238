// Setting a level up for play: the terrain as the renderer draws it, the
// object map (steel areas, then the objects' trigger areas) and the counters.
#include <algorithm>
#include <cstring>

#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "level/renderer.h"
#include "sim/lemming_step.h"
#include "sim/play_state.h"

namespace {

// Only the first 16 objects other than entrances get trigger cells.
constexpr int TriggeredObjectsMax = 16;
constexpr int EntranceObject = 1;

int FloorDiv4(int v) {
    return v >= 0 ? v / 4 : -((-v + 3) / 4);
}

// Object descriptor fields the mechanics need (little-endian words).
struct Trigger {
    int AnimFlags, StartFrame, FrameCount;
    int Left, Top, Width, Height, Effect;
};

Trigger ReadTrigger(int n) {
    Trigger t{};
    if (n < 0 || n >= ObjectDescriptorCount || !ObjectDescriptorValid(n)) return t;
    const uint8_t *d = GroundData + ObjectDescriptorOffset(n);
    t.AnimFlags = d[0];
    t.StartFrame = d[2];
    t.FrameCount = d[3];
    t.Left = static_cast<int16_t>(d[14] | d[15] << 8);
    t.Top = static_cast<int16_t>(d[16] | d[17] << 8);
    t.Width = d[18];
    t.Height = d[19];
    t.Effect = d[20];
    return t;
}

// The terrain exactly as the renderer composes it (the extended set's
// picture, pieces that fill only empty pixels, upside-down and erasing
// pieces), in 320-column strips.
void ComposeTerrain(PlayRecord &play, const LevelImageRecord &level, const uint8_t *terrainImages) {
    static uint8_t strip[RenderBytes];
    const uint8_t *picture = LevelSpecialPicture(level);
    for (int viewX = 0; viewX < WorldWidth; viewX += RenderWidth) {
        RenderLevel(level, static_cast<int16_t>(viewX), terrainImages, nullptr, strip,
                    ShowTerrain | EraseWithBlack, 0, picture);
        const int columns = std::min(RenderWidth, WorldWidth - viewX);
        for (int y = 0; y < WorldHeight; ++y)
            std::memcpy(play.Terrain + y * WorldWidth + viewX, strip + y * RenderWidth,
                        static_cast<size_t>(columns));
    }
}

void MarkSteel(PlayRecord &play, const LevelImageRecord &level) {
    // Steel is decoded as the editor decodes it, also where a level sets
    // bit 6 of the record's second byte (which the game reads otherwise;
    // no level of the game does).
    for (int slot = 0; slot < SteelSlots; ++slot) {
        if (!SteelSlotUsed(level, slot)) continue;
        const SteelEntry s = ReadSteelEntry(level, slot);
        for (int y = s.Y; y < s.Y + s.Height; ++y)
            for (int x = s.X; x < s.X + s.Width; ++x)
                SetMapAt(play, x, y, CellSteel);
    }
}

void AddObjects(PlayRecord &play, const LevelImageRecord &level) {
    int triggered = 0;
    for (int slot = 0; slot < ObjectSlots; ++slot) {
        if (!ObjectSlotUsed(level, slot)) continue;
        const ObjectEntry entry = ReadObjectEntry(level, slot);
        PlayObject o{};
        // Played where it is stored, not on the editor's 8-pixel column.
        o.X = static_cast<int16_t>(GetLevelWord(level, ObjectEntryOffset(slot)) - 16);
        o.Y = entry.Y;
        o.Number = entry.ObjectNumber;
        o.NoOverwrite = (entry.Flags & NoOverwrite) != 0;
        o.OnTerrainOnly = (entry.Flags & OnTerrainOnly) != 0;
        o.UpsideDown = (entry.Flags & UpsideDown) != 0;
        const Trigger t = ReadTrigger(o.Number);
        o.FrameCount = static_cast<uint8_t>(t.FrameCount);
        o.Frame = static_cast<uint8_t>(t.FrameCount ? std::min(t.StartFrame, t.FrameCount - 1) : 0);
        o.AnimFlags = static_cast<uint8_t>(t.AnimFlags);
        o.Effect = static_cast<uint8_t>(t.Effect);
        o.Animating = t.AnimFlags == 2;
        const int index = static_cast<int>(play.Objects.size());
        play.Objects.push_back(o);
        if (o.Number == EntranceObject) {
            play.Objects.back().Animating = false; // opens at iteration 35
            play.Entrances.push_back(index);
            continue;
        }
        const int k = triggered++;
        if (k >= TriggeredObjectsMax) continue;
        // Effects the map does not know act as none.
        uint8_t value =
            t.Effect <= CellOneWayRight ? static_cast<uint8_t>(t.Effect) : uint8_t{CellNone};
        if (t.Effect == CellTrapEffect) {
            value = static_cast<uint8_t>(TrapCell + k);
            play.Traps[k] = index;
        }
        const int left = FloorDiv4(o.X) + t.Left;
        const int top = FloorDiv4(o.Y) + t.Top - 1;
        for (int cy = top; cy < top + t.Height; ++cy)
            for (int cx = left; cx < left + t.Width; ++cx)
                SetMapAt(play, cx * 4, cy * 4, value);
    }
}

} // namespace

const char *LemmingStateName(LemmingState s) {
    static const char *const names[] = {
        "walker",  "jumper",  "faller",   "floater", "splatter", "climber",
        "hoister", "builder", "shrugger", "basher",  "miner",    "digger",
        "blocker", "ohno",    "exploder", "drowner", "burner",   "exiter",
    };
    return names[static_cast<int>(s)];
}

const char *SkillName(Skill s) {
    static const char *const names[] = {"climber", "floater", "bomber", "blocker",
                                        "builder", "basher",  "miner",  "digger"};
    return names[static_cast<int>(s)];
}

bool SkillFromName(const char *name, Skill &s) {
    for (int k = 0; k < SkillTypeCount; ++k)
        if (std::strcmp(name, SkillName(static_cast<Skill>(k))) == 0) {
            s = static_cast<Skill>(k);
            return true;
        }
    return false;
}

uint8_t MapAt(const PlayRecord &p, int x, int y) {
    const int cx = (x >> 2) + MapOriginCells, cy = (y >> 2) + MapOriginCells;
    if (cx < 0 || cy < 0 || cx >= MapCellsX || cy >= MapCellsY) return CellNone;
    return p.Map[cy * MapCellsX + cx];
}

void SetMapAt(PlayRecord &p, int x, int y, uint8_t value) {
    const int cx = (x >> 2) + MapOriginCells, cy = (y >> 2) + MapOriginCells;
    if (cx < 0 || cy < 0 || cx >= MapCellsX || cy >= MapCellsY) return;
    p.Map[cy * MapCellsX + cx] = value;
}

void StartPlay(PlayRecord &play, const LevelImageRecord &level, const uint8_t *terrainImages) {
    std::memset(play.Terrain, 0, sizeof play.Terrain);
    std::memset(play.Map, CellNone, sizeof play.Map);
    play.Objects.clear();
    play.Entrances.clear();
    play.Traps.assign(TriggeredObjectsMax, -1);
    play.Lemmings.clear();
    if (terrainImages != nullptr) ComposeTerrain(play, level, terrainImages);
    MarkSteel(play, level);
    AddObjects(play, level);

    // Words as the game reads them; the editor keeps their high bytes 0.
    play.LemmingCount = std::min<int>(GetLevelWord(level, OffsetLemmingCount), MaxLemmings);
    play.RescueCount = GetLevelWord(level, OffsetRescueCount);
    play.MinReleaseRate = std::clamp<int>(GetLevelWord(level, OffsetReleaseRate), 1, 99);
    play.ReleaseRate = play.MinReleaseRate;
    for (int k = 0; k < SkillTypeCount; ++k)
        play.SkillCounts[k] = std::min<int>(GetLevelWord(level, OffsetSkillCounts + 2 * k), 99);
    play.TimeLimit = std::min<int>(GetLevelWord(level, OffsetTimeLimit), 99);
    play.Minutes = play.TimeLimit;
    play.Seconds = 0;
    play.SubCounter = 0;
    play.Update = 0;
    play.Iteration = 0;
    play.ReleaseCountdown = FirstReleaseCountdown;
    play.Released = play.Removed = play.Saved = 0;
    play.EntrancesOpen = false;
    play.Nuking = false;
    play.NukeIndex = 0;
    play.NukeLemmingTotal = play.LemmingCount;
    play.Finished = false;
    play.Lemmings.reserve(static_cast<size_t>(play.LemmingCount));
}
