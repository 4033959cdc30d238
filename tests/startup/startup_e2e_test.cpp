// The real program, headless, from the first console line to the last.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/data_file.h"
#include "codec/codec.h"
#include "support/e2e.h"
#include "support/empty_set.h"
#include "ui/color_scheme.h"

namespace {

using Lines = std::vector<std::string>;

std::string Marks(int n) {
    return std::string(n, '>');
}
std::string Spaces(int n) {
    return std::string(n, ' ');
}

// The blank lines and banner every run prints before its first step.
const Lines Head = {"", "", "Preparing to run Dravoli ...", ""};
// Matches the driver test's masking, with the free-memory digits shown as NNNNNN.
const std::string MemoryLine =
    " -Allocating memory ... NNNNNN bytes available ... " + Marks(17) + " Done.";
const std::string DataPrefix = " -Loading needed data from datafile ... ";
const std::string DataLine = DataPrefix + Marks(17) + Spaces(11) + " Done.";
const std::string KeyboardPrefix =
    " -Initializing keyboard driver, please do not touch any key ... ";
const std::string KeyboardLine = KeyboardPrefix + Spaces(5) + "Done.";
const std::string MouseLine =
    " -Initializing mouse driver, please do not touch mouse ..." + Spaces(10) + " Done.";
// The headless run measures exactly 02.00s, shown with three marks.
const std::string TimerLine = " -Initializing hardware clock driver ... " + Marks(3) +
                              " 2 Sec = 02.00s ..." + Spaces(5) + " Done.";
// Printed instead of the measurement when TM=01 asks to skip the test.
const std::string TimerSkipLine =
    " -Initializing hardware clock driver ...  Skipping test ..." + Spaces(9) + " Done.";
const std::string DisplayLine = " -Initializing graphics card ..." + Spaces(36) + " Done.";
const Lines Farewell = {"", "", "Thank You for using DRAVOLI . Have a nice DOS !", ""};
const Lines Recovery = {"", "", "Program recovery successful. Fix the problem and restart Dravoli.",
                        ""};
// Leaves the editor once it runs (its quit question, answered yes); the keys
// wait for the graphics mode, so a start that ends earlier never sees them.
constexpr const char *Quit = "key Escape\nkey y\n";
const std::string UdcHeader =
    " * Attempting to apply User Drivers Customization from command line  ...";

// Concatenates the parts in the order given, as they are expected to appear on the console.
Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The console transcript with the machine's free-memory figure masked.
Lines Transcript(const RunResult &r) {
    Lines lines = SplitLines(r.Out);
    // Unlike the in-process test, the pattern also requires " bytes available" after the digits.
    static const std::regex memory(R"(( -Allocating memory \.\.\. )\d{6}( bytes available))");
    for (std::string &l : lines)
        l = std::regex_replace(l, memory, "$1NNNNNN$2");
    return lines;
}

// Builds the data file from the tool's own assets folder and copies it to the directory root,
// where the program looks for it; a failed ASSERT returns only from this helper.
void WriteDataFile(const TempDir &dir) {
    RunResult r = RunTool("dravoli-assets", {dir.Path() + "/assets"}, dir.Path());
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    WriteFileBytes(dir.File("dravoli.dat"), ReadFileBytes(dir.File("assets/dravoli.dat")));
}

// The command-line block sits between the head and the memory line; only the timer line differs
// between a measured and a skipped test.
Lines NormalStart(const Lines &commandLine, const std::string &timerLine) {
    return Join({Head,
                 commandLine,
                 {MemoryLine, DataLine, KeyboardLine, MouseLine, timerLine, DisplayLine},
                 Farewell});
}

} // namespace

TEST(StartupE2E, NormalStartWithAndWithoutTimerTest) {
    TempDir dir;
    WriteDataFile(dir);
    ASSERT_TRUE(WriteEmptySet(dir.Path(), 0));

    // The script's keys arrive only in graphics mode, so Escape then y quits from the editor.
    RunResult plain = RunDravoli(dir.Path(), Quit);
    EXPECT_EQ(plain.ExitCode, 0) << plain.Err;
    EXPECT_EQ(Transcript(plain), NormalStart({}, TimerLine));

    // TM=01 adds a UDC block to the transcript and replaces the measured timer line with the skip
    // line.
    RunResult skip = RunDravoli(dir.Path(), Quit, {"*UDC:TM=01;"});
    EXPECT_EQ(skip.ExitCode, 0) << skip.Err;
    const Lines udc = {UdcHeader, "",
                       "   + Hardware timer driver customization   : Setting 0x01 accepted.  Done.",
                       ""};
    EXPECT_EQ(Transcript(skip), NormalStart(udc, TimerSkipLine));
}

