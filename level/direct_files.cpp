/*
 * Loads and saves level files that are exactly one level record, through the whole-file helpers,
 * and maps their statuses onto LevelFileStatus.
 */
#include "level/direct_files.h"

#include <cstring>
#include <vector>

#include "platform/whole_file.h"

LevelFileStatus ReadLevelFile(std::string_view name, LevelImageRecord &level, FileReadStatus *why) {
    std::vector<uint8_t> bytes;
    // At most LevelFileMaxBytes are read. A file that is too large counts as not a level rather
    // than as an open failure.
    const FileReadStatus read = ReadWholeFile(name, LevelFileMaxBytes, bytes);
    if (why != nullptr) *why = read;
    if (read == FileReadStatus::TooLarge) return LevelFileStatus::NotALevel;
    if (read != FileReadStatus::Done) return LevelFileStatus::OpenFailed;
    // The record is copied last and only at the exact size, so every failing path leaves level
    // untouched.
    if (bytes.size() != LevelImageBytes) return LevelFileStatus::NotALevel;
    std::memcpy(level.Bytes, bytes.data(), LevelImageBytes);
    return LevelFileStatus::Done;
}

LevelFileStatus WriteLevelFile(std::string_view name, const LevelImageRecord &level, bool replacing,
                               FileWriteStatus *why) {
    const FileWriteStatus written =
        ReplaceFileSafely(name, level.Bytes, LevelImageBytes,
                          replacing ? FileWriteMode::CreateOrReplace : FileWriteMode::CreateOnly,
                          FileBackup::FirstChange);
    if (why != nullptr) *why = written;
    if (written == FileWriteStatus::Done) return LevelFileStatus::Done;
    if (written == FileWriteStatus::BackupFailed) return LevelFileStatus::BackupFailed;
    // Any other write failure is reported according to the mode requested.
    return replacing ? LevelFileStatus::ReplaceFailed : LevelFileStatus::CreateFailed;
}
