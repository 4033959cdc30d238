// dravoli-play as a command: its arguments, the same trace on every run,
// the sample levels, and main.dat when it is there.
#include <gtest/gtest.h>

#include "codec/codec.h"
#include "play_fixture.h"
#include "support/e2e.h"

namespace {

TEST(PlayTool, TheSameLevelAndInputsGiveTheSameTrace) {
    TempDir dir;
    WriteSampleData(dir.Path());
    const std::vector<std::string> args = {
        "level000.dat:2",
        "--frames",
        "3000",
        "--every",
        "7",
        "--script",
        "80:0:builder,90:1:climber,100:1:floater,120:2:basher,200:3:digger,300:rr:99,"
        "400:4:bomber,500:5:blocker,600:6:miner,2000:nuke"};
    const RunResult a = RunTool("dravoli-play", args, dir.Path());
    const RunResult b = RunTool("dravoli-play", args, dir.Path());
    ASSERT_EQ(a.ExitCode, 0) << a.Err;
    EXPECT_EQ(a.Out, b.Out);
    const Trace t = ParseTrace(a.Out);
    ASSERT_FALSE(t.Updates.empty());
    EXPECT_EQ(t.Updates[0].F, 7);
    EXPECT_EQ(t.Updates[1].F, 14);
    // The nuke ends it well before the time runs out.
    EXPECT_TRUE(t.Ended);
}

TEST(PlayTool, BadArgumentsAndFilesAreRefusedWithAMessage) {
    TempDir dir;
    WriteSampleData(dir.Path());
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"level000.dat:0"},                                   // no --frames
        {"level000.dat:0", "--frames", "x"},                  // not a number
        {"level000.dat:0", "--frames", "10", "--every", "0"}, // K from 1
        {"level000.dat:0", "--frames", "10", "--script", "5:0:jumper"},
        {"level000.dat:0", "--frames", "10", "--script", "5:rr"},
        {"level000.dat:0", "--frames", "10", "--script", "x:nuke"},
        {"level000.dat:0", "--frames", "10", "--bogus"},
        {"level000.dat:9", "--frames", "10"}, // no such level
        {"missing.lvl", "--frames", "10"},
        {"dravoli.dat", "--frames", "10"}, // not a level
        {"level000.dat:0", "--frames", "10", "--dir", "nowhere"},
    };
    for (const std::vector<std::string> &args : cases) {
        std::string joined;
        for (const std::string &a : args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        const RunResult r = RunTool("dravoli-play", args, dir.Path());
        EXPECT_EQ(r.ExitCode, 1);
        EXPECT_NE(r.Err.find("dravoli-play: "), std::string::npos) << r.Err;
        EXPECT_EQ(r.Out, "");
    }
}

TEST(PlayTool, AMissingGraphicSetIsNamed) {
    TempDir dir;
    WriteSampleData(dir.Path());
    std::remove(dir.File("vgagr0.dat").c_str());
    const RunResult r = RunTool("dravoli-play", {"level000.dat:0", "--frames", "5"}, dir.Path());
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Err.find("graphic set 0"), std::string::npos) << r.Err;
}

void NoFailure() {}

std::vector<uint8_t> Sections(const std::vector<std::vector<uint8_t>> &datas) {
    const CodecHook failure = FailureHook, progress = ProgressHook;
    FailureHook = NoFailure;
    ProgressHook = nullptr;
    std::vector<uint8_t> file;
    for (const std::vector<uint8_t> &d : datas) {
        std::vector<uint8_t> s;
        EXPECT_TRUE(EncodeAndProve(d.data(), static_cast<uint16_t>(d.size()), s));
        file.insert(file.end(), s.begin(), s.end());
    }
    FailureHook = failure;
    ProgressHook = progress;
    return file;
}

TEST(PlayTool, TheMasksOfMainDatAreUsedWhenItIsThere) {
    // A main.dat (in capitals, as the game ships it) whose explosion mask
    // is empty: a bomber then leaves the floor whole.
    TempDir dir;
    WriteFixtureSet(dir.Path());
    std::vector<uint8_t> anims(0x5270, 0), masks(0x184, 0);
    WriteFileBytes(dir.File("MAIN.DAT"), Sections({anims, masks}));
    LevelImageRecord level = FixtureLevel(2);
    AddBlocks(level, 0, 100, 600, 8);
    AddObject(level, FixEntrance, 16, 80);
    const Trace t = PlayFixture(dir.Path(), level, 260, "100:0:bomber");
    ASSERT_EQ(t.ExitCode, 0) << t.Err;
    EXPECT_NE(t.Text.find("lemmings from main.dat"), std::string::npos);
    EXPECT_TRUE(t.Lem(197, 0).Removed);
    for (int f = 197; f <= 260; ++f)
        ASSERT_EQ(t.Lem(f, 1).Y, 100) << "update " << f;

    // One that does not hold the two sections is left for our own art.
    WriteFileBytes(dir.File("MAIN.DAT"), Sections({anims}));
    const Trace damaged = PlayFixture(dir.Path(), level, 10);
    EXPECT_NE(damaged.Text.find("main.dat is damaged"), std::string::npos) << damaged.Text;
}

} // namespace