TEST(StartupE2E, NormalStartWithOurSampleData) {
    TempDir dir;
    // The tool writes the sample data straight into the directory and no set is written
    // separately, yet the run still ends with the farewell.
    RunResult assets = RunTool("dravoli-assets", {dir.Path()}, dir.Path());
    ASSERT_EQ(assets.ExitCode, 0) << assets.Err;
    RunResult r = RunDravoli(dir.Path(), Quit);
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(Transcript(r), NormalStart({}, TimerLine));
}

TEST(StartupE2E, CommandLineEntriesInTheTranscript) {
    TempDir dir;
    WriteDataFile(dir);
    ASSERT_TRUE(WriteEmptySet(dir.Path(), 0));
    const struct {
        std::vector<std::string> Args;
        Lines CommandLine;
        std::string Timer;
    } cases[] = {
        {{"*UDC:"}, {UdcHeader, "", ""}, TimerLine},
        {{"*UDC:MS=01;TM=01;"},
         {UdcHeader, "",
          "   + Mouse driver customization            : Setting 0x01 accepted.  Done.",
          "   + Hardware timer driver customization   : Setting 0x01 accepted.  Done.", ""},
         TimerSkipLine},
        {{"*UDC:MS=0x;"},
         {UdcHeader, "",
          "   + Mouse driver customization            : Bad number format.      FAILED.", ""},
         TimerLine},
        {{"*UDC:QQ=01;"},
         {UdcHeader, "",
          "   ! No driver assigned to \"QQ\" identifier : Dravoli v1.05 skips it. FAILED.", ""},
         TimerLine},
        {{"*UDC:TM=01"},
         {UdcHeader, "",
          "   ! Bad entry \"TM=01\" format             : Use \"DD=xx;\" format.    FAILED.", ""},
         TimerLine},
        // Pack names: the editor opens the last one at once and, as it does
        // not exist, says so first (Escape closes the notice).
        {{"*udc:MS=01;"}, {}, TimerLine},
        {{"first.dat", "second.dat"}, {}, TimerLine},
        {{"", std::string(1000, 'x'), "\x01\x02\xfe", "*UDC:\xff\xff=zz;"},
         {UdcHeader, "",
          "   ! No driver assigned to \"\xff\xff\" identifier : Dravoli v1.05 skips it. FAILED.",
          ""},
         TimerLine},
    };
    for (const auto &c : cases) {
        // An argument not starting with "*UDC" counts as a pack name; the match is case-sensitive,
        // so "*udc:MS=01;" and "" are packs and get an extra Escape for the missing-pack notice.
        bool pack = false;
        for (const std::string &a : c.Args)
            pack = pack || a.rfind("*UDC", 0) != 0;
        RunResult r =
            RunDravoli(dir.Path(), pack ? "key Escape\n" + std::string(Quit) : Quit, c.Args);
        EXPECT_EQ(r.ExitCode, 0) << r.Err;
        EXPECT_EQ(Transcript(r), NormalStart(c.CommandLine, c.Timer))
            << (c.Args.empty() ? "" : c.Args[0]);
    }
}

TEST(StartupE2E, DataFileRefusals) {
    TempDir dir;
    WriteDataFile(dir);
    ASSERT_TRUE(WriteEmptySet(dir.Path(), 0));
    const std::vector<uint8_t> good = ReadFileBytes(dir.File("dravoli.dat"));
    // Refusals below are built from this known-good file of 7704 bytes.
    ASSERT_EQ(good.size(), 7704u);

    // The three refusals differ in marks printed before FAILED (none, two, three); marks plus
    // padding always total 28 characters.
    const Lines openFailed = {DataPrefix + Spaces(28) + " FAILED.", "",
                              "Dravoli could not open its neccessary datafile DRAVOLI.DAT ...", ""};
    const Lines corrupted = {DataPrefix + Marks(2) + Spaces(26) + " FAILED.", "",
                             "Dravoli datafile DRAVOLI.DAT seems to be corrupted ...", ""};
    const Lines version = {
        DataPrefix + Marks(3) + Spaces(25) + " FAILED.", "",
        "Dravoli program version and DRAVOLI.DAT datafile version do not match ...", ""};

    // Changes one byte and recomputes the checksum, so only the version check can reject the file.
    auto restamped = [&](int offset, uint8_t value) {
        std::vector<uint8_t> f = good;
        f[offset] = value;
        StampDataFileChecksum(f.data());
        return f;
    };
    std::vector<uint8_t> shortFile(good.begin(), good.end() - 1);
    std::vector<uint8_t> longFile = good;
    longFile.push_back(0);
    std::vector<uint8_t> changed = good;
    // A single flipped bit deep inside the file, without restamping, must fail the checksum.
    changed[5000] ^= 0x10;
    std::vector<uint8_t> huge(200000, 0x55);

    const struct {
        const char *Name;
        std::vector<uint8_t> Bytes;
        const Lines *Expected;
    } cases[] = {
        {"one byte short", shortFile, &corrupted},
        {"one byte long", longFile, &corrupted},
        {"a changed byte", changed, &corrupted},
        {"empty", {}, &corrupted},
        {"huge", huge, &corrupted},
        {"wrong version tag", restamped(VersionTagOffset, 0x63), &version},
        {"wrong version word", restamped(DataFileVersionOffset + 1, 0x02), &version},
    };
    for (const auto &c : cases) {
        WriteFileBytes(dir.File("dravoli.dat"), c.Bytes);
        // An empty script is enough since every refusal ends the run before graphics mode.
        RunResult r = RunDravoli(dir.Path(), "");
        EXPECT_EQ(r.ExitCode, 0) << c.Name << r.Err;
        EXPECT_EQ(Transcript(r), Join({Head, {MemoryLine}, *c.Expected})) << c.Name;
    }

    RemoveTempDir(dir.File("dravoli.dat"));
    RunResult missing = RunDravoli(dir.Path(), "");
    EXPECT_EQ(missing.ExitCode, 0) << missing.Err;
    EXPECT_EQ(Transcript(missing), Join({Head, {MemoryLine}, openFailed}));

    // A directory of that name opens but reads nothing.
    ASSERT_EQ(RunProgram("/bin/mkdir", {"dravoli.dat"}, dir.Path()).ExitCode, 0);
    RunResult directory = RunDravoli(dir.Path(), "");
    EXPECT_EQ(directory.ExitCode, 0) << directory.Err;
    Lines got = Transcript(directory);
    EXPECT_TRUE(got == Join({Head, {MemoryLine}, corrupted}) ||
                got == Join({Head, {MemoryLine}, openFailed}))
        << directory.Out;
}

