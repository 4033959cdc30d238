// Backups of the whole-file writer: the old bytes and mode kept as NAME~ on
// the first change of a session only, and a change refused when they cannot
// be kept.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/whole_file.h"
#include "safety_support.h"

namespace {

// Backups on, and a new session, for one test.
struct BackupSession {
    BackupSession() {
        ForgetBackups();
        KeepBackups(true);
    }
    ~BackupSession() {
        KeepBackups(false);
        ForgetBackups();
    }
};

unsigned ModeOf(const std::string &path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

FileWriteStatus Replace(const std::string &path, const std::vector<uint8_t> &bytes) {
    return ReplaceFileSafely(path, bytes.data(), bytes.size(), FileWriteMode::CreateOrReplace,
                             FileBackup::FirstChange);
}

const std::vector<uint8_t> First(5, 1), Second(7, 2), Third(3, 3);

TEST(Backup, FirstChangeOfASessionKeepsTheOldBytesAndMode) {
    TempDir dir;
    BackupSession session;
    const std::string pack = dir.File("LEVEL000.DAT");
    WriteFileBytes(pack, First);
    SetMode(pack, 0640);
    WriteFileBytes(dir.File("LEVEL000.DAT~"), Third); // an older backup is replaced
    SetMode(dir.File("LEVEL000.DAT~"), 0600);

    // Typed in other capitals: the file and its backup are the same.
    ASSERT_EQ(Replace(dir.File("level000.dat"), Second), FileWriteStatus::Done);
    EXPECT_EQ(ReadFileBytes(pack), Second);
    EXPECT_EQ(ReadFileBytes(dir.File("LEVEL000.DAT~")), First);
    EXPECT_EQ(ModeOf(dir.File("LEVEL000.DAT~")), 0640u);
    EXPECT_EQ(ModeOf(pack), 0640u);

    // Later changes keep the first backup.
    ASSERT_EQ(Replace(pack, Third), FileWriteStatus::Done);
    EXPECT_EQ(ReadFileBytes(dir.File("LEVEL000.DAT~")), First);
    EXPECT_TRUE(BackUpFileOnce(pack));
    EXPECT_EQ(ReadFileBytes(dir.File("LEVEL000.DAT~")), First);

    // A new session backs up again.
    ForgetBackups();
    ASSERT_EQ(Replace(pack, First), FileWriteStatus::Done);
    EXPECT_EQ(ReadFileBytes(dir.File("LEVEL000.DAT~")), Third);
}

TEST(Backup, NothingIsKeptWithoutAnOldFileOrWhenBackupsAreOff) {
    TempDir dir;
    const std::string file = dir.File("a.lvl");
    WriteFileBytes(file, First);
    ASSERT_EQ(Replace(file, Second), FileWriteStatus::Done); // backups off: the tools
    EXPECT_FALSE(FileExists(file + "~"));

    BackupSession session;
    const std::string fresh = dir.File("new.lvl");
    ASSERT_EQ(Replace(fresh, Second), FileWriteStatus::Done);
    EXPECT_TRUE(BackUpFileOnce(dir.File("missing.lvl")));
    EXPECT_FALSE(FileExists(fresh + "~"));
    EXPECT_FALSE(FileExists(dir.File("missing.lvl~")));
    // Files written without asking for a backup (the recovery file) get none.
    ASSERT_EQ(ReplaceFileSafely(file, Third.data(), Third.size(), FileWriteMode::CreateOrReplace),
              FileWriteStatus::Done);
    EXPECT_FALSE(FileExists(file + "~"));
}

TEST(Backup, AChangeIsRefusedWhenItsBackupCannotBeWritten) {
    struct Case {
        const char *What;
        DirStep Plant;
    } cases[] = {
        {"a directory of the backup's name", Folder("p.dat~")},
        {"a pipe of the backup's name", Fifo("p.dat~")},
    };
    for (const Case &c : cases) {
        TempDir dir;
        BackupSession session;
        const std::string pack = dir.File("p.dat");
        WriteFileBytes(pack, First);
        c.Plant(dir.Path());
        const Snapshot before = TakeSnapshot(dir.Path());
        EXPECT_EQ(Replace(pack, Second), FileWriteStatus::BackupFailed) << c.What;
        EXPECT_FALSE(BackUpFileOnce(pack)) << c.What;
        const Snapshot after = TakeSnapshot(dir.Path());
        EXPECT_TRUE(before == after) << c.What << SnapshotDifference(before, after);
    }
}

} // namespace
