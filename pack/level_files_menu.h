#pragma once
// The level files menu: loading, storing and removing levels in compressed
// level packs, and the direct level file operations.
#include <cstdint>

// Opens the menu; returns when the user leaves it or after a successful
// action. Reads CommandLinePack on the first call after start-up.
void LevelFilesMenu();
