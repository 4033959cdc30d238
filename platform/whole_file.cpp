#include "platform/whole_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <set>
#include <string>

#include "platform/file_steps.h"
#include "platform/files.h"

namespace {

// Never blocks on a pipe's open, never takes a terminal, never leaks.
constexpr int OpenFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

bool UsableName(std::string_view name) {
    return !name.empty() && name.find('\0') == std::string_view::npos;
}

// Reads until the end of the file or until more than limit bytes came.
bool ReadAll(int fd, uint32_t limit, std::vector<uint8_t> &bytes, bool &tooLarge) {
    tooLarge = false;
    uint8_t chunk[32768];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        if (bytes.size() + static_cast<size_t>(n) > limit) {
            tooLarge = true;
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

std::string BaseOf(const std::string &path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What is at the name now: nothing, a regular file (and whether this user
// could open it for writing), or something else.
struct Target {
    bool Exists = false;
    bool Regular = false;
    bool Writable = false;
    struct stat Stat {};
    std::string Path; // the file itself, symbolic links followed
};

Target Inspect(const std::string &resolved) {
    Target t;
    t.Path = resolved;
    struct stat link {};
    if (lstat(resolved.c_str(), &link) != 0) return t; // nothing there (or not reachable)
    t.Exists = true;
    if (S_ISLNK(link.st_mode)) {
        // The rename must replace the file the link points to, in its own
        // directory, and leave the link as it is.
        char real[PATH_MAX];
        if (realpath(resolved.c_str(), real) == nullptr) return t; // dangling: not a file
        t.Path = real;
    }
    if (stat(t.Path.c_str(), &t.Stat) != 0 || !S_ISREG(t.Stat.st_mode)) return t;
    t.Regular = true;
    // Opening for writing is the test of the file's own protection, which a
    // rename in a writable directory would otherwise go around.
    const int fd = open(t.Path.c_str(), O_WRONLY | OpenFlags);
    if (fd >= 0) {
        struct stat opened {};
        t.Writable = fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                     opened.st_ino == t.Stat.st_ino && opened.st_dev == t.Stat.st_dev;
        close(fd);
    }
    return t;
}

mode_t NewFileMode() {
    // umask can only be read by setting it: one thread at a time.
    static std::mutex reading;
    const std::lock_guard<std::mutex> hold(reading);
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A new file beside path, created exclusively, holding the data on the disk
// with the given mode. Its name is left in temporary; false when it could
// not be made (nothing is left behind).
bool WriteTemporary(const std::string &path, const uint8_t *data, size_t size, mode_t mode,
                    const struct stat *owner, std::string &temporary) {
    int fd = CreateTemporaryBeside(path, temporary);
    if (fd < 0) return false;
    // Ownership where the system allows it (root replacing a user's file),
    // then the permission bits; a setuid bit has no place on a data file.
    if (owner != nullptr && (owner->st_uid != geteuid() || owner->st_gid != getegid()))
        (void)!fchown(fd, owner->st_uid, owner->st_gid);
    bool ok = fchmod(fd, mode & 0777) == 0 && WriteAllTo(fd, data, size) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok) unlink(temporary.c_str());
    return ok;
}

constexpr std::string_view TemporaryMark = ".dravoli-";
constexpr std::string_view TemporaryEnd = ".tmp";

// The process id in a name CreateTemporaryBeside makes, or 0.
pid_t TemporaryOwner(std::string_view name) {
    if (name.size() < 2 || name[0] != '.' || !name.ends_with(TemporaryEnd)) return 0;
    const size_t mark = name.rfind(TemporaryMark);
    if (mark == std::string_view::npos || mark < 2) return 0;
    const std::string_view numbers =
        name.substr(mark + TemporaryMark.size(),
                    name.size() - mark - TemporaryMark.size() - TemporaryEnd.size());
    const size_t dash = numbers.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == numbers.size()) return 0;
    long long pid = 0;
    for (size_t i = 0; i < numbers.size(); ++i) {
        const char c = numbers[i];
        if (i == dash) continue;
        if (c < '0' || c > '9') return 0;
        if (i < dash) {
            pid = pid * 10 + (c - '0');
            if (pid > 0x3FFFFFFF) return 0;
        }
    }
    return static_cast<pid_t>(pid);
}

} // namespace

int CreateTemporaryBeside(const std::string &path, std::string &temporary) {
    static std::atomic<unsigned> counter{0};
    const std::string dir = DirectoryOf(path);
    // Short enough for any file system however long the name it stands beside.
    const std::string prefix = (dir == "/" ? "/" : dir + "/") + "." + BaseOf(path).substr(0, 64) +
                               std::string(TemporaryMark);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = prefix + std::to_string(getpid()) + "-" + std::to_string(counter++) +
                    std::string(TemporaryEnd);
        const int fd =
            open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

int RemoveStaleTemporaries(const std::string &dir) {
    DIR *d = opendir(dir.c_str());
    if (d == nullptr) return 0;
    int removed = 0;
    const std::string prefix = dir == "/" ? "/" : dir + "/";
    while (const dirent *e = readdir(d)) {
        const pid_t pid = TemporaryOwner(e->d_name);
        if (pid <= 0 || pid == getpid()) continue;
        // A process that still runs may be writing it (or one of another
        // user: kill answers EPERM).
        if (kill(pid, 0) == 0 || errno != ESRCH) continue;
        const std::string path = prefix + e->d_name;
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid())
            continue;
        if (unlink(path.c_str()) == 0) ++removed;
    }
    closedir(d);
    return removed;
}

FileReadStatus ReadWholeFile(std::string_view name, uint32_t limit, std::vector<uint8_t> &bytes) {
    bytes.clear();
    if (!UsableName(name)) return FileReadStatus::Missing;
    const std::string path = ResolveFileName(name);
    const int fd = open(path.c_str(), O_RDONLY | OpenFlags);
    if (fd < 0) {
        const int error = errno;
        struct stat st {};
        if (error == ENOENT || error == ENOTDIR)
            return lstat(path.c_str(), &st) == 0 ? FileReadStatus::NotAFile
                                                 : FileReadStatus::Missing;
        return error == ENXIO || error == EISDIR ? FileReadStatus::NotAFile
                                                 : FileReadStatus::Unreadable;
    }
    struct stat st {};
    FileReadStatus status = FileReadStatus::Done;
    if (fstat(fd, &st) != 0) {
        status = FileReadStatus::Unreadable;
    } else if (!S_ISREG(st.st_mode)) {
        status = FileReadStatus::NotAFile;
    } else if (static_cast<uint64_t>(st.st_size) > limit) {
        status = FileReadStatus::TooLarge;
    } else {
        bool tooLarge = false;
        const int flags = fcntl(fd, F_GETFL);
        if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        bytes.reserve(static_cast<size_t>(st.st_size));
        if (!ReadAll(fd, limit, bytes, tooLarge))
            status = tooLarge ? FileReadStatus::TooLarge : FileReadStatus::Unreadable;
    }
    close(fd);
    if (status != FileReadStatus::Done) bytes.clear();
    return status;
}

namespace {

// The files backed up in this session, by their real path: a replace gives
// the file a new inode, so only the path says it is the same file.
struct BackupSessionRecord {
    bool Keep = false;
    std::set<std::string> Kept;
};
BackupSessionRecord BackupSession;

// The largest file that is backed up: a level pack (a level file is smaller).
constexpr uint32_t BackupMaxBytes = LevelPackMaxBytes;

FileWriteStatus Replace(std::string_view name, const uint8_t *data, size_t size, FileWriteMode mode,
                        FileBackup backup, const mode_t *forcedMode);

std::string RealPathOf(const std::string &path) {
    char real[PATH_MAX];
    return realpath(path.c_str(), real) != nullptr ? std::string(real) : path;
}

// Keeps the old bytes of the checked target as resolved + "~", once a session.
bool BackUpTarget(const std::string &resolved, const Target &target) {
    if (!BackupSession.Keep || !target.Exists || !target.Regular) return true;
    const std::string key = RealPathOf(target.Path);
    if (BackupSession.Kept.count(key) != 0) return true;
    std::vector<uint8_t> old;
    if (ReadWholeFile(target.Path, BackupMaxBytes, old) != FileReadStatus::Done) return false;
    const mode_t mode = target.Stat.st_mode & 0777;
    if (Replace(resolved + "~", old.data(), old.size(), FileWriteMode::CreateOrReplace,
                FileBackup::None, &mode) != FileWriteStatus::Done)
        return false;
    BackupSession.Kept.insert(key);
    return true;
}

FileWriteStatus Replace(std::string_view name, const uint8_t *data, size_t size, FileWriteMode mode,
                        FileBackup backup, const mode_t *forcedMode) {
    if (!UsableName(name) || (data == nullptr && size > 0)) return FileWriteStatus::Failed;
    const std::string resolved = ResolveFileName(name);
    const Target target = Inspect(resolved);
    if (!target.Exists) {
        if (mode == FileWriteMode::ReplaceOnly) return FileWriteStatus::Missing;
        std::string temporary;
        if (!WriteTemporary(target.Path, data, size,
                            forcedMode != nullptr ? *forcedMode : NewFileMode(), nullptr,
                            temporary))
            return FileWriteStatus::Failed;
        // Something that appeared meanwhile is not replaced either.
        if (!RenameIntoFreeName(temporary, target.Path)) {
            const bool appeared = errno == EEXIST;
            unlink(temporary.c_str());
            return appeared ? FileWriteStatus::Exists : FileWriteStatus::Failed;
        }
        SyncDirectory(target.Path);
        return FileWriteStatus::Done;
    }
    if (!target.Regular) return FileWriteStatus::NotAFile;
    if (mode == FileWriteMode::CreateOnly) return FileWriteStatus::Exists;
    if (!target.Writable) return FileWriteStatus::NotWritable;
    std::string temporary;
    if (!WriteTemporary(target.Path, data, size,
                        forcedMode != nullptr ? *forcedMode : target.Stat.st_mode, &target.Stat,
                        temporary))
        return FileWriteStatus::Failed;
    // Backed up only once the new content is ready to go in: a write that
    // fails leaves no backup behind either.
    if (backup == FileBackup::FirstChange && !BackUpTarget(resolved, target)) {
        unlink(temporary.c_str());
        return FileWriteStatus::BackupFailed;
    }
    // The file must still be the one that was checked.
    struct stat now {};
    if (stat(target.Path.c_str(), &now) != 0 || !SameIdentity(now, target.Stat) ||
        rename(temporary.c_str(), target.Path.c_str()) != 0) {
        unlink(temporary.c_str());
        return FileWriteStatus::Failed;
    }
    SyncDirectory(target.Path);
    return FileWriteStatus::Done;
}

} // namespace

FileWriteStatus ReplaceFileSafely(std::string_view name, const uint8_t *data, size_t size,
                                  FileWriteMode mode, FileBackup backup) {
    return Replace(name, data, size, mode, backup, nullptr);
}

void KeepBackups(bool on) {
    BackupSession.Keep = on;
}

bool BackUpFileOnce(std::string_view name) {
    if (!UsableName(name)) return true;
    const std::string resolved = ResolveFileName(name);
    const Target target = Inspect(resolved);
    // A file this user may not change is not going to be deleted either.
    if (!target.Writable) return true;
    return BackUpTarget(resolved, target);
}

std::string BackupNameOf(std::string_view name) {
    return std::string(name) + "~";
}

void ForgetBackups() {
    BackupSession.Kept.clear();
}

bool WriteFileSafely(std::string_view name, const uint8_t *data, uint32_t size) {
    return ReplaceFileSafely(name, data, size, FileWriteMode::CreateOrReplace) ==
           FileWriteStatus::Done;
}

bool SameFile(std::string_view a, std::string_view b) {
    if (!UsableName(a) || !UsableName(b)) return false;
    const std::string pathA = ResolveFileName(a);
    const std::string pathB = ResolveFileName(b);
    struct stat sa {};
    struct stat sb {};
    if (stat(pathA.c_str(), &sa) == 0 && stat(pathB.c_str(), &sb) == 0) return SameIdentity(sa, sb);
    return NamesMatchIgnoringCase(pathA, pathB);
}

const char *FileReadStatusText(FileReadStatus status) {
    switch (status) {
    case FileReadStatus::Done:
        return "was read";
    case FileReadStatus::Missing:
        return "does not exist";
    case FileReadStatus::Unreadable:
        return "cannot be read";
    case FileReadStatus::NotAFile:
        return "is not a regular file";
    case FileReadStatus::TooLarge:
        return "is too large";
    }
    return "cannot be read";
}

const char *FileWriteStatusText(FileWriteStatus status) {
    switch (status) {
    case FileWriteStatus::Done:
        return "was written";
    case FileWriteStatus::NotAFile:
        return "is not a regular file";
    case FileWriteStatus::NotWritable:
        return "is write-protected";
    case FileWriteStatus::Exists:
        return "already exists";
    case FileWriteStatus::Missing:
        return "does not exist";
    case FileWriteStatus::Failed:
        return "could not be written";
    case FileWriteStatus::BackupFailed:
        return "could not be backed up";
    }
    return "could not be written";
}
