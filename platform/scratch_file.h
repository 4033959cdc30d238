#pragma once
// A file the program keeps for itself in the working directory (the recovery
// file). Unlike the user's files it is only ever a regular file of that very
// name: a link is never followed, so nothing it points to can be touched.
// While a process uses the file it holds an advisory lock on it, which the
// kernel drops when the process dies: a file found locked belongs to a live
// process and is left alone.
//
// A ScratchFile is used by one thread at a time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ScratchFile {
    std::string Name;
    int LockFd = -1; // open on the file now under Name and locked; -1 when not held
};

enum class ScratchProbe : uint8_t {
    Missing,  // nothing of that name
    Taken,    // a regular file, now held (locked) through the ScratchFile
    InUse,    // locked by another process
    NotAFile, // a link, directory, device, pipe or socket: left alone
    NotOurs   // a regular file this user cannot open, write or remove
};

// Looks at name and, when it is a regular file that this user may write and
// remove and no other process holds, takes its lock. file.Name is set in any
// case; a file held before is let go first.
ScratchProbe TakeScratchFile(ScratchFile &file, const std::string &name);

// Reads the held file (at most limit bytes; false when it has more, or when
// it cannot be read).
bool ReadScratchFile(const ScratchFile &file, uint32_t limit, std::vector<uint8_t> &bytes);

enum class ScratchWrite : uint8_t {
    Done,
    Exists, // the file was not held and the name is taken: nothing written
    Failed
};
// Writes the whole content under a temporary name, synced and locked, and
// renames it into place: over the held file while the name still stands for
// it, otherwise only to a name that is free (a link is replaced, never
// followed). The new file is held afterwards.
ScratchWrite WriteScratchFile(ScratchFile &file, const uint8_t *data, size_t size);

// The held file goes (only when the name still stands for it); let go.
void RemoveScratchFile(ScratchFile &file);
// The held file is renamed to keptName (replacing what was there, never
// through a link); let go. False when it could not be renamed: it then stays
// and is let go.
bool KeepScratchFileAs(ScratchFile &file, const std::string &keptName);
// Lets go of the file and leaves it where it is.
void ReleaseScratchFile(ScratchFile &file);
