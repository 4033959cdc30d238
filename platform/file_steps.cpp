/*
 * These are the POSIX steps for putting a new file in place: write every byte, compare file
 * identities, sync a directory, and move a file into a name without replacing what is there.
 */
#include "platform/file_steps.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

std::string DirectoryOf(const std::string &path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool SameIdentity(const struct stat &a, const struct stat &b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Interrupted writes are retried. A write that returns 0 counts as a failure, so the loop cannot
// spin forever.
bool WriteAllTo(int fd, const uint8_t *data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void SyncDirectory(const std::string &path) {
    const int dir = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    fsync(dir);
    close(dir);
}

bool RenameIntoFreeName(const std::string &temporary, const std::string &path) {
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL or ENOSYS means the flag or the call is unsupported. Any other error, such as EEXIST
    // when path is taken, is a real failure.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: a hard link cannot
    // replace either.
    if (link(temporary.c_str(), path.c_str()) != 0) return false;
    // Failing to remove the temporary name is ignored, because path already holds the file.
    unlink(temporary.c_str());
    return true;
}
