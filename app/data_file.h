#pragma once
// The program's own data file "dravoli.dat": the test start-up applies before
// it trusts a byte of it. The layout and the checksum live in the platform
// layer, where the dialogs can reach them too.
#include <cstddef>
#include <cstdint>

#include "platform/data_file_layout.h"
#include "ui/color_scheme.h" // ColorSchemeBytes: 48 entries of red, green, blue

enum class DataFileStatus : uint8_t { Accepted, Corrupted, VersionMismatch };
// Start-up's acceptance test of a whole file as read (count bytes).
DataFileStatus CheckDataFile(const uint8_t *bytes, size_t count);
