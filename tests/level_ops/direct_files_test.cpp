/*
 * Tests the level file reader and writer directly, with no dialogs. The tests cover round trips,
 * the exact-length rule for loading, failed writes that must leave an older file alone, names that
 * cannot become a file, and replacement through a name spelled in other capitals or through a
 * symbolic link. Each test works in its own TempDir. DirectoryEntries then checks that no stray
 * file is left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "fixture.h"
#include "level/direct_files.h"
#include "level/edit_ops.h"
#include "support/e2e.h"
#include "support/file_growth_limit.h"

namespace {

std::vector<uint8_t> LevelBytes(const LevelImageRecord &level) {
    return std::vector<uint8_t>(level.Bytes, level.Bytes + LevelImageBytes);
}

// Skips "." and "..", then sorts the names so comparisons do not depend on readdir order. The
// result of opendir is not checked, so the directory must exist.
std::vector<std::string> DirectoryEntries(const std::string &dir) {
    std::vector<std::string> names;
    DIR *d = opendir(dir.c_str());
    while (dirent *e = readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

// Because loaded must equal saved, bytes 30 and 31 holding 0x01 and 0x03 also holds for the image
// MakeSampleLevel builds.
TEST(DirectFiles, SaveThenLoadGivesTheSameBytesAndVersionMark) {
    TempDir dir;
    MakeSampleLevel();
    LevelImageRecord saved = LevelImage;
    std::string path = dir.File("round.lvl");
    ASSERT_EQ(WriteLevelFile(path, LevelImage, false), LevelFileStatus::Done);
    EXPECT_EQ(ReadFileBytes(path), LevelBytes(saved));

    LevelImageRecord loaded{};
    ASSERT_EQ(ReadLevelFile(path, loaded), LevelFileStatus::Done);
    EXPECT_EQ(LevelBytes(loaded), LevelBytes(saved));
    EXPECT_EQ(loaded.Bytes[30], 0x01);
    EXPECT_EQ(loaded.Bytes[31], 0x03);
    // Only the new file is left in the directory (no temporary file).
    EXPECT_EQ(DirectoryEntries(dir.Path()), std::vector<std::string>{"round.lvl"});
}

// The content pattern i * 7 + 3 makes a real load distinguishable from zeros. The target is filled
// with 0x5A first, so a refused file must leave it unchanged. Both a missing file and a directory
// give OpenFailed, not NotALevel.
TEST(DirectFiles, OnlyFilesOfExactly2048BytesAreLevels) {
    TempDir dir;
    struct Case {
        size_t size;
        LevelFileStatus want;
    } cases[] = {{2047, LevelFileStatus::NotALevel},
                 {2049, LevelFileStatus::NotALevel},
                 {0, LevelFileStatus::NotALevel},
                 {4096, LevelFileStatus::NotALevel},
                 {2048, LevelFileStatus::Done}};
    for (const Case &c : cases) {
        std::vector<uint8_t> content(c.size);
        for (size_t i = 0; i < c.size; ++i)
            content[i] = static_cast<uint8_t>(i * 7 + 3);
        std::string path = dir.File("size" + std::to_string(c.size));
        WriteFileBytes(path, content);
        LevelImageRecord level{};
        std::memset(level.Bytes, 0x5A, LevelImageBytes);
        EXPECT_EQ(ReadLevelFile(path, level), c.want) << c.size;
        if (c.want == LevelFileStatus::Done) {
            EXPECT_EQ(LevelBytes(level), content); // any content is taken as it is
        } else {
            EXPECT_EQ(LevelBytes(level), std::vector<uint8_t>(LevelImageBytes, 0x5A)) << c.size;
        }
    }
    LevelImageRecord level{};
    EXPECT_EQ(ReadLevelFile(dir.File("missing.lvl"), level), LevelFileStatus::OpenFailed);
    EXPECT_EQ(ReadLevelFile(dir.Path(), level), LevelFileStatus::OpenFailed);
}

// The 1000-byte growth limit is below the 2048-byte level size, so no write can complete. The
// limit is scoped so it is lifted before the old file is read back. An existing file gives
// ReplaceFailed and a new name gives CreateFailed, and neither leaves another entry in the
// directory.
TEST(DirectFiles, AFailedWriteLeavesTheOldFileAsItWas) {
    TempDir dir;
    std::string path = dir.File("keep.lvl");
    std::vector<uint8_t> old(LevelImageBytes, 0xAB);
    WriteFileBytes(path, old);
    MakeSampleLevel();
    {
        FileGrowthLimit limit(1000);
        EXPECT_EQ(WriteLevelFile(path, LevelImage, true), LevelFileStatus::ReplaceFailed);
    }
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(DirectoryEntries(dir.Path()), std::vector<std::string>{"keep.lvl"});
    {
        FileGrowthLimit limit(1000);
        EXPECT_EQ(WriteLevelFile(dir.File("new.lvl"), LevelImage, false),
                  LevelFileStatus::CreateFailed);
    }
    EXPECT_EQ(DirectoryEntries(dir.Path()), std::vector<std::string>{"keep.lvl"});
}

// A directory name and a path whose parent is missing both give CreateFailed. The directory's
// contents are kept, and nothing new appears beside "folder".
TEST(DirectFiles, NamesThatCannotBecomeTheFileAreRefused) {
    TempDir dir;
    MakeSampleLevel();
    mkdir(dir.File("folder").c_str(), 0755);
    WriteFileText(dir.File("folder/inside.txt"), "kept");
    EXPECT_EQ(WriteLevelFile(dir.File("folder"), LevelImage, false), LevelFileStatus::CreateFailed);
    EXPECT_EQ(ReadFileText(dir.File("folder/inside.txt")), "kept");
    EXPECT_EQ(WriteLevelFile(dir.File("nowhere/level.lvl"), LevelImage, false),
              LevelFileStatus::CreateFailed);
    EXPECT_EQ(DirectoryEntries(dir.Path()), std::vector<std::string>{"folder"});
}

// Writing "level.lvl" must reuse the existing "LEVEL.LVL" and keep its 0640 mode. Saving through
// "link.lvl" must keep the link a link and put the bytes into target.lvl. The final listing proves
// that no second file was made in either case.
TEST(DirectFiles, ReplacingKeepsTheFileItselfItsModeAndItsSpelling) {
    TempDir dir;
    MakeSampleLevel();
    // A file that exists only in capitals is replaced, not joined by a second one.
    WriteFileBytes(dir.File("LEVEL.LVL"), std::vector<uint8_t>(LevelImageBytes, 1));
    chmod(dir.File("LEVEL.LVL").c_str(), 0640);
    ASSERT_EQ(WriteLevelFile(dir.File("level.lvl"), LevelImage, true), LevelFileStatus::Done);
    EXPECT_EQ(ReadFileBytes(dir.File("LEVEL.LVL")), LevelBytes(LevelImage));
    struct stat st;
    ASSERT_EQ(stat(dir.File("LEVEL.LVL").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // Saving through a symbolic link writes the file it points to.
    WriteFileBytes(dir.File("target.lvl"), std::vector<uint8_t>(LevelImageBytes, 2));
    ASSERT_EQ(symlink("target.lvl", dir.File("link.lvl").c_str()), 0);
    ASSERT_EQ(WriteLevelFile(dir.File("link.lvl"), LevelImage, true), LevelFileStatus::Done);
    ASSERT_EQ(lstat(dir.File("link.lvl").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFileBytes(dir.File("target.lvl")), LevelBytes(LevelImage));
    EXPECT_EQ(DirectoryEntries(dir.Path()),
              (std::vector<std::string>{"LEVEL.LVL", "link.lvl", "target.lvl"}));
}

} // namespace
