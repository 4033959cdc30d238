/*
 * Renames a file the way DOS names work, where a name matches a file ignoring case. Both names are
 * first resolved to an existing directory entry that differs only in ASCII case, and a symbolic
 * link at the target is followed to the file it points at. A directory target is refused. When a
 * file is being replaced, the source first takes the target's permission bits, and the source is
 * always flushed to the disk before the rename. After the rename the target's directory is synced.
 * Every outcome lands in FileResult and FileError, as in the other file operations.
 */
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace {

// Examples: "a/b/c" gives "a/b", a bare "name" gives ".", and "/x" gives "/".
std::string DirectoryOf(const std::string &path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Folds lowercase ASCII to upper on both sides, so "Level" matches "LEVEL". The check for a
// terminator stops b from being read past its end when it is shorter, and the final check rejects
// a longer b ("ab" against "abc").
bool SameIgnoringCase(const std::string &a, const char *b) {
    size_t n = a.size();
    for (size_t i = 0; i < n; ++i) {
        if (b[i] == '\0') return false;
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return false;
    }
    return b[n] == '\0';
}

// The file the other file operations would take for this name: the name as
// typed when it exists, else the one entry of its directory that matches it
// ignoring case, else the name as typed (a new file).
std::string ExistingSpelling(const std::string &name) {
    struct stat st;
    // A name that exists as typed wins, even when other case variants of it exist.
    if (lstat(name.c_str(), &st) == 0) return name;
    std::string dir = DirectoryOf(name);
    size_t slash = name.rfind('/');
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    DIR *d = opendir(dir.c_str());
    if (d == nullptr) return name;
    std::string found;
    int matches = 0;
    while (dirent *entry = readdir(d)) {
        if (SameIgnoringCase(base, entry->d_name)) {
            found = entry->d_name;
            ++matches;
        }
    }
    closedir(d);
    // No match, or several matches (typed "x.dat" with both "X.DAT" and "X.dat" present), keeps
    // the typed name.
    if (matches != 1) return name;
    return slash == std::string::npos ? found : name.substr(0, slash + 1) + found;
}

// A zero errno becomes EIO, so FileError is never 0 after a failure.
void Fail(int error) {
    FileResult = FileFailed;
    FileError = static_cast<uint16_t>(error != 0 ? error : EIO);
}

} // namespace

void FileRename(std::string_view oldName, std::string_view newName) {
    FileError = 0;
    // A name must not end early at a hidden terminator and so name another file.
    if (oldName.empty() || newName.empty() || oldName.find('\0') != std::string_view::npos ||
        newName.find('\0') != std::string_view::npos)
        return Fail(oldName.empty() || newName.empty() ? ENOENT : EINVAL);
    std::string from = ExistingSpelling(std::string(oldName));
    std::string to = ExistingSpelling(std::string(newName));

    struct stat target;
    // rename would replace a symbolic link itself; resolving it makes the file the link points at
    // take the new contents, and stat then re-tests that file.
    bool replacing = lstat(to.c_str(), &target) == 0;
    if (replacing && S_ISLNK(target.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(to.c_str(), resolved) == nullptr) return Fail(errno);
        to = resolved;
        replacing = stat(to.c_str(), &target) == 0;
    }
    if (replacing && S_ISDIR(target.st_mode)) return Fail(EISDIR);

    int fd = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(errno);
    // The mask 07777 keeps only the permission bits of st_mode, so the replaced file keeps its
    // mode.
    if (replacing && fchmod(fd, target.st_mode & 07777) != 0) {
        int error = errno;
        close(fd);
        return Fail(error);
    }
    // The data reaches the disk before the name changes, so the target name never stands for
    // contents that are not yet written.
    if (fsync(fd) != 0) {
        int error = errno;
        close(fd);
        return Fail(error);
    }
    close(fd);

    if (rename(from.c_str(), to.c_str()) != 0) return Fail(errno);

    // Make the new directory entry itself durable.
    int dir = open(DirectoryOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A directory that cannot be opened is not an error here, because the rename has already
    // happened.
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    FileResult = 0;
}
