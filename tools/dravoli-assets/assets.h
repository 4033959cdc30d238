#pragma once
// The pieces of the sample data generator. Each writes its files into dir
// and returns false (after printing why on standard error) when it could not.
#include <cstdint>
#include <string>
#include <vector>

bool WriteSampleDataFile(const std::string &dir);    // dravoli.dat
bool WriteSampleGraphicSets(const std::string &dir); // ground<N>o.dat and image files
bool WriteSampleSpecialSet(const std::string &dir);  // vgaspec0.dat
bool WriteSampleLevels(const std::string &dir);      // level000.dat, sample.lvl, extended.lvl

// Writes one file through the platform's safe writer: it holds either its
// old content or all of the new, and a name that is no regular file or is
// write-protected is left alone. False after printing why.
bool WriteAssetFile(const std::string &path, const std::vector<uint8_t> &bytes);
