#pragma once
// Whole files: read with a size limit, replace safely. Every file the
// program or its tools write goes through here, so that a failed write never
// costs the old file.
#include <cstdint>
#include <string_view>

// Writes `size` bytes as the whole new content of the file `name`. The bytes
// go to a temporary file in the same directory, which then takes the place
// of the old file; on any failure the temporary file is removed and a file
// that existed stays exactly as it was. True when the new content is in place.
bool WriteFileSafely(std::string_view name, const uint8_t *data, uint32_t size);
