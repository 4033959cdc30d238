#pragma once
// The pieces of the sample data generator. Each writes its files into dir
// and returns false (after printing why on standard error) when it could not.
#include <string>

bool WriteSampleDataFile(const std::string& dir);    // dravoli.dat
bool WriteSampleGraphicSets(const std::string& dir); // ground<N>o.dat and image files
bool WriteSampleLevels(const std::string& dir);      // level000.dat, sample.lvl
