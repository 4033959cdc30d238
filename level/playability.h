#pragma once
// What keeps a level from being played, beside the check's part problems:
// no way in, no way out, counts the game cannot play. Only finds; nothing is
// changed.
#include <cstdint>

#include "level/level_image.h"

// Object number 1 is the entrance in every set of the game; the game lets
// lemmings out of at most four.
constexpr uint8_t EntranceObjectNumber = 1;
constexpr int MaxEntrances = 4;

// Findings, as bits, in the order they are reported.
constexpr uint8_t PlayNoEntrance = 0x01;
constexpr uint8_t PlayNoExit = 0x02;
constexpr uint8_t PlaySaveMoreThanOut = 0x04;
constexpr uint8_t PlayNoLemmings = 0x08;
constexpr uint8_t PlayNoTime = 0x10;
constexpr uint8_t PlayTooManyEntrances = 0x20;

struct PlayFindings {
    uint8_t Problems; // the bits above; 0 when the level can be played
    int Entrances;    // used object slots holding the entrance
};

// Exits are objects whose descriptor in the loaded set has the exit effect.
PlayFindings FindPlayProblems(const LevelImageRecord &level);
