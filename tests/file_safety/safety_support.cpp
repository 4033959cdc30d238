/*
 * Records each entry of one directory level so a test can compare a directory before and after a
 * run, plants awkward entries by name, builds the shared sample files once, and runs programs as
 * an unprivileged user. TakeSnapshot and SnapshotDifference work as a pair: two snapshots are
 * compared with == and the difference text explains a mismatch. SampleFiles keeps its snapshot,
 * bytes included, for the whole process. HandDirectoryToUser and RunAsUser change nothing unless
 * the effective user is root; then files go to Nobody and programs start through setpriv as that
 * user.
 */
#include "safety_support.h"

#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {
constexpr unsigned Nobody = 65534;
constexpr const char *Setpriv = "/usr/bin/setpriv";
} // namespace

// Only the top level is read: a subdirectory is recorded as kind 'd' with its mode, not its
// contents. An unopenable directory gives an empty snapshot, and an entry whose lstat fails is
// left out.
Snapshot TakeSnapshot(const std::string &dir) {
    Snapshot shot;
    DIR *d = opendir(dir.c_str());
    if (d == nullptr) return shot;
    while (dirent *e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = dir + "/" + name;
        struct stat st {};
        // lstat, not stat, so a link is recorded as a link and its target, such as /dev/zero, is
        // never read.
        if (lstat(path.c_str(), &st) != 0) continue;
        Entry entry{'?', static_cast<unsigned>(st.st_mode & 07777), {}, {}};
        if (S_ISREG(st.st_mode)) {
            entry.Kind = 'f';
            entry.Bytes = ReadFileBytes(path);
        } else if (S_ISDIR(st.st_mode)) {
            entry.Kind = 'd';
        } else if (S_ISFIFO(st.st_mode)) {
            entry.Kind = 'p';
        } else if (S_ISLNK(st.st_mode)) {
            entry.Kind = 'l';
            char target[4096];
            // readlink adds no terminator, so the target is taken by the returned length; a
            // failure leaves Link empty.
            const ssize_t n = readlink(path.c_str(), target, sizeof target);
            if (n > 0) entry.Link.assign(target, static_cast<size_t>(n));
        }
        shot[name] = entry;
    }
    closedir(d);
    return shot;
}

// Names come out in map order: each name of before as gone or changed, then each name found only
// in after as new, every item led by a space. Equal snapshots give an empty string.
std::string SnapshotDifference(const Snapshot &before, const Snapshot &after) {
    std::string text;
    for (const auto &[name, entry] : before) {
        const auto it = after.find(name);
        if (it == after.end())
            text += " gone:" + name;
        else if (!(it->second == entry))
            text += " changed:" + name;
    }
    for (const auto &[name, entry] : after)
        if (before.find(name) == before.end()) text += " new:" + name;
    return text;
}

void PlantFifo(const std::string &path) {
    // ASSERT returns only from this helper, so a caller carries on after a failed plant.
    ASSERT_EQ(mkfifo(path.c_str(), 0666), 0) << path;
}

void PlantZeroLink(const std::string &path) {
    ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0) << path;
}

void PlantDirectory(const std::string &path) {
    ASSERT_EQ(mkdir(path.c_str(), 0777), 0) << path;
    WriteFileText(path + "/inside.txt", "kept");
}

void SetMode(const std::string &path, unsigned mode) {
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

// Each step captures the name pointer, not a copy of the text, so the pointer must outlive the
// step, as a string literal does.
DirStep Fifo(const char *name) {
    return [=](const std::string &dir) { PlantFifo(dir + "/" + name); };
}
DirStep ZeroLink(const char *name) {
    return [=](const std::string &dir) { PlantZeroLink(dir + "/" + name); };
}
DirStep Folder(const char *name) {
    return [=](const std::string &dir) { PlantDirectory(dir + "/" + name); };
}
DirStep Mode(const char *name, unsigned mode) {
    return [=](const std::string &dir) { SetMode(dir + "/" + name, mode); };
}
const DirStep Nothing = [](const std::string &) {};

// The sample data with a pack of four levels (pack.dat), a pack of one
// (one.dat), a pack of ten with 70000 bytes after its tenth level (big.dat,
// larger than a screen dump), a file of 3 MB (huge.dat) and a level
// (level.lvl), made once.
const Snapshot &SampleFiles() {
    // The lambda runs once, on the first call; made is static so the atexit handler, which
    // captures nothing, can still reach it.
    static const Snapshot files = [] {
        static const std::string made = MakeTempDir();
        std::atexit([] { RemoveTempDir(made); });
        WriteSampleData(made);
        WriteFileBytes(made + "/pack.dat", ReadFileBytes(made + "/level000.dat"));
        WriteFileBytes(made + "/level.lvl", ReadFileBytes(made + "/sample.lvl"));
        EXPECT_EQ(RunTool("dravoli-pack", {"insert", "one.dat", "0", "level.lvl"}, made).ExitCode,
                  0);
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(RunTool("dravoli-pack",
                              {"insert", "big.dat", std::to_string(n - 1), "level.lvl"}, made)
                          .ExitCode,
                      0);
        std::vector<uint8_t> big = ReadFileBytes(made + "/big.dat");
        big.resize(big.size() + 70000, 0x5A);
        WriteFileBytes(made + "/big.dat", big);
        WriteFileBytes(made + "/huge.dat", std::vector<uint8_t>(3u << 20, 8));
        return TakeSnapshot(made);
    }();
    return files;
}

bool RunsAsRoot() {
    return geteuid() == 0;
}

// Does nothing unless root. The directory, each top-level entry and each entry one level inside a
// subdirectory (names starting with a dot skipped) go to Nobody; deeper entries keep their owner.
// lchown changes a link itself, not what it points at.
void HandDirectoryToUser(const std::string &dir) {
    if (!RunsAsRoot()) return;
    ASSERT_EQ(chown(dir.c_str(), Nobody, Nobody), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
    DIR *d = opendir(dir.c_str());
    ASSERT_NE(d, nullptr);
    while (dirent *e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = dir + "/" + name;
        ASSERT_EQ(lchown(path.c_str(), Nobody, Nobody), 0) << path;
        struct stat st {};
        if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            DIR *inner = opendir(path.c_str());
            while (inner != nullptr && (e = readdir(inner)) != nullptr) {
                if (e->d_name[0] == '.') continue;
                ASSERT_EQ(lchown((path + "/" + e->d_name).c_str(), Nobody, Nobody), 0);
            }
            if (inner != nullptr) closedir(inner);
        }
    }
    closedir(d);
}

RunResult RunAsUser(const std::string &program, const std::vector<std::string> &args,
                    const std::string &cwd, const EnvList &env) {
    constexpr int Seconds = 60;
    if (!RunsAsRoot()) return RunProgram(program, args, cwd, env, Seconds);
    // setpriv sets the real and effective user and group to 65534 and clears supplementary groups
    // before starting the program, so none of root's groups gives it access.
    std::vector<std::string> full = {"--reuid=65534", "--regid=65534", "--clear-groups", program};
    full.insert(full.end(), args.begin(), args.end());
    return RunProgram(Setpriv, full, cwd, env, Seconds);
}
