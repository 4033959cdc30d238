// The whole-file module on its own: the size limit, what counts as a file,
// the three write modes, and what a replace keeps.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "platform/whole_file.h"
#include "safety_support.h"

namespace {

using Clock = std::chrono::steady_clock;

// ReadWholeFile must accept only regular files within the limit and must not block on a pipe or an
// endless device.
TEST(WholeFile, ReadsRegularFilesUpToTheLimitOnly) {
    TempDir dir;
    WriteFileBytes(dir.File("ten.bin"), std::vector<uint8_t>(10, 7));
    PlantFifo(dir.File("fifo"));
    PlantZeroLink(dir.File("zero"));
    PlantDirectory(dir.File("folder"));
    // A link to a name that does not exist, expected as NotAFile, not Missing.
    ASSERT_EQ(symlink("nowhere", dir.File("dangling").c_str()), 0);
    // TEN.BIN must find ten.bin; a limit of 9 against ten bytes gives TooLarge; zero gets a 1 MiB
    // limit so its refusal cannot come from the size check.
    struct Case {
        std::string Name;
        uint32_t Limit;
        FileReadStatus Want;
    } cases[] = {
        {"ten.bin", 10, FileReadStatus::Done},    {"TEN.BIN", 10, FileReadStatus::Done},
        {"ten.bin", 9, FileReadStatus::TooLarge}, {"missing", 10, FileReadStatus::Missing},
        {"fifo", 10, FileReadStatus::NotAFile},   {"zero", 1u << 20, FileReadStatus::NotAFile},
        {"folder", 10, FileReadStatus::NotAFile}, {"dangling", 10, FileReadStatus::NotAFile},
    };
    for (const Case &c : cases) {
        // bytes starts non-empty, so every outcome but Done must clear it rather than leave it
        // untouched.
        std::vector<uint8_t> bytes(3, 1);
        const auto start = Clock::now();
        EXPECT_EQ(ReadWholeFile(dir.File(c.Name), c.Limit, bytes), c.Want) << c.Name;
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(5)) << c.Name; // never waits
        EXPECT_EQ(bytes, c.Want == FileReadStatus::Done ? std::vector<uint8_t>(10, 7)
                                                        : std::vector<uint8_t>())
            << c.Name;
    }
}

// An existing file gets mode 0640, so the check after the write can see that a replace keeps the
// old mode.
TEST(WholeFile, WriteModesCreateAndReplaceOnlyWhatTheySay) {
    const std::vector<uint8_t> old(5, 1), fresh(7, 2);
    struct Case {
        const char *What;
        bool Exists;
        FileWriteMode Mode;
        FileWriteStatus Want;
    } cases[] = {
        {"create a new name", false, FileWriteMode::CreateOnly, FileWriteStatus::Done},
        {"create over a file", true, FileWriteMode::CreateOnly, FileWriteStatus::Exists},
        {"replace a missing file", false, FileWriteMode::ReplaceOnly, FileWriteStatus::Missing},
        {"replace a file", true, FileWriteMode::ReplaceOnly, FileWriteStatus::Done},
        {"either, new", false, FileWriteMode::CreateOrReplace, FileWriteStatus::Done},
        {"either, existing", true, FileWriteMode::CreateOrReplace, FileWriteStatus::Done},
    };
    for (const Case &c : cases) {
        TempDir dir;
        const std::string path = dir.File("f.dat");
        if (c.Exists) {
            WriteFileBytes(path, old);
            SetMode(path, 0640);
        }
        EXPECT_EQ(ReplaceFileSafely(path, fresh.data(), fresh.size(), c.Mode), c.Want) << c.What;
        const bool written = c.Want == FileWriteStatus::Done;
        // The file exists afterwards only if it did before or was written; a refused write leaves
        // the old five bytes.
        EXPECT_EQ(FileExists(path), c.Exists || written) << c.What;
        if (c.Exists || written) {
            EXPECT_EQ(ReadFileBytes(path), written ? fresh : old) << c.What;
        }
        const Snapshot after = TakeSnapshot(dir.Path());
        EXPECT_EQ(after.size(), c.Exists || written ? 1u : 0u) << c.What; // no temporary left
        if (c.Exists) {
            EXPECT_EQ(after.at("f.dat").Mode, 0640u) << c.What;
        }
    }
}

TEST(WholeFile, ANewFileGetsTheUsualModeAndALinkStaysALink) {
    TempDir dir;
    // umask 022 is in force only for this write; 0644 is 0666 with the 022 bits cleared.
    const mode_t mask = umask(022);
    const std::vector<uint8_t> bytes(4, 9);
    ASSERT_TRUE(WriteFileSafely(dir.File("new.dat"), bytes.data(), 4));
    umask(mask);
    EXPECT_EQ(TakeSnapshot(dir.Path()).at("new.dat").Mode, 0644u);

    PlantDirectory(dir.File("sub"));
    WriteFileBytes(dir.File("sub/real.dat"), {1});
    ASSERT_EQ(symlink("sub/real.dat", dir.File("link.dat").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", dir.File("dangling.dat").c_str()), 0);
    // Writing through a link changes the file it points at and leaves link.dat a link.
    EXPECT_TRUE(WriteFileSafely(dir.File("link.dat"), bytes.data(), 4));
    EXPECT_EQ(ReadFileBytes(dir.File("sub/real.dat")), bytes);
    EXPECT_EQ(TakeSnapshot(dir.Path()).at("link.dat").Kind, 'l');
    // A dangling link is refused even when creating is allowed, so nothing is made at its target.
    EXPECT_EQ(ReplaceFileSafely(dir.File("dangling.dat"), bytes.data(), 4,
                                FileWriteMode::CreateOrReplace),
              FileWriteStatus::NotAFile);
    // Four entries: new.dat, sub, link.dat and dangling.dat, so no temporary file or new target
    // was left.
    EXPECT_EQ(TakeSnapshot(dir.Path()).size(), 4u);
}

TEST(WholeFile, SameFileByIdentityOrByNameIgnoringCase) {
    TempDir dir;
    WriteFileBytes(dir.File("a.dat"), {1});
    WriteFileBytes(dir.File("b.dat"), {1});
    ASSERT_EQ(link(dir.File("a.dat").c_str(), dir.File("hard.dat").c_str()), 0);
    EXPECT_TRUE(SameFile(dir.File("a.dat"), dir.File("A.DAT")));
    EXPECT_TRUE(SameFile(dir.File("a.dat"), dir.File("hard.dat")));
    EXPECT_FALSE(SameFile(dir.File("a.dat"), dir.File("b.dat")));
    // new.dat does not exist, so this pair can match only by name, ignoring case.
    EXPECT_TRUE(SameFile(dir.File("new.dat"), dir.File("NEW.DAT")));
    EXPECT_FALSE(SameFile(dir.File("new.dat"), dir.File("other.dat")));
}

} // namespace
