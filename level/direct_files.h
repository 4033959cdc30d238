#pragma once
// Directly saved level files: exactly the 2048 bytes of the level record.
#include <cstdint>
#include <string>
#include <string_view>

#include "level/level_image.h"
#include "platform/whole_file.h"

enum class LevelFileStatus : uint8_t {
    Done,
    OpenFailed,    // the file cannot be opened (or read)
    NotALevel,     // its length is not 2048
    CreateFailed,  // a new file could not be written
    ReplaceFailed, // an existing file could not be replaced; it is as it was
    BackupFailed   // its backup could not be written; it is as it was
};

// Reads the file into `level` when it is exactly 2048 bytes and all of them
// could be read; on any failure `level` is untouched. Only a regular file is
// read, and never more than a level's bytes. `why`, when given, receives
// what the file read came to.
LevelFileStatus ReadLevelFile(std::string_view name, LevelImageRecord &level,
                              FileReadStatus *why = nullptr);

// Writes the record unchanged (its own version mark included) to `name`,
// through a safe replace. Without `replacing` only a name that does not exist
// is written (an existing one, whatever it is, is a CreateFailed); with it an
// existing regular file that this user may write is replaced, keeping its
// permission bits, and backed up first when backups are kept (KeepBackups).
// `why`, when given, receives what the write came to.
LevelFileStatus WriteLevelFile(std::string_view name, const LevelImageRecord &level, bool replacing,
                               FileWriteStatus *why = nullptr);
