// File access on POSIX descriptors standing for DOS handles. Every outcome is
// left in FileResult, FileError and FilePosition; nothing here throws or prints.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bitset>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

uint16_t FileResult = 0;
uint16_t FileError = 0;
int32_t FilePosition = 0;

namespace {

// Handles this layer opened. Anything else (a stale handle, 0xFFFF from a
// failed open, a descriptor of the display or the console) is refused rather
// than read, written or closed behind its owner's back.
std::bitset<0x10000> OpenHandles;
// Handles written to since they were opened: flushed to the disk on close.
std::bitset<0x10000> WrittenHandles;

void Fail(int error) {
    FileResult = FileFailed;
    FileError = (error > 0 && error <= 0xFFFF) ? static_cast<uint16_t>(error) : uint16_t{EIO};
}

bool CheckHandle(uint16_t handle) {
    if (handle == FileFailed || !OpenHandles.test(handle)) {
        Fail(EBADF);
        return false;
    }
    return true;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// A name as the host should see it, or false when it cannot name a file (the
// error is then in error).
bool CheckName(std::string_view name, int &error) {
    if (name.empty()) {
        error = ENOENT;
        return false;
    }
    // The name ends where the system would see its terminator; a hidden tail
    // must not make it name another file than the one shown.
    if (name.find('\0') != std::string_view::npos) {
        error = EINVAL;
        return false;
    }
    return true;
}

// DOS names are case-insensitive and the game's files come in capitals: when
// the name does not exist as typed, take the one entry of its directory that
// matches it ignoring ASCII case. Several matches are ambiguous: keep the name.
std::string ResolveName(std::string_view name) {
    std::string typed(name);
    struct stat st {};
    if (lstat(typed.c_str(), &st) == 0 || errno != ENOENT) return typed;

    const size_t slash = typed.rfind('/');
    const std::string prefix =
        slash == std::string::npos ? std::string() : typed.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? typed : typed.substr(slash + 1);
    if (base.empty() || base == "." || base == "..") return typed;

    DIR *dir = opendir(prefix.empty() ? "." : prefix.c_str());
    if (dir == nullptr) return typed;
    std::string match;
    int matches = 0;
    while (const dirent *entry = readdir(dir)) {
        const std::string_view entryName(entry->d_name);
        if (entryName == "." || entryName == "..") continue;
        if (EqualIgnoringAsciiCase(entryName, base)) {
            match.assign(entryName);
            ++matches;
        }
    }
    closedir(dir);
    return matches == 1 ? prefix + match : typed;
}

// Takes a freshly opened descriptor: only plain files are files here (a
// directory, a pipe or a device is refused like a missing file).
bool AdoptDescriptor(int fd, bool truncate) {
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        const int error = errno;
        close(fd);
        Fail(error);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        Fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        return false;
    }
    if (fd >= FileFailed) {
        // Does not fit a 16-bit handle.
        close(fd);
        Fail(EMFILE);
        return false;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1 ||
        (truncate && ftruncate(fd, 0) != 0)) {
        const int error = errno;
        close(fd);
        Fail(error);
        return false;
    }
    OpenHandles.set(static_cast<size_t>(fd));
    WrittenHandles.reset(static_cast<size_t>(fd));
    FileResult = static_cast<uint16_t>(fd);
    return true;
}

// Opened without blocking (a pipe's open would wait for a writer) and without
// taking a terminal; AdoptDescriptor checks what it is.
constexpr int CommonOpenFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

} // namespace

void FileOpen(std::string_view name, uint8_t access) {
    FileError = 0;
    int error = 0;
    if (!CheckName(name, error)) return Fail(error);
    int mode = 0;
    switch (access) {
    case 0:
        mode = O_RDONLY;
        break;
    case 1:
        mode = O_WRONLY;
        break;
    case 2:
        mode = O_RDWR;
        break;
    default:
        return Fail(EINVAL);
    }
    const std::string path = ResolveName(name);
    const int fd = open(path.c_str(), mode | CommonOpenFlags);
    if (fd < 0) return Fail(errno);
    AdoptDescriptor(fd, false);
}

void FileCreate(std::string_view name, uint8_t attributes) {
    FileError = 0;
    int error = 0;
    if (!CheckName(name, error)) return Fail(error);
    // Attribute bit 0 is DOS's read-only; the handle is still open for writing.
    const mode_t permissions = (attributes & 1) ? 0444 : 0666;
    const std::string path = ResolveName(name);
    // Truncated only once it is known to be a plain file.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | CommonOpenFlags, permissions);
    if (fd < 0) return Fail(errno);
    AdoptDescriptor(fd, true);
}

void FileClose(uint16_t handle) {
    FileError = 0;
    if (!CheckHandle(handle)) return;
    // DOS wrote its buffers to the disk on close; a level that is reported
    // saved must be on the disk, and a late write error must reach the caller.
    int error = 0;
    if (WrittenHandles.test(handle) && fsync(handle) != 0 && errno != EINVAL) error = errno;
    OpenHandles.reset(handle);
    WrittenHandles.reset(handle);
    if (close(handle) != 0 && errno != EINTR && error == 0) error = errno;
    if (error != 0) return Fail(error);
    FileResult = 0;
}

