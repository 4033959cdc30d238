// The end-to-end helpers themselves: every other suite trusts what they report.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/e2e.h"

// pwd shows that the third argument is the working directory, the echo to stderr shows that the
// extra environment variable is passed, and exit 7 comes back as the exit code.
TEST(RunProgram, CapturesBothStreamsExitCodeAndEnvironment) {
    TempDir dir;
    RunResult r = RunProgram("/bin/sh", {"-c", "pwd; echo \"$DRAVOLI_X\" >&2; exit 7"}, dir.Path(),
                             {{"DRAVOLI_X", "seen"}});
    EXPECT_EQ(r.ExitCode, 7);
    EXPECT_EQ(SplitLines(r.Out), std::vector<std::string>{dir.Path()});
    EXPECT_EQ(r.Err, "seen\n");
}

// Both streams get 300000 bytes. If the helper read one stream to its end before the other, the
// child could block on the full pipe of the other stream and neither would finish.
TEST(RunProgram, LargeOutputOnBothStreamsDoesNotDeadlock) {
    RunResult r = RunProgram(
        "/bin/sh", {"-c", "head -c 300000 /dev/zero | tr '\\0' a; head -c 300000 /dev/zero >&2"},
        "/");
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_EQ(r.Out.size(), 300000u);
    EXPECT_EQ(r.Err.size(), 300000u);
}

TEST(RunProgram, KillsARunPastItsTimeAndReportsSignals) {
    // The fifth argument is a one-second limit, far below the 30-second sleep; a run killed for
    // overrunning reports -1 and says "killed" on stderr.
    RunResult slow = RunProgram("/bin/sleep", {"30"}, "/", {}, 1);
    EXPECT_EQ(slow.ExitCode, -1);
    EXPECT_NE(slow.Err.find("killed"), std::string::npos);
    RunResult killed = RunProgram("/bin/sh", {"-c", "kill -SEGV $$"}, "/");
    // A death by signal reports 128 plus the signal number: SIGSEGV is 11, giving 139.
    EXPECT_EQ(killed.ExitCode, 128 + 11);
}

// A final newline adds no empty line, "\r\n" counts as one line end, and empty lines in the middle
// are kept.
TEST(SplitLines, HandlesLineEnds) {
    struct Case {
        std::string Text;
        std::vector<std::string> Lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\n\nc", {"a", "b", "", "c"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitLines(c.Text), c.Lines) << c.Text;
}

TEST(LoadDump, RefusesAWrongSizeAndSplitsPixelsFromPalette) {
    TempDir dir;
    // A dump is 320 × 200 = 64000 pixel bytes in rows, followed by 256 × 3 = 768 palette bytes.
    std::vector<uint8_t> bytes(64000 + 768);
    // Row 5, column 7, read back below as At(7, 5) with x first.
    bytes[5 * 320 + 7] = 42;
    // Entry 42's third component sits at 64000 + 42 × 3 + 2.
    bytes[64000 + 42 * 3 + 2] = 63;
    WriteFileBytes(dir.File("d"), bytes);
    ScreenDump dump = LoadDump(dir.File("d"));
    ASSERT_TRUE(dump.Ok);
    EXPECT_EQ(dump.At(7, 5), 42);
    EXPECT_EQ(dump.Palette[42][2], 63);
    // One byte short of the exact size is refused, as is a missing file.
    bytes.pop_back();
    WriteFileBytes(dir.File("short"), bytes);
    EXPECT_FALSE(LoadDump(dir.File("short")).Ok);
    EXPECT_FALSE(LoadDump(dir.File("missing")).Ok);
}

TEST(WriteSampleData, FillsADirectoryTheEditorCanStartIn) {
    TempDir dir;
    WriteSampleData(dir.Path());
    EXPECT_EQ(ReadFileBytes(dir.File("dravoli.dat")).size(), 7704u);
}

TEST(ExpectMatchesGolden, PassesOnEqualFilesAndNamesTheFirstDifferingPixel) {
    TempDir dir;
    std::string golden = dir.File("golden.dump");
    std::vector<uint8_t> bytes(64000 + 768);
    bytes[64000 + 3] = 63;
    WriteFileBytes(golden, bytes);
    WriteFileBytes(dir.File("same.dump"), bytes);
    // Equal files report nothing.
    ExpectMatchesGolden(dir.File("same.dump"), golden);
    // Changes pixel (9, 2) from 0 to 1, which the message below must name.
    bytes[2 * 320 + 9] = 1;
    WriteFileBytes(dir.File("other.dump"), bytes);
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // Inside the fake reporter's scope the expected failure is recorded in failures instead of
        // failing this test.
        ExpectMatchesGolden(dir.File("other.dump"), golden);
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(
        std::string(failures.GetTestPartResult(0).message()).find("pixel (9, 2): 1 instead of 0"),
        std::string::npos)
        << failures.GetTestPartResult(0).message();
    // On a mismatch the helper also writes a PNG named after the dump with ".png" added.
    EXPECT_TRUE(LoadPng(dir.File("other.dump.png")).Ok);
}
