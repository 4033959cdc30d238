#pragma once
// What the file safety tests share: a picture of every entry of a directory
// to compare before and after, the awkward entries they plant, running the
// programs as an ordinary user, and a write failure injected by a file size
// limit.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/e2e.h"

// Every entry of a directory: its kind, permission bits, and for regular
// files the bytes (read as the test's own user), for links the target.
struct Entry {
    char Kind; // 'f' file, 'd' directory, 'p' pipe, 'l' link, '?' other
    unsigned Mode;
    std::vector<uint8_t> Bytes;
    std::string Link;
    bool operator==(const Entry &o) const {
        return Kind == o.Kind && Mode == o.Mode && Bytes == o.Bytes && Link == o.Link;
    }
};
using Snapshot = std::map<std::string, Entry>;
Snapshot TakeSnapshot(const std::string &dir);
// The names that differ between two snapshots, for a readable failure.
std::string SnapshotDifference(const Snapshot &before, const Snapshot &after);

// The sample data with a pack of four levels (pack.dat), a pack of one
// (one.dat), a pack of ten with 70000 bytes after its tenth level (big.dat,
// larger than a screen dump), a file of 3 MB (huge.dat) and a level
// (level.lvl): made once, copied into each case's directory.
const Snapshot &SampleFiles();

// The awkward entries: a pipe, a link to /dev/zero, a directory, a file of
// the given mode.
void PlantFifo(const std::string &path);
void PlantZeroLink(const std::string &path);
void PlantDirectory(const std::string &path);
void SetMode(const std::string &path, unsigned mode);
// The same as steps of a table, on a name inside the directory they are given.
using DirStep = std::function<void(const std::string &dir)>;
DirStep Fifo(const char *name);
DirStep ZeroLink(const char *name);
DirStep Folder(const char *name);
DirStep Mode(const char *name, unsigned mode);
extern const DirStep Nothing;

// The user the programs run as: an ordinary one, so that a file's own
// protection counts. When the tests run as root, the directory and all in it
// are handed to that user and the programs run through setpriv.
bool RunsAsRoot();
void HandDirectoryToUser(const std::string &dir);
// Runs a program of this build (an absolute path) as that user, with a
// time-out so that a read that blocks shows as a failure.
RunResult RunAsUser(const std::string &program, const std::vector<std::string> &args,
                    const std::string &cwd, const EnvList &env = {});
