// The real programs under input scripts: what the scripted back end delivers
// reaches the drivers and the screen, and scripts end the way they should.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/e2e.h"

namespace {

// Writes the script into the temporary directory and runs the demo there, so the relative
// DRAVOLI_SCRIPT name resolves against that directory; DRAVOLI_CLOCK pins the virtual clock so
// every run starts at the same time.
RunResult RunDemo(const TempDir &dir, const std::string &script,
                  const std::vector<std::string> &args = {}) {
    WriteFileText(dir.File("script.txt"), script);
    return RunProgram(ToolPath("dravoli-platform-demo"), args, dir.Path(),
                      {{"DRAVOLI_SCRIPT", "script.txt"}, {"DRAVOLI_CLOCK", "10:00:00"}});
}

// Matches whole lines only, so "key scan=0030" alone would not count as found.
bool Contains(const std::vector<std::string> &lines, const std::string &line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST(DemoUnderScript, MovesClicksKeysAndModifiersReachDriversAndScreen) {
    // The same script runs twice, once with the default mouse input and once with --serial; the
    // empty string stands for no argument, and the check on its first character keeps it out of
    // args.
    for (const char *input : {"", "--serial"}) {
        TempDir dir;
        std::vector<std::string> args;
        if (*input) args.push_back(input);
        RunResult r = RunDemo(dir,
                              "move 100 50\n"
                              "down\n"
                              "dump pressed.dump\n"
                              "up\n"
                              "key a\n"
                              "hold LShift\n"
                              "key b\n"
                              "release LShift\n"
                              "type Hi!\n"
                              "key CapsLock\n"
                              "key c\n"
                              "move 400 -20\n"
                              "dump end.dump\n"
                              "key Escape\n",
                              args);
        ASSERT_EQ(r.ExitCode, 0) << input << r.Err;
        std::vector<std::string> out = SplitLines(r.Out);
        EXPECT_TRUE(Contains(out, "mouse x=100 y=50 left=1 right=0")) << input;
        EXPECT_TRUE(Contains(out, "mouse x=100 y=50 left=0 right=0")) << input;
        // Clamped to the demo's range 0..319, 0..199.
        EXPECT_TRUE(Contains(out, "mouse x=319 y=0 left=0 right=0")) << input;
        // Holding LShift shows up both in the driver's shift byte (01) and in the host's shift
        // word (0002), the same values the back-end tests expect.
        EXPECT_TRUE(Contains(out, "shift=01 lock=00 bios=0002"));
        // The code is the typed character in hex: 0x42 is 'B', from scan 0x30 (the b key) with
        // Shift held.
        EXPECT_TRUE(Contains(out, "key scan=0030 code=42"));      // Shift+b
        // Scan 0x02 is the 1 key, so Shift+1 gives 0x21, which is '!'.
        EXPECT_TRUE(Contains(out, "key scan=0002 code=21"));      // '!' typed with Shift
        // The host word 4040 combines 0x4000, Caps Lock held, with 0x0040, Caps Lock on, and the
        // driver's lock byte shows 04.
        EXPECT_TRUE(Contains(out, "shift=00 lock=04 bios=4040")); // Caps Lock down
        // Only the last line is checked: a, Shift+b as B, the typed "Hi!", and c as C once Caps
        // Lock is on, all before Escape ends the program.
        EXPECT_EQ(out.back(), "end escape typed=aBHi!C");

        // The two dumps were written by the script's own dump commands, one while the left button
        // was down and one after the last move.
        ScreenDump pressed = LoadDump(dir.File("pressed.dump"));
        ScreenDump end = LoadDump(dir.File("end.dump"));
        ASSERT_TRUE(pressed.Ok);
        ASSERT_TRUE(end.Ok);
        // The demo's pointer: white while the button is down, orange after.
        EXPECT_EQ(pressed.At(100, 50), 241);
        // Two pixels to the right still has the white colour, so the pointer is wider than the
        // single pixel at its position.
        EXPECT_EQ(pressed.At(102, 50), 241);
        // The move to 400, -20 was clamped to 319, 0, so the pointer is drawn at the corner.
        EXPECT_EQ(end.At(319, 0), 243);
        // In 6-bit palette values, red 63 and green 32 make entry 243 the orange of the pointer.
        EXPECT_EQ(end.Palette[243][0], 63);
        EXPECT_EQ(end.Palette[243][1], 32);
        EXPECT_NE(end.At(100, 50), 243); // the old pointer was taken away
    }
}

// After ten idle ticks the close command ends the program normally, with nothing typed.
TEST(DemoUnderScript, CloseButtonEndsIt) {
    TempDir dir;
    RunResult r = RunDemo(dir, "wait 10\nclose\n");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(SplitLines(r.Out).back(), "end close typed=");
}

// The script runs out while the demo still waits for input, so the run ends with status 3, yet the
// key x (scan 0x2D, character 0x78) was still delivered.
TEST(DemoUnderScript, ScriptUsedUpWhileTheProgramRunsEndsWithStatusThree) {
    TempDir dir;
    RunResult r = RunDemo(dir, "move 10 10\nkey x\n");
    EXPECT_EQ(r.ExitCode, 3);
    EXPECT_EQ(r.Err, "input script ended before the program did\n");
    EXPECT_TRUE(Contains(SplitLines(r.Out), "key scan=002D code=78"));
}

// Each bad script fails while it is being read: status 2, a message of the form file:line: reason,
// and no standard output, which shows start-up never ran. Lines are counted from 1 and include the
// comment line.
TEST(ScriptErrors, StopTheProgramBeforeStartUpWithStatusTwoNamingTheLine) {
    struct Case {
        const char *Script;
        const char *Where;
    } cases[] = {
        {"key a\n# fine\nfrobnicate 3\n", ":3: unknown command \"frobnicate\""},
        {"key Alt+Nope\n", ":1: unknown key \"Alt+Nope\""},
        {"wait\n", ":1: wait needs a number of ticks"},
        {"click 10 ten\n", ":1: bad number"},
    };
    for (const Case &c : cases) {
        TempDir dir;
        RunResult r = RunDravoli(dir.Path(), c.Script);
        EXPECT_EQ(r.ExitCode, 2) << c.Script;
        EXPECT_NE(r.Err.find(std::string(ScriptFileName) + c.Where), std::string::npos)
            << c.Script << " gave: " << r.Err;
        EXPECT_EQ(r.Out, "") << "start-up ran for: " << c.Script;
    }
    // A script file that does not exist also gives status 2, and the message names the file.
    TempDir dir;
    RunResult r = RunProgram(DRAVOLI_BIN, {}, dir.Path(), {{"DRAVOLI_SCRIPT", "missing.txt"}});
    EXPECT_EQ(r.ExitCode, 2);
    EXPECT_NE(r.Err.find("missing.txt"), std::string::npos);
}
