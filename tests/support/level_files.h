#pragma once
// Levels and level-file scripts shared by the tests that run the real
// program: an empty level written for it to load, the level it saved read
// back, and the script steps of the direct level-file commands.
#include <gtest/gtest.h>

#include <string>

#include "level/level_image.h"

// Reads the sample ground file of set 0 in dir into the library's ground
// data; false when the file is missing or of another size.
bool LoadSampleGround(const std::string &dir);

// A new level of graphic set 0 whose view starts at level x 0, so screen and
// level points are the same.
LevelImageRecord EmptyLevel();
void WriteLevel(const std::string &path, const LevelImageRecord &level);
// The level a run saved, or a test failure when it is missing or short.
::testing::AssertionResult ReadLevel(const std::string &path, LevelImageRecord &level);

// Script steps: load or save a level directly through the FILES menu.
std::string LoadDirectly(const std::string &name);
std::string SaveDirectly(const std::string &name);
