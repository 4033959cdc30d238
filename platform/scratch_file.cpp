#include "platform/scratch_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_steps.h"
#include "platform/whole_file.h"

namespace {

constexpr int ReadFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Whether the name still stands for the file open on fd.
bool NameHolds(const std::string &name, int fd) {
    struct stat held {};
    struct stat now {};
    return fstat(fd, &held) == 0 && lstat(name.c_str(), &now) == 0 && SameIdentity(held, now);
}

// The file's own protection (opening for writing) and the directory's
// (removing needs write access to it, and a sticky directory keeps other
// users' files from us).
bool MayWriteAndRemove(const std::string &name, const struct stat &file) {
    const int fd = open(name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat opened {};
    const bool same = fstat(fd, &opened) == 0 && SameIdentity(opened, file);
    close(fd);
    if (!same) return false;
    const std::string dir = DirectoryOf(name);
    struct stat d {};
    if (faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0 ||
        stat(dir.c_str(), &d) != 0)
        return false;
    const uid_t me = geteuid();
    return !(d.st_mode & S_ISVTX) || me == 0 || file.st_uid == me || d.st_uid == me;
}

} // namespace

ScratchProbe TakeScratchFile(ScratchFile &file, const std::string &name) {
    ReleaseScratchFile(file);
    file.Name = name;
    // A writer renames a new file over the old one: the name may move on
    // between the open and the lock, so look again a few times.
    for (int attempt = 0; attempt < 5; ++attempt) {
        struct stat named {};
        if (lstat(name.c_str(), &named) != 0)
            return errno == ENOENT ? ScratchProbe::Missing : ScratchProbe::NotOurs;
        if (!S_ISREG(named.st_mode)) return ScratchProbe::NotAFile;
        const int fd = open(name.c_str(), ReadFlags);
        if (fd < 0) {
            if (errno == ENOENT) continue;
            return errno == ELOOP ? ScratchProbe::NotAFile : ScratchProbe::NotOurs;
        }
        struct stat opened {};
        if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            close(fd);
            return ScratchProbe::NotAFile;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            close(fd);
            return error == EWOULDBLOCK ? ScratchProbe::InUse : ScratchProbe::NotOurs;
        }
        if (!NameHolds(name, fd)) {
            close(fd);
            continue;
        }
        if (!MayWriteAndRemove(name, opened)) {
            close(fd);
            return ScratchProbe::NotOurs;
        }
        file.LockFd = fd;
        return ScratchProbe::Taken;
    }
    return ScratchProbe::InUse;
}

bool ReadScratchFile(const ScratchFile &file, uint32_t limit, std::vector<uint8_t> &bytes) {
    bytes.clear();
    if (file.LockFd < 0) return false;
    uint8_t chunk[4096];
    off_t at = 0;
    for (;;) {
        const ssize_t n = pread(file.LockFd, chunk, sizeof chunk, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (bytes.size() + static_cast<size_t>(n) > limit) {
            bytes.clear();
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
        at += n;
    }
}

ScratchWrite WriteScratchFile(ScratchFile &file, const uint8_t *data, size_t size) {
    if (file.Name.empty() || (data == nullptr && size > 0)) return ScratchWrite::Failed;
    std::string temporary;
    const int fd = CreateTemporaryBeside(file.Name, temporary);
    if (fd < 0) return ScratchWrite::Failed;
    // Locked before it appears under the name: the name never stands for an
    // unlocked file while this process uses it.
    bool ok = WriteAllTo(fd, data, size) && fsync(fd) == 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
    ScratchWrite result = ScratchWrite::Failed;
    if (ok) {
        if (file.LockFd >= 0 && NameHolds(file.Name, file.LockFd)) {
            ok = rename(temporary.c_str(), file.Name.c_str()) == 0;
        } else {
            // Not held, or removed or replaced behind our back: only a free
            // name is taken, so another process's file is never replaced.
            ok = RenameIntoFreeName(temporary, file.Name);
            if (!ok && errno == EEXIST) result = ScratchWrite::Exists;
        }
    }
    if (!ok) {
        unlink(temporary.c_str());
        close(fd);
        return result;
    }
    SyncDirectory(file.Name);
    if (file.LockFd >= 0) close(file.LockFd);
    file.LockFd = fd;
    return ScratchWrite::Done;
}

void RemoveScratchFile(ScratchFile &file) {
    if (file.LockFd >= 0 && NameHolds(file.Name, file.LockFd)) unlink(file.Name.c_str());
    ReleaseScratchFile(file);
}

bool KeepScratchFileAs(ScratchFile &file, const std::string &keptName) {
    const bool kept = file.LockFd >= 0 && NameHolds(file.Name, file.LockFd) &&
                      rename(file.Name.c_str(), keptName.c_str()) == 0;
    if (kept) SyncDirectory(keptName);
    ReleaseScratchFile(file);
    return kept;
}

void ReleaseScratchFile(ScratchFile &file) {
    if (file.LockFd >= 0) close(file.LockFd);
    file.LockFd = -1;
}
