#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/e2e.h"

namespace {

std::vector<uint8_t> Pattern(size_t n) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
    return bytes;
}

void ExpectFailed(const char *what) {
    EXPECT_EQ(FileResult, FileFailed) << what;
    EXPECT_NE(FileError, 0) << what;
}

uint16_t OpenOk(const std::string &name, uint8_t access) {
    FileOpen(name, access);
    EXPECT_NE(FileResult, FileFailed) << name;
    EXPECT_EQ(FileError, 0) << name;
    return FileResult;
}

// Runs a test body with the current directory set to dir: names are relative to it.
struct InDirectory {
    explicit InDirectory(const std::string &dir) : Saved(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InDirectory() { std::filesystem::current_path(Saved); }
    std::filesystem::path Saved;
};

} // namespace

TEST(Files, MissingFilesDirectoriesAndBadNamesFail) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("levels"));
    WriteFileText(dir.File("real.dat"), "x");
    struct Case {
        std::string name;
        uint8_t access;
    };
    const Case cases[] = {
        {dir.File("missing.dat"), 0},
        {dir.File("missing.dat"), 2},
        {dir.File("levels"), 0}, // a directory is no file
        {dir.File("levels"), 2},
        {dir.File("nodir/real.dat"), 0},
        {"", 0},
        {dir.File("real.dat") + std::string(1, '\0') + "x", 0},
        {dir.File("real.dat"), 3}, // no such access
    };
    for (const Case &c : cases) {
        FileOpen(c.name, c.access);
        ExpectFailed(c.name.c_str());
    }
    FileDelete(dir.File("missing.dat"));
    ExpectFailed("delete missing");
    FileDelete(dir.File("levels"));
    ExpectFailed("delete directory");
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("levels")));
    FileCreate(dir.File("levels"), 0);
    ExpectFailed("create over a directory");
    // A success clears the error of the failure before.
    FileOpen(dir.File("real.dat"), 0);
    EXPECT_EQ(FileError, 0);
    const uint16_t h = FileResult;
    FileClose(h);
    EXPECT_EQ(FileResult, 0);
}

TEST(Files, PipesAreRefusedWithoutWaiting) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
    // Opening a pipe for reading would wait for a writer forever.
    FileOpen(dir.File("pipe"), 0);
    ExpectFailed("open pipe");
    FileCreate(dir.File("pipe"), 0);
    ExpectFailed("create over pipe");
}

TEST(Files, ReadsWritesSeeksAndSizes) {
    TempDir dir;
    const std::string path = dir.File("data.dat");
    const std::vector<uint8_t> data = Pattern(7704);
    FileCreate(path, 0);
    ASSERT_NE(FileResult, FileFailed);
    uint16_t h = FileResult;
    FileWrite(h, static_cast<uint16_t>(data.size()), data.data());
    EXPECT_EQ(FileResult, data.size());
    // The handle of FileCreate also reads.
    FileSeek(h, 7536, 0);
    EXPECT_EQ(FileResult, 0);
    EXPECT_EQ(FilePosition, 7536);
    uint8_t scheme[144] = {};
    FileRead(h, 144, scheme);
    EXPECT_EQ(FileResult, 144);
    EXPECT_TRUE(std::equal(scheme, scheme + 144, data.begin() + 7536));
    FileClose(h);
    EXPECT_EQ(FileResult, 0);
    EXPECT_EQ(ReadFileBytes(path), data);

    h = OpenOk(path, 0);
    FileSize(h);
    EXPECT_EQ(FileResult, 0);
    EXPECT_EQ(FilePosition, 7704);
    // FileSize leaves the position at the end.
    uint8_t byte = 0;
    FileRead(h, 1, &byte);
    EXPECT_EQ(FileResult, 0);
    EXPECT_EQ(FileError, 0);
    struct SeekCase {
        int32_t position;
        uint8_t origin;
        int32_t expected;
    };
    const SeekCase seeks[] = {{100, 0, 100}, {-40, 1, 60}, {5, 1, 65}, {-4, 2, 7700}, {0, 2, 7704}};
    for (const SeekCase &s : seeks) {
        FileSeek(h, s.position, s.origin);
        EXPECT_EQ(FileResult, 0);
        EXPECT_EQ(FilePosition, s.expected);
    }
    FileSeek(h, -1, 0);
    ExpectFailed("seek before the start");
    FileSeek(h, 0, 3);
    ExpectFailed("no such origin");
    // Writing through a read-only handle fails.
    FileWrite(h, 1, &byte);
    ExpectFailed("write to read-only handle");
    FileClose(h);
}

TEST(Files, ShortReadsAndEmptyFiles) {
    TempDir dir;
    WriteFileBytes(dir.File("short.lvl"), Pattern(100));
    WriteFileBytes(dir.File("empty.lvl"), {});
    uint16_t h = OpenOk(dir.File("short.lvl"), 0);
    std::vector<uint8_t> buffer(2048, 0xEE);
    FileRead(h, 2048, buffer.data());
    EXPECT_EQ(FileResult, 100);
    EXPECT_EQ(FileError, 0);
    EXPECT_EQ(buffer[99], Pattern(100)[99]);
    EXPECT_EQ(buffer[100], 0xEE); // nothing past what was read
    FileRead(h, 2048, buffer.data());
    EXPECT_EQ(FileResult, 0);
    EXPECT_EQ(FileError, 0);
    FileClose(h);

    h = OpenOk(dir.File("empty.lvl"), 2);
    FileSize(h);
    EXPECT_EQ(FilePosition, 0);
    FileSeek(h, 0, 1);
    EXPECT_EQ(FilePosition, 0);
    FileClose(h);
}

