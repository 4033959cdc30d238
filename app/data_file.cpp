/*
 * Accepts the data file only when its size is exact and its stored checksum matches the one
 * computed from ChecksummedFrom to the end. The little-endian version and tag must also match. A
 * size or checksum failure returns Corrupted before the version is read.
 */
#include "app/data_file.h"

#include "level/level_image.h"

DataFileStatus CheckDataFile(const uint8_t *bytes, size_t count) {
    if (count != DataFileBytes) return DataFileStatus::Corrupted;
    if (StoredDataFileChecksum(bytes) !=
        DataFileChecksum(bytes + ChecksummedFrom, DataFileBytes - ChecksummedFrom))
        return DataFileStatus::Corrupted;
    uint16_t version =
        static_cast<uint16_t>(bytes[DataFileVersionOffset] | bytes[DataFileVersionOffset + 1] << 8);
    if (version != ProgramVersion || bytes[VersionTagOffset] != VersionTag)
        return DataFileStatus::VersionMismatch;
    return DataFileStatus::Accepted;
}
