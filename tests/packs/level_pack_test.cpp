// The pack pieces without dialogs: scanning, the byte layouts of a rewrite,
// compressing a level for a pack and the safe replacement of the file.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include "codec/codec.h"
#include "pack/level_pack.h"
#include "packs_support.h"
#include "platform/poll.h"
#include "support/e2e.h"
#include "support/file_growth_limit.h"

namespace {

// Seeds run from seed*100 + i, so levels made with another seed differ from these.
std::vector<LevelImageRecord> Levels(int n, unsigned seed = 1) {
    std::vector<LevelImageRecord> levels;
    for (int i = 0; i < n; ++i)
        levels.push_back(TestLevel("Level " + std::to_string(i), seed * 100 + i));
    return levels;
}

// The name becomes CodecState.Source, as the scan tests check.
LevelPackRecord Scanned(const std::vector<uint8_t> &bytes, const char *name = "test.dat") {
    LevelPackRecord pack{};
    pack.Bytes = bytes;
    ScanPackBytes(name, pack);
    return pack;
}

class LevelPack : public testing::Test {
  protected:
    QuietCodec Quiet;
    // TerminateRequest is global, so each test starts with it at 0 whatever an earlier test left
    // in it.
    void SetUp() override { TerminateRequest = 0; }
};

TEST_F(LevelPack, ScanListsTitlesSizesAndBlankLines) {
    const auto levels = Levels(3);
    const auto pack = Scanned(PackOf(levels));
    EXPECT_EQ(pack.Count, 3);
    EXPECT_FALSE(pack.Invalid);
    EXPECT_FALSE(pack.Damaged);
    // Each line is 35 characters wide: "#0 Level 0" is 10 characters, padded with 25 spaces.
    EXPECT_EQ(pack.Lines[0], "#0 Level 0" + std::string(25, ' '));
    EXPECT_EQ(pack.Lines[2], "#2 Level 2" + std::string(25, ' '));
    // Lines past the count keep only their number. All ten lines exist even when the pack holds
    // three levels.
    EXPECT_EQ(pack.Lines[3], "#3" + std::string(33, ' '));
    EXPECT_EQ(pack.Lines[9].size(), 35u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(pack.SectionSizes[k], SectionOf(levels[k]).size()) << k;
    // A scan decodes from the named file into memory, and the codec state names both ends.
    EXPECT_EQ(CodecState.Source, "test.dat");
    EXPECT_EQ(CodecState.Target, "*Memory*");
}

TEST_F(LevelPack, ScanReadsTenSectionsAndIgnoresAShortTail) {
    auto bytes = PackOf(Levels(12));
    // Only the first ten sections are read, and the two after them are not counted.
    EXPECT_EQ(Scanned(bytes).Count, 10);
    auto three = PackOf(Levels(3));
    // A tail too short to be another section is ignored rather than refusing the pack.
    three.insert(three.end(), {1, 2, 3, 4, 5, 6, 7, 8, 9}); // nine stray bytes
    const auto pack = Scanned(three);
    EXPECT_EQ(pack.Count, 3);
    EXPECT_FALSE(pack.Invalid);
}

TEST_F(LevelPack, ScanRefusesSectionsThatAreNoLevelsOrDoNotFit) {
    const auto good = SectionOf(TestLevel("Good", 5));
    auto otherSize = good;
    otherSize[4] = 0x04; // data size 1024
    auto tooLong = good;
    tooLong[8] = 0x0A; // section size 2560 + : the stream buffer cannot hold it
    tooLong[9] = 0x00;
    auto tiny = good;
    tiny[8] = 0;
    tiny[9] = 10;
    // The second section lacks its last 20 bytes.
    auto cut = Join({good, good});
    cut.resize(cut.size() - 20);
    const struct {
        const char *What;
        std::vector<uint8_t> Bytes;
        int Level;
    } cases[] = {
        {"empty file", {}, 0},
        {"five bytes", {0, 0, 0, 0, 8, 0}, 0},
        {"second of another size", Join({good, otherSize}), 1},
        {"stream beyond the buffer", Join({good, good, tooLong, good}), 2},
        {"no stream", Join({tiny, good}), 0},
        {"cut short", cut, 1},
    };
    // In every case Count equals InvalidLevel, so the sections before the refused one are still
    // counted.
    for (const auto &c : cases) {
        const auto pack = Scanned(c.Bytes);
        EXPECT_TRUE(pack.Invalid) << c.What;
        EXPECT_EQ(pack.InvalidLevel, c.Level) << c.What;
        EXPECT_EQ(pack.Count, c.Level) << c.What;
    }
    // Invalid sections are refused without going through the failure hook, unlike a damaged
    // stream.
    EXPECT_EQ(QuietFailures(), 0);
}

TEST_F(LevelPack, DamagedSectionStopsTheScanThroughTheFailureHook) {
    auto bytes = PackOf(Levels(3));
    // The size of the first section is the offset where section #1 begins.
    const size_t second = SectionOf(Levels(3)[0]).size();
    bytes[second] = 8; // section 2 claims more final bits than a byte has
    const auto pack = Scanned(bytes, "dmg.dat");
    EXPECT_TRUE(pack.Damaged);
    EXPECT_FALSE(pack.Invalid);
    // Only #0 is counted before the damaged #1 stops the scan.
    EXPECT_EQ(pack.Count, 1);
    // The damage is reported exactly once through the failure hook.
    EXPECT_EQ(QuietFailures(), 1);
    EXPECT_NE(CodecState.CodecError, CodecOk);
    EXPECT_EQ(CodecState.Source, "dmg.dat");
    EXPECT_EQ(CodecState.Target, "*Memory*");
}

TEST_F(LevelPack, RewriteLayouts) {
    const auto old = Levels(10);
    std::vector<std::vector<uint8_t>> s;
    for (const auto &l : old)
        s.push_back(SectionOf(l));
    const auto full = Scanned(Join(s));
    const auto three = Scanned(Join({s[0], s[1], s[2]}));
    const auto added = StoredSectionOf(TestLevel("New", 99));
    const struct {
        const char *What;
        const LevelPackRecord &Pack;
        PackPlacement Place;
        int Line;
        std::vector<uint8_t> Expected;
    } cases[] = {
        {"before #0 of a full pack", full, PackPlacement::InsertBefore, 0,
         Join({added, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]})},
        {"after #3 of a full pack", full, PackPlacement::InsertAfter, 3,
         Join({s[0], s[1], s[2], s[3], added, s[4], s[5], s[6], s[7], s[8]})},
        {"before #9 of a full pack", full, PackPlacement::InsertBefore, 9,
         Join({s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], added})},
        {"replace #9 of a full pack", full, PackPlacement::Replace, 9,
         Join({s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], added})},
        {"replace #1 of three", three, PackPlacement::Replace, 1, Join({s[0], added, s[2]})},
        {"after #2 of three", three, PackPlacement::InsertAfter, 2,
         Join({s[0], s[1], s[2], added})},
        {"before #1 of three", three, PackPlacement::InsertBefore, 1,
         Join({s[0], added, s[1], s[2]})},
    };
    // A full pack stays at ten sections, because inserting drops s[9]. So inserting before #9
    // gives the same bytes as replacing #9, while a three-section pack grows to four.
    for (const auto &c : cases)
        EXPECT_EQ(PackWithLevel(c.Pack, c.Place, c.Line, added), c.Expected) << c.What;
    // Removal closes the gap and keeps the other sections in their order.
    EXPECT_EQ(PackWithoutLevel(three, 1), Join({s[0], s[2]}));
    EXPECT_EQ(PackWithoutLevel(three, 0), Join({s[1], s[2]}));
    EXPECT_EQ(PackWithoutLevel(full, 9),
              Join({s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]}));
}

