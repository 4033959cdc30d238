// dravoli-pack's level commands on real files.
#include <gtest/gtest.h>

#include "codec/codec.h"
#include "pack/level_pack.h"
#include "packs_support.h"
#include "support/e2e.h"

namespace {

// Each test gets a temporary directory, quiet codec hooks, twelve encoded old levels and a level
// file in.lvl; the tool always runs with that directory as its working directory.
class PackTool : public testing::Test {
  protected:
    TempDir Dir;
    // Kept as a member so codec output stays silenced for the whole test and the previous hooks
    // return when the fixture is destroyed.
    QuietCodec Quiet;
    std::vector<LevelImageRecord> Old;
    // S[i] is the encoded section of Old[i] without a version mark, so expected packs are built by
    // joining them.
    std::vector<std::vector<uint8_t>> S;
    // Seed 500 lies outside the old levels' seeds 300 to 311, so its section differs from theirs.
    LevelImageRecord Added = TestLevel("Added", 500);
    void SetUp() override {
        for (int i = 0; i < 12; ++i) {
            Old.push_back(TestLevel("Old " + std::to_string(i), 300 + i));
            S.push_back(SectionOf(Old.back()));
        }
        // in.lvl holds the raw image; the tool is expected to store it with the version mark set,
        // which Stored() reproduces.
        WriteFileBytes(Dir.File("in.lvl"), Bytes(Added));
    }
    RunResult Tool(const std::vector<std::string> &args) {
        return RunTool("dravoli-pack", args, Dir.Path());
    }
    std::string Pack() const { return Dir.File("p.dat"); }
    std::vector<uint8_t> Stored() { return StoredSectionOf(Added); }
};

TEST_F(PackTool, CommandsRewriteAsTheEditorDoes) {
    const auto three = Join({S[0], S[1], S[2]});
    const auto twelve = Join(S);
    // Insert takes the index the new level will have, so index 3 in a pack of three appends;
    // remove and replace take an existing index.
    const struct {
        const char *What;
        std::vector<uint8_t> Before;
        std::vector<std::string> Args;
        std::vector<uint8_t> After;
    } cases[] = {
        {"insert first",
         three,
         {"insert", Pack(), "0", Dir.File("in.lvl")},
         Join({Stored(), S[0], S[1], S[2]})},
        {"insert in the middle",
         three,
         {"insert", Pack(), "2", Dir.File("in.lvl")},
         Join({S[0], S[1], Stored(), S[2]})},
        {"append",
         three,
         {"insert", Pack(), "3", Dir.File("in.lvl")},
         Join({S[0], S[1], S[2], Stored()})},
        {"replace",
         three,
         {"replace", Pack(), "1", Dir.File("in.lvl")},
         Join({S[0], Stored(), S[2]})},
        {"remove", three, {"remove", Pack(), "0"}, Join({S[1], S[2]})},
        {"remove from twelve keeps the last two",
         twelve,
         {"remove", Pack(), "9"},
         Join({S[0], S[1], S[2], S[3], S[4], S[5], S[6], S[7], S[8], S[10], S[11]})},
        {"replace in twelve",
         twelve,
         {"replace", Pack(), "0", Dir.File("in.lvl")},
         Join({Stored(), S[1], S[2], S[3], S[4], S[5], S[6], S[7], S[8], S[9], S[10], S[11]})},
    };
    // p.dat is rewritten before each run, so every case starts from its own Before bytes and none
    // depends on another's result.
    for (const auto &c : cases) {
        WriteFileBytes(Pack(), c.Before);
        RunResult r = Tool(c.Args);
        EXPECT_EQ(r.ExitCode, 0) << c.What << ": " << r.Err;
        EXPECT_EQ(ReadFileBytes(Pack()), c.After) << c.What;
    }
}

TEST_F(PackTool, RefusalsLeaveThePackAlone) {
    // Ten sections: the cases expect both insert and append to be refused here.
    const auto full = Join({S[0], S[1], S[2], S[3], S[4], S[5], S[6], S[7], S[8], S[9]});
    auto damaged = Join({S[0], S[1]});
    // Overwrites the first byte of the second section, so reading the pack fails after S[0].
    damaged[S[0].size()] = 8;
    // One hundred zero bytes, shorter than a level image.
    WriteFileBytes(Dir.File("short.lvl"), std::vector<uint8_t>(100));
    // Its encoding is expected to be refused for not reading back, as the case below checks.
    WriteFileBytes(Dir.File("noise.lvl"), Bytes(IncompressibleLevel()));
    const struct {
        const char *What;
        std::vector<uint8_t> Before;
        std::vector<std::string> Args;
        int Exit;
    } cases[] = {
        {"insert into a full pack", full, {"insert", Pack(), "0", Dir.File("in.lvl")}, 1},
        {"append to a full pack", full, {"insert", Pack(), "10", Dir.File("in.lvl")}, 1},
        {"insert past the end", Join({S[0]}), {"insert", Pack(), "2", Dir.File("in.lvl")}, 1},
        {"no level 1 in a pack of one", Join({S[0]}), {"remove", Pack(), "1"}, 1},
        {"not a number", Join({S[0]}), {"extract", Pack(), "x", Dir.File("o.lvl")}, 1},
        {"not a level file", Join({S[0]}), {"replace", Pack(), "0", Dir.File("short.lvl")}, 1},
        {"damaged pack", damaged, {"replace", Pack(), "0", Dir.File("in.lvl")}, 1},
        {"level that would not read back",
         Join({S[0]}),
         {"replace", Pack(), "0", Dir.File("noise.lvl")},
         1},
        {"missing arguments", Join({S[0]}), {"remove", Pack()}, 2},
    };
    for (const auto &c : cases) {
        WriteFileBytes(Pack(), c.Before);
        RunResult r = Tool(c.Args);
        // Exit 1 for refused operations and 2 for missing arguments; each refusal must also write
        // to stderr and leave p.dat byte for byte as it was.
        EXPECT_EQ(r.ExitCode, c.Exit) << c.What << ": " << r.Out;
        EXPECT_FALSE(r.Err.empty()) << c.What;
        EXPECT_EQ(ReadFileBytes(Pack()), c.Before) << c.What;
    }
}

// extract writes the raw level image and prints its quoted title; insert into a missing file
// creates a one-level pack, removing that only level deletes the file, and a further remove then
// fails with exit 1.
TEST_F(PackTool, ExtractCreateAndDeleteTheLastLevel) {
    WriteFileBytes(Pack(), Join({S[0], S[1], S[2]}));
    RunResult r = Tool({"extract", Pack(), "1", Dir.File("two.lvl")});
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(ReadFileBytes(Dir.File("two.lvl")), Bytes(Old[1]));
    EXPECT_NE(r.Out.find("\"Old 1\""), std::string::npos) << r.Out;

    const std::string fresh = Dir.File("fresh.dat");
    EXPECT_EQ(Tool({"insert", fresh, "0", Dir.File("in.lvl")}).ExitCode, 0);
    EXPECT_EQ(ReadFileBytes(fresh), Stored());
    EXPECT_EQ(Tool({"remove", fresh, "0"}).ExitCode, 0);
    EXPECT_FALSE(FileExists(fresh));
    EXPECT_EQ(Tool({"remove", fresh, "0"}).ExitCode, 1);
}

} // namespace
