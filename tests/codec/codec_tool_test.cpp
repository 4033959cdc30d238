// dravoli-pack end to end: the real program on files in a temporary directory.
#include "codec/codec.h"

#include "level/level_image.h"
#include "support/e2e.h"
#include "tests/codec/codec_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Inherits CodecTest's SetUp and TearDown, which install the recording failure hook, and adds
// nothing of its own.
class PackTool : public CodecTest {};

// Every test passes bare file names such as "level0" and "pack.dat", written with dir.File. The
// run must therefore resolve them inside the temporary directory whose path goes to RunTool.
RunResult Pack(const TempDir &dir, const std::vector<std::string> &args) {
    return RunTool("dravoli-pack", args, dir.Path());
}

// Lists the directory's names without "." and "..". The names are sorted so that two listings
// compare equal whatever order readdir gives. The tests use this to see that no extra files
// appear.
std::vector<std::string> Entries(const TempDir &dir) {
    std::vector<std::string> names;
    DIR *d = opendir(dir.Path().c_str());
    while (dirent *e = readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

// Overwrites the 32 title bytes at OffsetTitle. Shorter titles are padded with spaces and longer
// ones are cut at 32. The level is taken by value, so the caller's copy stays as it was.
Bytes WithTitle(Bytes level, const std::string &title) {
    for (size_t i = 0; i < 32; ++i)
        level[OffsetTitle + i] = static_cast<uint8_t>(i < title.size() ? title[i] : ' ');
    return level;
}

// Compresses three levels and a picture one by one and joins the sections into one pack. It then
// lists the pack and decompresses each section again by its number.
TEST_F(PackTool, CompressesListsAndDecompressesAPackOfLevels) {
    TempDir dir;
    const std::vector<Bytes> levels = {WithTitle(LevelLike(1), "First one"),
                                       WithTitle(LevelLike(2), "Second one"),
                                       WithTitle(LevelLike(3), "Third one")};
    Bytes pack;
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string in = "level" + std::to_string(i);
        WriteFileBytes(dir.File(in), levels[i]);
        const RunResult r = Pack(dir, {"compress", in, in + ".sec"});
        ASSERT_EQ(r.ExitCode, 0) << r.Err;
        const Bytes section = ReadFileBytes(dir.File(in + ".sec"));
        // What the tool wrote is exactly what the codec makes.
        Bytes expected;
        // The level records go in as 2048 bytes, which is also the data size the listing shows for
        // section 0.
        ASSERT_TRUE(EncodeAndProve(levels[i].data(), 2048, expected));
        EXPECT_EQ(section, expected);
        // Sections are appended back to back with nothing between them, so list and decompress
        // must find each one by walking the headers.
        pack.insert(pack.end(), section.begin(), section.end());
    }
    // A picture section among them has no title.
    const Bytes picture = PictureLike(5000, 4);
    WriteFileBytes(dir.File("picture"), picture);
    ASSERT_EQ(Pack(dir, {"compress", "picture", "picture.sec"}).ExitCode, 0);
    const Bytes pictureSection = ReadFileBytes(dir.File("picture.sec"));
    pack.insert(pack.end(), pictureSection.begin(), pictureSection.end());
    WriteFileBytes(dir.File("pack.dat"), pack);

    const RunResult list = Pack(dir, {"list", "pack.dat"});
    ASSERT_EQ(list.ExitCode, 0) << list.Err;
    const std::string firstSize = std::to_string(ReadFileBytes(dir.File("level0.sec")).size());
    // Expected row for section 0: index, data size 2048, the section's size on disk, then the
    // 32-byte title in quotes. "First one" is 9 characters, so 23 spaces follow it.
    EXPECT_NE(list.Out.find("  0   2048      " + firstSize + "  \"First one" +
                            std::string(23, ' ') + "\"\n"),
              std::string::npos)
        << list.Out;
    EXPECT_NE(list.Out.find("\"Second one"), std::string::npos);
    EXPECT_NE(list.Out.find("\"Third one"), std::string::npos);
    // The picture is the fourth section, so its index is 3 and its data size is 5000. No title is
    // checked, because a picture has none.
    EXPECT_NE(list.Out.find("  3   5000"), std::string::npos) << list.Out;

    // Decompress numbers sections from 1 while the listing numbers them from 0, so N = 1 gives
    // levels[0].
    for (int n = 1; n <= 3; ++n) {
        const RunResult r = Pack(dir, {"decompress", "pack.dat", "out", std::to_string(n)});
        ASSERT_EQ(r.ExitCode, 0) << r.Err;
        EXPECT_EQ(ReadFileBytes(dir.File("out")), levels[static_cast<size_t>(n - 1)]);
    }
    // With no N, decompress takes the first section.
    ASSERT_EQ(Pack(dir, {"decompress", "pack.dat", "first"}).ExitCode, 0);
    EXPECT_EQ(ReadFileBytes(dir.File("first")), levels[0]);
    ASSERT_EQ(Pack(dir, {"decompress", "pack.dat", "pic", "4"}).ExitCode, 0);
    EXPECT_EQ(ReadFileBytes(dir.File("pic")), picture);
}

TEST_F(PackTool, FailuresExitNonZeroAndLeaveTargetsAlone) {
    TempDir dir;
    WriteFileBytes(dir.File("empty"), {});
    // One byte more than the 65535 the tool accepts.
    WriteFileBytes(dir.File("big"), Bytes(65536, 0));
    // Noise: encodable, but not readable back.
    WriteFileBytes(dir.File("noise"), RandomBytes(600, 9));
    WriteFileBytes(dir.File("target"), {'k', 'e', 'e', 'p'});
    Bytes good;
    const Bytes data = PictureLike(3000, 1);
    ASSERT_TRUE(EncodeAndProve(data.data(), 3000, good));
    Bytes damaged = good;
    // 3000 is 0x0BB8, so the low byte goes from 0xB8 to 0xB7 without a borrow from the high byte.
    damaged[5] = static_cast<uint8_t>(damaged[5] - 1); // DataSize one too small
    WriteFileBytes(dir.File("good.sec"), good);
    WriteFileBytes(dir.File("damaged.sec"), damaged);
    // Drops the last 3 bytes, so the size in the header is larger than the file.
    Bytes cut(good.begin(), good.end() - 3);
    WriteFileBytes(dir.File("cut.sec"), cut);

    // Exit 1 is expected for a failed operation and 2 for a usage error. Message only needs to
    // occur somewhere in the error output.
    struct Case {
        std::vector<std::string> Args;
        int Exit;
        std::string Message;
    };
    const std::vector<Case> cases = {
        {{"compress", "missing", "target"}, 1, "cannot open missing"},
        {{"compress", "empty", "target"}, 1, "empty is empty"},
        {{"compress", "big", "target"}, 1, "larger than 65535 bytes"},
        {{"compress", "noise", "target"},
         1,
         "General Failure , DecodeData pointers crossing ! (error 5)"},
        {{"decompress", "damaged.sec", "target"},
         1,
         "General Failure , PutDByte out of bounds ! (error 1)"},
        {{"decompress", "cut.sec", "target"}, 1, "DecodeData pointers crossing"},
        {{"decompress", "good.sec", "target", "2"}, 1, "good.sec has no section 2"},
        {{"decompress", "good.sec", "target", "0"}, 1, "section number must be 1..65535"},
        {{"decompress", "good.sec", "target", "x1"}, 1, "section number must be 1..65535"},
        {{"decompress", "missing", "target"}, 1, "cannot open missing"},
        {{"list", "damaged.sec"}, 1, "damaged sections"},
        {{"list", "cut.sec"}, 1, "section 1 is cut short"},
        {{"list"}, 2, "Usage: dravoli-pack list FILE"},
        {{"compress", "a", "b", "c"}, 2, "Usage: dravoli-pack compress IN OUT"},
        {{"frobnicate"}, 2, "unknown command \"frobnicate\""},
        {{}, 2, "Usage: dravoli-pack COMMAND"},
    };
    // Snapshot taken before the failing runs, so that any leftover file shows up in the final
    // comparison.
    const std::vector<std::string> before = Entries(dir);
    for (const Case &c : cases) {
        std::string what;
        for (const std::string &a : c.Args)
            what += a + " ";
        const RunResult r = Pack(dir, c.Args);
        EXPECT_EQ(r.ExitCode, c.Exit) << what << r.Err;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << what << ": " << r.Err;
        // Each failing command, usage errors included, must leave the existing target's four bytes
        // as they were.
        EXPECT_EQ(ReadFileBytes(dir.File("target")), (Bytes{'k', 'e', 'e', 'p'})) << what;
    }
    // No temporary files were left behind.
    EXPECT_EQ(Entries(dir), before);
}

// Help goes to standard output with exit code 0 and names the usage of each of the three commands.
TEST_F(PackTool, HelpExplainsEveryCommand) {
    TempDir dir;
    const RunResult r = Pack(dir, {"--help"});
    EXPECT_EQ(r.ExitCode, 0);
    for (const char *usage : {"compress IN OUT", "decompress FILE OUT [N]", "list FILE"})
        EXPECT_NE(r.Out.find(usage), std::string::npos) << usage;
}

TEST_F(PackTool, ReplacesAnExistingTargetCompletely) {
    TempDir dir;
    WriteFileBytes(dir.File("target"), Bytes(10000, 'x'));
    WriteFileBytes(dir.File("in"), {'a', 'b', 'c'});
    ASSERT_EQ(Pack(dir, {"compress", "in", "target"}).ExitCode, 0);
    // The 14-byte section for "abc" has byte 0 = 5, DataSize 3 in bytes 4 and 5, and section size
    // 14 in bytes 8 and 9. The 10000-byte target shrinking to 14 bytes shows it is replaced, not
    // overwritten in place.
    EXPECT_EQ(ReadFileBytes(dir.File("target")),
              (Bytes{0x05, 0x0E, 0, 0, 0, 3, 0, 0, 0, 0x0E, 0x86, 0x46, 0xC6, 0x08}));
    // Only the input and the target remain, so nothing temporary was left beside them.
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"in", "target"}));
}

} // namespace