TEST_F(LevelPack, SectionsAfterTheTenthStayAtTheEnd) {
    const auto old = Levels(12);
    std::vector<std::vector<uint8_t>> s;
    for (const auto &l : old)
        s.push_back(SectionOf(l));
    const auto pack = Scanned(Join(s));
    ASSERT_EQ(pack.Count, 10);
    const auto added = StoredSectionOf(TestLevel("New", 99));
    // The two sections beyond the scanned ten stay at the end. Inserting before #2 drops s[9] but
    // keeps s[10] and s[11], twelve sections in all.
    EXPECT_EQ(PackWithLevel(pack, PackPlacement::InsertBefore, 2, added),
              Join({s[0], s[1], added, s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[10], s[11]}));
    EXPECT_EQ(PackWithLevel(pack, PackPlacement::Replace, 0, added),
              Join({added, s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10], s[11]}));
    // Removing #4 leaves eleven sections, with the two unscanned ones still last.
    EXPECT_EQ(PackWithoutLevel(pack, 4),
              Join({s[0], s[1], s[2], s[3], s[5], s[6], s[7], s[8], s[9], s[10], s[11]}));
}

TEST_F(LevelPack, StoredCopyCarriesTheVersionMarkAndReadsBack) {
    LevelImageRecord level = TestLevel("Marked", 3);
    // Clears the version mark, so any mark in the stored copy must come from CompressLevelForPack.
    SetLevelWord(level, OffsetVersionMark, 0);
    const LevelImageRecord before = level;
    std::vector<uint8_t> section;
    ASSERT_EQ(CompressLevelForPack(level, "p.dat", section), PackCompressStatus::Done);
    // The caller's level is left as it was; the mark goes only into the section.
    EXPECT_EQ(std::memcmp(level.Bytes, before.Bytes, LevelImageBytes), 0);
    std::vector<uint8_t> decoded;
    ASSERT_TRUE(DecodeSectionBytes(section.data(), section.size(), decoded));
    LevelImageRecord expected = before;
    // The decoded image differs from the input only in bytes 30 and 31.
    expected.Bytes[30] = 0x01;
    expected.Bytes[31] = 0x05;
    EXPECT_EQ(decoded, Bytes(expected));
    // The pack name passed in becomes CodecState.Target.
    EXPECT_EQ(CodecState.Target, "p.dat");
}

