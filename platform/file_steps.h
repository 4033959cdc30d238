#pragma once
// The small POSIX steps that the whole-file writer and the program's own
// scratch file both take when they put a new file in place.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

// The directory part of a path ("." for a bare name, "/" at the root).
std::string DirectoryOf(const std::string &path);
// The two are the same file (device and inode).
bool SameIdentity(const struct stat &a, const struct stat &b);
// Writes all size bytes to fd; false when any could not be written.
bool WriteAllTo(int fd, const uint8_t *data, size_t size);
// Makes a rename or removal in the path's directory lasting.
void SyncDirectory(const std::string &path);
// Puts the file temporary in the place of path, which must not exist (an
// existing one is never replaced). False when it could not.
bool RenameIntoFreeName(const std::string &temporary, const std::string &path);
