#pragma once
// The level check: the dialog that chooses what to check, and the check itself with its questions.
#include <cstdint>

// kinds: the sum of the bits of the kinds to check.
void CheckLevel(uint8_t kinds);
void LevelCheckDialog();