TEST_F(LevelPack, LevelThatDoesNotReadBackIsRefusedQuietly) {
    std::vector<uint8_t> section;
    // A level whose compressed form does not decode back is refused as Unreadable and leaves no
    // section.
    EXPECT_EQ(CompressLevelForPack(IncompressibleLevel(), "p.dat", section),
              PackCompressStatus::Unreadable);
    EXPECT_TRUE(section.empty());
    EXPECT_EQ(QuietFailures(), 0);
    // The hooks are the caller's again.
    EXPECT_NE(FailureHook, nullptr);
    EXPECT_EQ(ProgressHook, nullptr);
}

class PackFiles : public LevelPack {
  protected:
    TempDir Dir;
    std::string Name() const { return Dir.File("pack.dat"); }
    // True only when one entry besides . and .. remains, so a temporary file left by RewritePack
    // fails the check.
    bool OnlyThePackIsThere() {
        DIR *d = opendir(Dir.Path().c_str());
        int entries = 0;
        while (dirent *e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) ++entries;
        closedir(d);
        return entries == 1;
    }
};

TEST_F(PackFiles, RewriteReplacesThePack) {
    const auto old = PackOf(Levels(3));
    WriteFileBytes(Name(), old);
    const auto pack = Scanned(old);
    const auto fresh = PackWithoutLevel(pack, 0);
    // RewritePack gets the bytes the scan saw, to compare with the file, and the bytes to write.
    EXPECT_EQ(RewritePack(Name(), old, fresh), PackWriteStatus::Done);
    EXPECT_EQ(ReadFileBytes(Name()), fresh);
    EXPECT_TRUE(OnlyThePackIsThere());
}

TEST_F(PackFiles, PackChangedSinceTheScanIsLeftAlone) {
    const auto old = PackOf(Levels(3));
    auto changed = old;
    // The file now differs by one bit from what was scanned.
    changed.back() ^= 1;
    WriteFileBytes(Name(), changed);
    // The file on disk no longer matches old, so nothing is written.
    EXPECT_EQ(RewritePack(Name(), old, PackOf(Levels(1))), PackWriteStatus::Changed);
    EXPECT_EQ(ReadFileBytes(Name()), changed);
}

TEST_F(PackFiles, FailedWriteLeavesTheOldPackByteForByte) {
    const auto old = PackOf(Levels(2));
    WriteFileBytes(Name(), old);
    const auto bigger = PackOf(Levels(6));
    // Files may not grow past the old pack's size: the new one cannot be
    // written completely.
    PackWriteStatus status;
    {
        // The limit lasts only to the end of the block, so the reads after it are not limited.
        const FileGrowthLimit limit(old.size());
        status = RewritePack(Name(), old, bigger);
    }
    EXPECT_EQ(status, PackWriteStatus::Failed);
    EXPECT_EQ(ReadFileBytes(Name()), old);
    EXPECT_TRUE(OnlyThePackIsThere());
}

TEST_F(PackFiles, ReadRefusesPacksTooLargeToHold) {
    // One byte over PackMaxFileBytes is enough to refuse the file.
    WriteFileBytes(Name(), std::vector<uint8_t>(PackMaxFileBytes + 1));
    std::vector<uint8_t> bytes;
    EXPECT_EQ(ReadPackFile(Name(), bytes), PackReadStatus::TooLarge);
    // A missing file gets its own status, not the one for a file too large.
    EXPECT_EQ(ReadPackFile(Dir.File("missing.dat"), bytes), PackReadStatus::Missing);
}

} // namespace
