// The three tools on files they must not read or replace: every refusal
// exits non-zero with a message naming the file, and every entry of the
// directory is byte for byte as it was, with no temporary file left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "safety_support.h"
#include "support/file_growth_limit.h"

namespace {

// One refusal: What labels failures, Plant runs before HandDirectoryToUser so planted entries go
// to the tool's user too, Protect runs after it, Args go to the tool, and Message must appear
// somewhere in its error output.
struct ToolCase {
    const char *What;
    std::function<void(const std::string &dir)> Plant;   // runs before the files are handed over
    std::function<void(const std::string &dir)> Protect; // runs after
    std::vector<std::string> Args;
    std::string Message;
    rlim_t SizeLimit = 0; // a write failure when not 0
};

// Each step of the state keeps bits 16 to 23 of x; the fixed seed makes every call with the same n
// return the same bytes.
std::vector<uint8_t> Noise(size_t n) {
    std::vector<uint8_t> bytes(n);
    uint32_t x = 12345;
    for (uint8_t &b : bytes) {
        x = x * 1103515245u + 12345u;
        b = static_cast<uint8_t>(x >> 16);
    }
    return bytes;
}

auto Bytes(const char *name, std::vector<uint8_t> bytes) {
    return [=](const std::string &dir) { WriteFileBytes(dir + "/" + name, bytes); };
}

// Copies of the sample data, a pack of four levels (pack.dat), a pack of one (one.dat)
// and a level (level.lvl), then the case's own entries; all handed to the
// user the tool runs as, and the case's protection applied.
void RunCases(const std::string &tool, const std::vector<ToolCase> &cases) {
    // Each case gets a fresh TempDir, so no case sees another's files or modes.
    for (const ToolCase &c : cases) {
        TempDir dir;
        // The bytes come from the snapshot, so a case that later plants big.dat overwrites this
        // copy.
        for (const auto &[name, entry] : SampleFiles())
            WriteFileBytes(dir.File(name), entry.Bytes);
        if (c.Plant) c.Plant(dir.Path());
        HandDirectoryToUser(dir.Path());
        if (c.Protect) c.Protect(dir.Path());
        // The snapshot is taken after all setup, so only what the tool did can differ.
        const Snapshot before = TakeSnapshot(dir.Path());
        RunResult r;
        // The FileGrowthLimit object exists only for this one run and is gone before the snapshot
        // that follows.
        if (c.SizeLimit != 0) {
            FileGrowthLimit limit(c.SizeLimit);
            r = RunAsUser(ToolPath(tool), c.Args, dir.Path());
        } else {
            r = RunAsUser(ToolPath(tool), c.Args, dir.Path());
        }
        // A refusal must exit with exactly 1.
        EXPECT_EQ(r.ExitCode, 1) << c.What << ": " << r.Err;
        // Message is matched as a substring, so short forms such as write-protected or unchanged
        // match whatever surrounds them.
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << c.What << ": " << r.Err;
        const Snapshot after = TakeSnapshot(dir.Path());
        // A temporary file left behind shows as new, a truncated or rewritten file as changed, a
        // removed one as gone.
        EXPECT_TRUE(after == before) << c.What << ":" << SnapshotDifference(before, after);
    }
}

TEST(ToolFileSafety, PackToolRefusesWhatItMustNotReadOrReplace) {
    // pack.dat has four levels and one.dat one, so removing level 0 from one.dat would delete the
    // whole file. Names in capitals must be taken as the same file as their lower-case originals.
    // big.dat is replaced by 3 MB of 8s before its insert; the last two cases run under growth
    // limits of 300 and 2800 bytes, and inserting at 4 into the four-level pack appends.
    const std::vector<ToolCase> cases = {
        {"insert into an unreadable pack",
         Nothing,
         Mode("pack.dat", 0),
         {"insert", "pack.dat", "0", "level.lvl"},
         "cannot open pack.dat: it cannot be read"},
        {"insert into a read-only pack",
         Nothing,
         Mode("pack.dat", 0444),
         {"insert", "pack.dat", "0", "level.lvl"},
         "cannot write pack.dat: it is write-protected"},
        {"replace in a read-only pack",
         Nothing,
         Mode("pack.dat", 0444),
         {"replace", "pack.dat", "1", "level.lvl"},
         "write-protected"},
        {"remove from a read-only pack",
         Nothing,
         Mode("pack.dat", 0444),
         {"remove", "pack.dat", "1"},
         "write-protected"},
        {"remove the only level of a read-only pack",
         Nothing,
         Mode("one.dat", 0444),
         {"remove", "one.dat", "0"},
         "cannot delete one.dat"},
        {"insert an unreadable level",
         Nothing,
         Mode("level.lvl", 0),
         {"insert", "pack.dat", "0", "level.lvl"},
         "cannot read level.lvl: it cannot be read"},
        {"list a pipe",
         Fifo("fifo.dat"),
         Nothing,
         {"list", "fifo.dat"},
         "cannot open fifo.dat: it is not a regular file"},
        {"insert into a pipe",
         Fifo("fifo.dat"),
         Nothing,
         {"insert", "fifo.dat", "0", "level.lvl"},
         "not a regular file"},
        {"compress onto a pipe",
         Fifo("out.sec"),
         Nothing,
         {"compress", "level.lvl", "out.sec"},
         "cannot write out.sec: it is not a regular file"},
        {"list /dev/zero",
         ZeroLink("zero.dat"),
         Nothing,
         {"list", "zero.dat"},
         "not a regular file"},
        {"decompress /dev/zero",
         ZeroLink("zero.dat"),
         Nothing,
         {"decompress", "zero.dat", "x"},
         "not a regular file"},
        {"extract onto /dev/zero",
         ZeroLink("zero.dat"),
         Nothing,
         {"extract", "pack.dat", "0", "zero.dat"},
         "not a regular file"},
        {"list a directory",
         Folder("folder.dat"),
         Nothing,
         {"list", "folder.dat"},
         "not a regular file"},
        {"extract onto a directory",
         Folder("folder.dat"),
         Nothing,
         {"extract", "pack.dat", "0", "folder.dat"},
         "not a regular file"},
        {"extract onto its pack",
         Nothing,
         Nothing,
         {"extract", "pack.dat", "0", "pack.dat"},
         "is the input file"},
        {"extract onto its pack in capitals",
         Nothing,
         Nothing,
         {"extract", "pack.dat", "0", "PACK.DAT"},
         "is the input file"},
        {"decompress onto its input",
         Nothing,
         Nothing,
         {"decompress", "pack.dat", "pack.dat"},
         "is the input file"},
        {"compress onto its input in capitals",
         Nothing,
         Nothing,
         {"compress", "level.lvl", "LEVEL.LVL"},
         "is the input file"},
        {"insert a pack into itself",
         Nothing,
         Nothing,
         {"insert", "pack.dat", "0", "pack.dat"},
         "is the input file"},
        {"insert into a pack of megabytes",
         Bytes("big.dat", std::vector<uint8_t>(3u << 20, 8)),
         Nothing,
         {"insert", "big.dat", "0", "level.lvl"},
         "big.dat is larger than"},
        {"a write failure while compressing",
         Bytes("out.sec", Noise(100)),
         Nothing,
         {"compress", "level.lvl", "out.sec"},
         "unchanged",
         300},
        {"a write failure while inserting",
         Nothing,
         Nothing,
         {"insert", "pack.dat", "4", "level.lvl"},
         "unchanged",
         2800},
    };
    RunCases("dravoli-pack", cases);
}

TEST(ToolFileSafety, RenderRefusesWhatItMustNotReadOrReplace) {
    // Render takes a level, or a pack and level number as in fifo.dat:1, then an output picture.
    // VGAGR0.DAT names a sample graphic file in capitals and must not be overwritten; out.png is
    // filled with Noise so a rewrite would show as changed.
    const std::vector<ToolCase> cases = {
        {"onto its level", Nothing, Nothing, {"level.lvl", "level.lvl"}, "is the level file"},
        {"onto its level in capitals",
         Nothing,
         Nothing,
         {"level.lvl", "LEVEL.LVL"},
         "is the level file"},
        {"onto a graphic file",
         Nothing,
         Nothing,
         {"level.lvl", "VGAGR0.DAT"},
         "is the graphic file"},
        {"a directory",
         Folder("folder.dat"),
         Nothing,
         {"folder.dat", "out.png"},
         "cannot read folder.dat: it is not a regular file"},
        {"a pipe", Fifo("fifo.dat"), Nothing, {"fifo.dat", "out.png"}, "not a regular file"},
        {"a pack's level from a pipe",
         Fifo("fifo.dat"),
         Nothing,
         {"fifo.dat:1", "out.png"},
         "not a regular file"},
        {"/dev/zero", ZeroLink("zero.dat"), Nothing, {"zero.dat", "out.png"}, "not a regular file"},
        {"an unreadable level",
         Nothing,
         Mode("level.lvl", 0),
         {"level.lvl", "out.png"},
         "cannot read level.lvl: it cannot be read"},
        {"a file of megabytes",
         Bytes("big.dat", std::vector<uint8_t>(3u << 20, 8)),
         Nothing,
         {"big.dat", "out.png"},
         "larger than"},
        {"onto a pipe", Fifo("out.png"), Nothing, {"level.lvl", "out.png"}, "cannot write"},
        {"onto a read-only picture",
         Bytes("out.png", Noise(100)),
         Mode("out.png", 0444),
         {"level.lvl", "out.png"},
         "write-protected"},
        {"a write failure",
         Bytes("out.png", Noise(100)),
         Nothing,
         {"level.lvl", "out.png"},
         "unchanged",
         2000},
    };
    RunCases("dravoli-render", cases);
}

TEST(ToolFileSafety, AssetsLeaveEveryOldFileWhole) {
    // The directory already holds the sample data: a run that completes
    // would write the same bytes, so every file must read as before.
    const auto replaceByFifo = [](const std::string &dir) {
        // mkfifo fails on an existing name, so the sample file is removed first; both steps are
        // setup, before the snapshot.
        std::remove((dir + "/vgagr0.dat").c_str());
        PlantFifo(dir + "/vgagr0.dat");
    };
    // The single argument names the directory that already holds the sample data, so the tool
    // writes back into it and its messages name files as ./name. The last case runs under a growth
    // limit of 5000 bytes.
    const std::vector<ToolCase> cases = {
        {"onto a pipe",
         replaceByFifo,
         Nothing,
         {"."},
         "cannot write ./vgagr0.dat: it is not a regular file"},
        {"onto a read-only file",
         Nothing,
         Mode("level000.dat", 0444),
         {"."},
         "cannot write ./level000.dat: it is write-protected"},
        {"a write failure", Nothing, Nothing, {"."}, "unchanged", 5000},
    };
    RunCases("dravoli-assets", cases);
}

} // namespace