TEST(StartupE2E, ShiftHeldThroughTheKeyboardStep) {
    TempDir dir;
    WriteDataFile(dir);
    ASSERT_TRUE(WriteEmptySet(dir.Path(), 0));

    // Held through five changes of the clock's seconds: the step fails.
    RunResult held = RunDravoli(dir.Path(), "hold LShift\n");
    EXPECT_EQ(held.ExitCode, 0) << held.Err;
    EXPECT_EQ(Transcript(held),
              Join({Head,
                    {MemoryLine, DataLine, KeyboardPrefix + Marks(4) + " FAILED.", "",
                     "Dravoli requires enhanced keyboard and compatible BIOS ...", ""}}));

    // Let go after two and a half seconds: two changes seen, one mark.
    RunResult delayed =
        RunDravoli(dir.Path(), "hold LShift\nwait 250\nrelease LShift\n" + std::string(Quit));
    EXPECT_EQ(delayed.ExitCode, 0) << delayed.Err;
    Lines expected = NormalStart({}, TimerLine);
    // Index 6 is the keyboard line; one mark plus four spaces keeps the same width as the five
    // spaces before "Done." in the normal line.
    expected[6] = KeyboardPrefix + Marks(1) + " " + Spaces(3) + "Done.";
    EXPECT_EQ(Transcript(delayed), expected);
}

TEST(StartupE2E, NoGraphicSetShowsTheNoticeAndRecovers) {
    TempDir dir;
    WriteDataFile(dir);
    // A ground file without its picture file does not count.
    WriteFileBytes(dir.File("ground0o.dat"), std::vector<uint8_t>(1040, 0));

    // The move waits for the graphics mode; the notice is up by then.
    RunResult r = RunDravoli(dir.Path(), "move 159 130\ndump notice.bin\nkey Escape\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(Transcript(r),
              Join({Head,
                    {MemoryLine, DataLine, KeyboardLine, MouseLine, TimerLine, DisplayLine},
                    Recovery}));

    ScreenDump d = LoadDump(dir.File("notice.bin"));
    ASSERT_TRUE(d.Ok);
    // The scheme in use is in the palette (62 and 63 belong to the animation).
    const std::vector<uint8_t> file = ReadFileBytes(dir.File("dravoli.dat"));
    // Palette entries 16 to 61 come from the 46 three-byte colours at ColorSchemeOffset in the
    // data file; 62 and 63 are left out because the pulse animation changes them.
    for (int i = 0; i < 46; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(d.Palette[16 + i][c], file[ColorSchemeOffset + i * 3 + c]) << i;
    // Background around the box, the panel face inside it and message text
    // on the box's rows.
    EXPECT_EQ(d.At(10, 10), ColBackground);
    EXPECT_EQ(d.At(60, 150), ColBackground);
    EXPECT_EQ(d.At(75, 45), ColPanelFace);
    // Counts message-text pixels in the box area from x 70 to 249 and y 40 to 139; more than 200
    // shows the message was drawn.
    int text = 0;
    for (int y = 40; y <= 139; ++y)
        for (int x = 70; x <= 249; ++x)
            text += d.At(x, y) == ColMessageText;
    EXPECT_GT(text, 200);
}
