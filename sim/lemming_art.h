#pragma once
// The lemmings' animations and the terrain masks of bashers, miners and
// explosions: from the game's main.dat when it is in the directory, else our
// own art from assets/lemmings. Frame counts, sizes, foot positions and loop
// flags are the same either way: they are mechanics, not only pictures.
#include <cstddef>
#include <cstdint>
#include <vector>

enum class Animation : uint8_t {
    WalkerRight,
    JumperRight,
    WalkerLeft,
    JumperLeft,
    Digger,
    ClimberRight,
    ClimberLeft,
    Drowner,
    HoisterRight,
    HoisterLeft,
    BuilderRight,
    BuilderLeft,
    BasherRight,
    BasherLeft,
    MinerRight,
    MinerLeft,
    FallerRight,
    FallerLeft,
    FloaterRight,
    FloaterLeft,
    Splatter,
    Exiter,
    Burner,
    Blocker,
    ShruggerRight,
    ShruggerLeft,
    Ohno,
    Exploder,
};
constexpr int AnimationCount = 28;

struct AnimationShape {
    uint16_t Offset; // in section 0 of main.dat
    uint8_t Frames;
    uint8_t Width;
    uint8_t Height;
    uint8_t Planes;
    uint8_t FootX;
    uint8_t FootY;
    bool Loops;
};
extern const AnimationShape AnimationShapes[AnimationCount];

// The same animation facing the other way (itself when it has no direction).
Animation MirroredAnimation(Animation a);

constexpr int BashMaskWidth = 16, BashMaskHeight = 10, BashMaskFrames = 4;
constexpr int MineMaskWidth = 16, MineMaskHeight = 13, MineMaskFrames = 2;
constexpr int ExplosionMaskWidth = 16, ExplosionMaskHeight = 22;

// Pictures: one byte per pixel, colours 0..15 of the level's palette, 0
// transparent; frames one after another. Masks: 1 = remove terrain.
struct LemmingArtRecord {
    std::vector<uint8_t> Frames[AnimationCount];
    uint8_t BashMasks[2][BashMaskFrames][BashMaskHeight][BashMaskWidth]; // [0] right, [1] left
    uint8_t MineMasks[2][MineMaskFrames][MineMaskHeight][MineMaskWidth];
    uint8_t ExplosionMask[ExplosionMaskHeight][ExplosionMaskWidth];
    bool FromGame; // taken from main.dat
};
extern LemmingArtRecord LemmingArt;

// Picture of frame f (clamped to the animation's frames) of animation a.
const uint8_t *AnimationFrame(Animation a, int f);

enum class LemmingArtSource : uint8_t {
    Game,    // main.dat was found and read
    Own,     // no main.dat: our own art
    Damaged, // main.dat was found but could not be used: our own art
};
// Fills LemmingArt from "main.dat" in the current directory (the name
// matched without regard to case, read with a size limit) or with our own art.
LemmingArtSource LoadLemmingArt();
// Our own art, whatever is in the directory.
void UseOwnLemmingArt();
// main.dat's contents; false (LemmingArt unchanged) when they do not hold
// the two sections in the expected sizes.
bool LoadLemmingArtBytes(const uint8_t *file, size_t size);