TEST(Files, CreateEmptiesAnExistingFile) {
    TempDir dir;
    WriteFileBytes(dir.File("level.lvl"), Pattern(2048));
    FileCreate(dir.File("level.lvl"), 0);
    ASSERT_NE(FileResult, FileFailed);
    const uint16_t h = FileResult;
    FileSize(h);
    EXPECT_EQ(FilePosition, 0);
    const uint8_t two[2] = {1, 2};
    FileWrite(h, 2, two);
    FileClose(h);
    EXPECT_EQ(ReadFileBytes(dir.File("level.lvl")), (std::vector<uint8_t>{1, 2}));
}

TEST(Files, NamesMatchIgnoringCaseWhenNotFoundAsTyped) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("GAME"));
    WriteFileText(dir.File("GROUND0O.DAT"), "ground");
    WriteFileText(dir.File("GAME/LEVEL000.DAT"), "pack");
    WriteFileText(dir.File("Twin.dat"), "1");
    WriteFileText(dir.File("TWIN.DAT"), "2");
    WriteFileText(dir.File("exact.dat"), "lower");
    WriteFileText(dir.File("EXACT.DAT"), "upper");
    InDirectory in(dir.Path());

    auto readAll = [](const std::string &name) {
        FileOpen(name, 0);
        if (FileResult == FileFailed) return std::string("<failed>");
        const uint16_t h = FileResult;
        char text[64] = {};
        FileRead(h, sizeof text - 1, text);
        FileClose(h);
        return std::string(text);
    };
    EXPECT_EQ(readAll("ground0o.dat"), "ground");
    EXPECT_EQ(readAll("Ground0o.Dat"), "ground");
    EXPECT_EQ(readAll("GAME/level000.dat"), "pack");
    EXPECT_EQ(readAll(dir.File("GAME/level000.dat")), "pack");
    EXPECT_EQ(readAll("exact.dat"), "lower"); // as typed wins
    EXPECT_EQ(readAll("EXACT.DAT"), "upper");
    EXPECT_EQ(readAll("twin.dat"), "<failed>"); // two candidates: neither
    EXPECT_NE(FileError, 0);
    EXPECT_EQ(readAll("game/LEVEL000.DAT"), "<failed>"); // only the file name is matched

    // Rewriting a level keeps the user's file, not a second one beside it.
    FileCreate("GAME/Level000.dat", 0);
    ASSERT_NE(FileResult, FileFailed);
    uint16_t h = FileResult;
    FileWrite(h, 3, "new");
    FileClose(h);
    EXPECT_EQ(ReadFileText(dir.File("GAME/LEVEL000.DAT")), "new");
    EXPECT_FALSE(FileExists(dir.File("GAME/Level000.dat")));

    // A new file gets the name as typed.
    FileCreate("level001.dat", 0);
    ASSERT_NE(FileResult, FileFailed);
    h = FileResult;
    FileClose(h);
    EXPECT_TRUE(FileExists(dir.File("level001.dat")));

    FileDelete("GROUND0o.dat");
    EXPECT_EQ(FileResult, 0);
    EXPECT_EQ(FileError, 0);
    EXPECT_FALSE(FileExists(dir.File("GROUND0O.DAT")));
    FileDelete("twin.dat");
    ExpectFailed("ambiguous delete");
    EXPECT_TRUE(FileExists(dir.File("Twin.dat")));
    EXPECT_TRUE(FileExists(dir.File("TWIN.DAT")));
}

TEST(Files, HandlesNotOpenedHereAreRefused) {
    TempDir dir;
    // A descriptor the program did not open through these operations (a
    // window's connection, the console) must stay untouched.
    const int foreign = open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(foreign, 0);
    uint8_t buffer[4];
    for (uint16_t handle : {static_cast<uint16_t>(foreign), uint16_t{1}, FileFailed}) {
        FileRead(handle, 4, buffer);
        ExpectFailed("read");
        FileWrite(handle, 1, buffer);
        ExpectFailed("write");
        FileSeek(handle, 0, 0);
        ExpectFailed("seek");
        FileSize(handle);
        ExpectFailed("size");
        FileClose(handle);
        ExpectFailed("close");
    }
    EXPECT_EQ(fcntl(foreign, F_GETFD), 0); // still open
    close(foreign);

    // A handle is good once: closing it twice fails.
    WriteFileText(dir.File("a.dat"), "a");
    const uint16_t h = OpenOk(dir.File("a.dat"), 0);
    FileClose(h);
    EXPECT_EQ(FileResult, 0);
    FileClose(h);
    ExpectFailed("second close");
}

TEST(Files, LargestFreeBlockIsCappedAndFollowsTheLimits) {
    const uint32_t free = LargestFreeBlock();
    EXPECT_GT(free, 0u);
    EXPECT_LE(free, 655360u);
    // A data limit of 100000 bytes above what is in use leaves at most that
    // much. Measured in a child: the limit would hamper this process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        rlimit lowered = limit;
        // Leave the address space open (sanitizers reserve a lot of it); set
        // the data limit from the process's current data size.
        // Warm up first, so that the measurement allocates nothing new.
        ReadFileText("/proc/self/status");
        LargestFreeBlock();
        std::string status = ReadFileText("/proc/self/status");
        const size_t at = status.find("VmData:");
        if (at == std::string::npos) _exit(2);
        const unsigned long long dataKb = std::stoull(status.substr(at + 7));
        lowered.rlim_cur = dataKb * 1024 + 100000;
        lowered.rlim_max = limit.rlim_max == RLIM_INFINITY ? RLIM_INFINITY : limit.rlim_max;
        if (setrlimit(RLIMIT_DATA, &lowered) != 0) _exit(3);
        const uint32_t limited = LargestFreeBlock();
        _exit(limited > 0 && limited <= 100000 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