void FileRead(uint16_t handle, uint16_t count, void *buffer) {
    FileError = 0;
    if (!CheckHandle(handle)) return;
    if (count > 0 && buffer == nullptr) return Fail(EINVAL);
    auto *bytes = static_cast<unsigned char *>(buffer);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = read(handle, bytes + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(errno);
        }
        if (n == 0) break; // end of the file: a short read, not a failure
        done += static_cast<size_t>(n);
    }
    FileResult = static_cast<uint16_t>(done);
}

void FileWrite(uint16_t handle, uint16_t count, const void *buffer) {
    FileError = 0;
    if (!CheckHandle(handle)) return;
    if (count > 0 && buffer == nullptr) return Fail(EINVAL);
    const auto *bytes = static_cast<const unsigned char *>(buffer);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = write(handle, bytes + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Part of the record may be on the disk, but not all of it: that
            // is a failed write, never a short success a caller could miss.
            return Fail(errno);
        }
        if (n == 0) return Fail(ENOSPC);
        WrittenHandles.set(handle);
        done += static_cast<size_t>(n);
    }
    FileResult = static_cast<uint16_t>(done);
}

void FileDelete(std::string_view name) {
    FileError = 0;
    int error = 0;
    if (!CheckName(name, error)) return Fail(error);
    const std::string path = ResolveName(name);
    // Unlinking needs only the directory's permission; the file's own
    // protection must hold as it did on DOS, where a read-only file cannot
    // be deleted.
    const int fd = open(path.c_str(), O_WRONLY | CommonOpenFlags);
    if (fd < 0) return Fail(errno);
    struct stat st {};
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    close(fd);
    if (!regular) return Fail(EINVAL);
    if (unlink(path.c_str()) != 0) return Fail(errno);
    FileResult = 0;
}

std::string ResolveFileName(std::string_view name) {
    return ResolveName(name);
}

bool NamesMatchIgnoringCase(std::string_view a, std::string_view b) {
    return EqualIgnoringAsciiCase(a, b);
}

namespace {

void SeekTo(uint16_t handle, off_t offset, int whence) {
    const off_t position = lseek(handle, offset, whence);
    if (position < 0) return Fail(errno);
    if (position > INT32_MAX) return Fail(EOVERFLOW);
    FilePosition = static_cast<int32_t>(position);
    FileResult = 0;
}

} // namespace

void FileSeek(uint16_t handle, int32_t position, uint8_t origin) {
    FileError = 0;
    if (!CheckHandle(handle)) return;
    int whence = SEEK_SET;
    switch (origin) {
    case 0:
        whence = SEEK_SET;
        break;
    case 1:
        whence = SEEK_CUR;
        break;
    case 2:
        whence = SEEK_END;
        break;
    default:
        return Fail(EINVAL);
    }
    SeekTo(handle, position, whence);
}

void FileSize(uint16_t handle) {
    FileError = 0;
    if (!CheckHandle(handle)) return;
    SeekTo(handle, 0, SEEK_END);
}

namespace {

// A "Name: value kB" line of a /proc file, in bytes; 0 when it is missing.
uint64_t ReadProcKilobytes(const char *path, const char *key) {
    std::FILE *file = std::fopen(path, "re");
    if (file == nullptr) return 0;
    char line[256];
    const size_t keyLength = std::strlen(key);
    uint64_t result = 0;
    while (std::fgets(line, sizeof line, file) != nullptr) {
        if (std::strncmp(line, key, keyLength) != 0 || line[keyLength] != ':') continue;
        unsigned long long kilobytes = 0;
        if (std::sscanf(line + keyLength + 1, "%llu", &kilobytes) == 1) result = kilobytes * 1024;
        break;
    }
    std::fclose(file);
    return result;
}

// What is left under a resource limit after what the process already uses;
// UINT64_MAX when there is no limit.
uint64_t LeftUnderLimit(int resource, const char *usageKey) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
    const uint64_t used = ReadProcKilobytes("/proc/self/status", usageKey);
    const uint64_t cap = limit.rlim_cur;
    return used >= cap ? 0 : cap - used;
}

} // namespace

uint32_t LargestFreeBlock() {
    constexpr uint64_t ConventionalMemory = 655360;
    uint64_t available = ConventionalMemory;
    const uint64_t memAvailable = ReadProcKilobytes("/proc/meminfo", "MemAvailable");
    // Without /proc the host is taken to have plenty.
    if (memAvailable != 0 && memAvailable < available) available = memAvailable;
    const uint64_t addressSpace = LeftUnderLimit(RLIMIT_AS, "VmSize");
    if (addressSpace < available) available = addressSpace;
    const uint64_t data = LeftUnderLimit(RLIMIT_DATA, "VmData");
    if (data < available) available = data;
    return static_cast<uint32_t>(available);
}
