#pragma once
// The level check's findings: parts the loaded graphic set cannot draw and
// parts that lie wholly outside the level area. Only finds and removes; the
// questions are the dialog's.
#include <cstdint>
#include <vector>

#include "level/level_image.h"

// The kinds of problem, as bits of the check's argument, in the order they
// are handled.
constexpr uint8_t CheckInvalidObjects = 0x01;
constexpr uint8_t CheckInvalidTerrain = 0x02;
constexpr uint8_t CheckObjectsOutside = 0x04;
constexpr uint8_t CheckTerrainOutside = 0x08;
constexpr uint8_t CheckSteelOutside = 0x10;
constexpr uint8_t CheckAllKinds = 0x1F;
constexpr int CheckKindCount = 5;
constexpr uint8_t CheckKindOrder[CheckKindCount] = {CheckInvalidObjects, CheckInvalidTerrain,
                                                    CheckObjectsOutside, CheckTerrainOutside,
                                                    CheckSteelOutside};

// The PartType a kind is about (PartNone for anything but one kind bit).
uint8_t CheckKindPartType(uint8_t kind);

// Slot or entry numbers of the parts with problem `kind` (one bit), ascending.
// Objects whose number has no descriptor (16 and above) count as invalid.
std::vector<int16_t> FindLevelProblems(const LevelImageRecord &level, uint8_t kind);

// Removes the parts FindLevelProblems gave for `kind` from LevelImage through
// RemovePart; the Selection's Type and Index are the same afterwards.
void RemoveFoundParts(uint8_t kind, const std::vector<int16_t> &numbers);
