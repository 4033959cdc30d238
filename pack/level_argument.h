#pragma once
// The tools' way of naming a level on the command line: a 2048-byte level
// file, or PACK:N for level N of a level pack, counted from 0 as the editor
// lists them.
#include <string>

#include "level/level_image.h"

// Reads the named level into `level` (its terrain list packed as the editor
// packs it); `path` is the file it came from. False with a message in `error`.
bool LoadLevelArgument(const std::string &given, LevelImageRecord &level, std::string &path,
                       std::string &error);
