#pragma once
// Levels, scripts and screen checks shared by the menu tests, which run the
// real program headless in a directory of sample data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_image.h"
#include "support/e2e.h"
#include "support/level_files.h"
#include "support/screen_checks.h"

// A part of the sample graphic set 0 and its size.
struct SamplePart {
    int Number = -1;
    int Width = 0;
    int Height = 0;
};

// The first valid object and terrain piece of set 0 that fit the given size.
SamplePart SampleObject(const std::string &dir, int maxWidth, int maxHeight);
SamplePart SamplePiece(const std::string &dir, int maxWidth, int maxHeight);

// The script step that quits.
extern const char *const Quit;

// Runs the script in dir; true when the program ended normally.
::testing::AssertionResult RunScript(const std::string &dir, const std::string &script);
