// Start-up and shutdown in-process, on a simulated machine whose timer rate,
// display and keyboard state a test chooses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/pulse_colours.h"
#include "app/startup.h"
#include "app/startup_state.h"
#include "app/startup_steps.h"
#include "codec/codec.h"
#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "support/arg_list.h"
#include "support/e2e.h"
#include "support/empty_set.h"
#include "ui/cursor.h"

namespace {

// Settings of the simulated machine plus what its polls observed; tests reset it with
// MachineRecord{} before each run so no case sees another's counters.
struct MachineRecord {
    // Timer ticks delivered over 200 polls, i.e. two simulated seconds; the default 200 gives
    // exactly one tick per poll.
    int TicksPerTwoSeconds = 200;
    bool Display = true;
    uint32_t Polls = 0; // 10 ms each
    // Carries the leftover of TicksPerTwoSeconds between polls, so fractional tick rates even out
    // over two seconds.
    uint32_t Accumulator = 0;
    // The value of TimerInstalled at the previous poll, used to spot the moment the timer gets
    // installed.
    bool TimerWasInstalled = false;
    // What the graphics phase found installed.
    bool SawGraphics = false;
    // Last mouse input seen while in graphics mode, overwritten at every graphics poll.
    MouseInput MouseInGraphics = MouseInput::None;
    bool PulsingInGraphics = false;
};
// Shared by the backend functions below and the tests, since the backend table holds plain
// function pointers with no context argument.
MachineRecord Machine;

// The graphics mode's state as start-up set it up, seen at the first poll in
// graphics mode (or when start-up ended, when nothing polled there).
struct GraphicsSnapshotRecord {
    MouseStateRecord Mouse;
    ClipWindowRecord Clip;
    uint8_t SymbolMode;
    CodecHook Failure;
};
GraphicsSnapshotRecord GraphicsSnapshot;

// Copies the four live globals by value, so later changes made by shutdown do not show in the
// snapshot.
void TakeGraphicsSnapshot() {
    GraphicsSnapshot = {MouseState, ClipWindow, TextSymbolMode, FailureHook};
}

// Backend poll: counts one 10 ms step, delivers due timer ticks, then records graphics-mode state
// and feeds keys.
void MachinePoll() {
    ++Machine.Polls;
    // On the poll where the timer first appears installed the remainder is cleared, so calibration
    // counts exactly TicksPerTwoSeconds ticks from then on, whatever polls came before.
    if (TimerInstalled && !Machine.TimerWasInstalled) Machine.Accumulator = 0;
    Machine.TimerWasInstalled = TimerInstalled;
    Machine.Accumulator += Machine.TicksPerTwoSeconds;
    // With 221 ticks, the first poll leaves 221, runs one tick and keeps 21; after 200 polls 44200
    // has been added, which is 221 ticks.
    while (Machine.Accumulator >= 200) {
        Machine.Accumulator -= 200;
        RunTimerTick();
    }
    if (GraphicsModeActive) {
        // Only the first graphics poll is snapshotted, so the state is the one start-up left, not
        // what the editor changed later.
        if (!Machine.SawGraphics) TakeGraphicsSnapshot();
        Machine.SawGraphics = true;
        Machine.MouseInGraphics = InstalledMouseInput;
        // Pulsing counts only when PulseColours is the callback and bit 0 of the enable flags is
        // set.
        Machine.PulsingInGraphics = TimerCallback == PulseColours && (TimerCallbackEnabled & 1);
        // Now and then Escape, then y: closes a notice, or asks to quit and
        // answers yes.
        if (KeyboardInstalled && !KeyEventPending && Machine.Polls % 20 == 0) {
            // Polls 20, 60, 100 send 0x15 and polls 40, 80 send 0x01, so the two codes alternate;
            // each is followed by the same code with bit 7 set.
            const uint8_t make = Machine.Polls % 40 == 0 ? 0x01 : 0x15;
            OnKeyboardByte(make);
            OnKeyboardByte(static_cast<uint8_t>(make | 0x80));
        }
    }
}

void MachineTime(uint8_t *hour, uint8_t *minute, uint8_t *second) {
    // The clock starts at 10:00:00 and gains one second per 100 polls; at 250 polls s is 36002,
    // giving 10:00:02.
    const uint32_t s = 10 * 3600 + Machine.Polls / 100;
    *hour = static_cast<uint8_t>(s / 3600);
    *minute = static_cast<uint8_t>(s / 60 % 60);
    *second = static_cast<uint8_t>(s % 60);
}

bool MachineDisplay() {
    return Machine.Display;
}
// Never reports a shift key held, so the keyboard step sees no held key.
uint16_t MachineShift() {
    return 0;
}
void Nothing() {}
void NoPresent(const uint8_t *, const uint8_t (*)[3]) {}

// Positional initializer: the entries must stay in the declaration order of PlatformBackend's
// fields.
const PlatformBackend MachineBackend = {
    "machine", MachineDisplay, Nothing, Nothing, NoPresent, MachinePoll, MachineShift, MachineTime,
};

// Runs in a fresh directory holding our dravoli.dat; the working directory
// is restored afterwards.
class StartupDrivers : public testing::Test {
  protected:
    // Builds the data file from the sample data, copies only dravoli.dat into the test directory,
    // then switches into it; a failed ASSERT here stops the test before its body runs.
    void SetUp() override {
        // Only the data file of the sample data: the sets are the test's.
        RunResult r = RunTool("dravoli-assets", {Dir.File("sample")}, Dir.Path());
        ASSERT_EQ(r.ExitCode, 0) << r.Err;
        WriteFileBytes(Dir.File("dravoli.dat"), ReadFileBytes(Dir.File("sample/dravoli.dat")));
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        Previous = buffer;
        ASSERT_EQ(chdir(Dir.Path().c_str()), 0);
        // The machine is reset before the backend is installed, so the first poll already sees
        // default settings.
        Machine = MachineRecord{};
        CurrentBackend = &MachineBackend;
    }
    void TearDown() override {
        // The backend is cleared before leaving the directory so nothing polls the simulated
        // machine after the test.
        CurrentBackend = nullptr;
        ASSERT_EQ(chdir(Previous.c_str()), 0);
    }

    // Runs the program in-process with "dravoli" as argv[0] and returns its console lines; a
    // non-zero return is a failure but the lines are still returned.
    std::vector<std::string> Run(std::vector<std::string> args) {
        args.insert(args.begin(), "dravoli");
        ArgList argv(std::move(args));
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunDravoli(argv.Argc(), argv.Argv()), 0);
        std::vector<std::string> lines = SplitLines(testing::internal::GetCapturedStdout());
        // The free-memory figure varies between runs, so its six digits become NNNNNN; a line with
        // any other digit count is left as it is.
        static const std::regex memory(R"(( -Allocating memory \.\.\. )\d{6})");
        for (std::string &l : lines)
            l = std::regex_replace(l, memory, "$1NNNNNN");
        return lines;
    }

    // Everything start-up set up is gone again.
    void ExpectAllUndone() {
        EXPECT_FALSE(TimerInstalled);
        EXPECT_EQ(InstalledMouseInput, MouseInput::None);
        EXPECT_FALSE(KeyboardInstalled);
        EXPECT_FALSE(GraphicsModeActive);
        for (uint8_t *p :
             {OffscreenBuffer, DataFileBuffer, TerrainImages, ObjectImages, FrameSaveBuffer,
              CursorSaveBuffer, ArrowCursor, MoveCursor, ScrollLeftCursor, ScrollRightCursor,
              IconUp, IconDown, IconLeft, IconRight, IconOrderDown, IconOrderUp, IconRestore})
            EXPECT_EQ(p, nullptr);
    }

    TempDir Dir;
    std::string Previous;
};

// The console line the timer calibration prints before its measured time.
const std::string TimerPrefix = " -Initializing hardware clock driver ... >>> 2 Sec = ";
const std::string Recovery = "Program recovery successful. Fix the problem and restart Dravoli.";

} // namespace

// The measured time is ticks/100 with two decimals, so 179 shows "01.79"; 180 and 220 are the
// edges that pass.
TEST_F(StartupDrivers, TimerCalibrationAcceptsOnly180To220Ticks) {
    const struct {
        int Ticks;
        const char *Shown;
        bool Passes;
    } cases[] = {
        {179, "01.79", false}, {180, "01.80", true}, {220, "02.20", true}, {221, "02.21", false}};
    for (const auto &c : cases) {
        Machine = MachineRecord{};
        Machine.TicksPerTwoSeconds = c.Ticks;
        std::vector<std::string> lines = Run({});
        ASSERT_GE(lines.size(), 9u) << c.Ticks;
        // Index 8 is the timer line: four header lines, then memory, data, keyboard and mouse
        // lines, with no command-line block.
        EXPECT_EQ(lines[8], TimerPrefix + c.Shown + "s ..." + std::string(5, ' ') +
                                (c.Passes ? " Done." : " FAILED."));
        if (c.Passes) {
            // On to the display and the graphic set search (none here).
            EXPECT_TRUE(Machine.SawGraphics) << c.Ticks;
            // No graphic set is in the directory, so the run ends with the recovery line just
            // before the final empty line.
            EXPECT_EQ(lines.at(lines.size() - 2), Recovery) << c.Ticks;
        } else {
            EXPECT_FALSE(Machine.SawGraphics) << c.Ticks;
            // A failed calibration ends the run right after the timer line, before any graphics
            // mode is entered.
            EXPECT_EQ(std::vector<std::string>(lines.begin() + 9, lines.end()),
                      (std::vector<std::string>{
                          "", "Dravoli requires the on-board timer to be set properly ...", ""}))
                << c.Ticks;
        }
        ExpectAllUndone();
    }
}

// Checks which mouse input is installed in graphics mode for each MS setting, including the
// non-digit "0G".
TEST_F(StartupDrivers, MouseInputFollowsTheMsEntry) {
    const struct {
        const char *Arg;
        MouseInput Expected;
    } cases[] = {
        // Without MS Windows the default is the serial mouse.
        {nullptr, MouseInput::Serial},
        {"*UDC:MS=01;", MouseInput::DriverCallback},
        {"*UDC:MS=02;", MouseInput::Serial},
        {"*UDC:MS=03;", MouseInput::Serial},
        {"*UDC:MS=05;", MouseInput::DriverCallback},
        {"*UDC:MS=04;", MouseInput::Serial},
        {"*UDC:MS=0G;", MouseInput::Serial},
    };
    for (const auto &c : cases) {
        Machine = MachineRecord{};
        std::vector<std::string> args;
        if (c.Arg) args.push_back(c.Arg);
        // The injected Escape closes the notice shown for the missing set, which lets the run end.
        Run(args);
        EXPECT_TRUE(Machine.SawGraphics);
        EXPECT_EQ(Machine.MouseInGraphics, c.Expected) << (c.Arg ? c.Arg : "none");
        EXPECT_TRUE(Machine.PulsingInGraphics);
        ExpectAllUndone();
    }
}

TEST_F(StartupDrivers, NoDisplayUndoesTimerMouseAndKeyboard) {
    // With no display the graphics-card step fails after timer, mouse and keyboard were already
    // set up; TM=01 keeps the run short.
    Machine.Display = false;
    std::vector<std::string> lines = Run({"*UDC:TM=01;"});
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{
                  " -Initializing graphics card ..." + std::string(36, ' ') + " FAILED", "",
                  "Dravoli requires VGA or at least MCGA video card and compatible BIOS ...", ""}));
    EXPECT_FALSE(Machine.SawGraphics);
    ExpectAllUndone();
}

TEST_F(StartupDrivers, GraphicsModeSetUpAndTheFoundSet) {
    // CurrentGraphicSet starts at 0, so reading 3 afterwards shows the search found the written
    // set rather than keeping an old value.
    ASSERT_TRUE(WriteEmptySet(Dir.Path(), 3));
    GraphicSetState.CurrentGraphicSet = 0;
    std::vector<std::string> lines = Run({"*UDC:TM=01;"});
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Thank You for using DRAVOLI . Have a nice DOS !");
    EXPECT_EQ(GraphicSetState.CurrentGraphicSet, 3);
    // The defaults and a new level for set 3.
    EXPECT_EQ(EditorState.EditorSettings.DisplayFlags, 0x2B);
    EXPECT_EQ(EditorState.EditorSettings.SelectingPriority, 0x2D);
    EXPECT_EQ(EditorState.EditorSettings.ShiftSize, 8);
    EXPECT_EQ(EditorState.EditorSettings.ControlFlags, 2);
    EXPECT_EQ(EditorState.SteelColour, 62);
    // Byte 27 of the new level image holds the found set's number.
    EXPECT_EQ(LevelImage.Bytes[27], 3);
    EXPECT_EQ(EditorState.ViewX, 632);
    // The graphics mode's state as start-up set it up.
    if (!Machine.SawGraphics) TakeGraphicsSnapshot();
    const GraphicsSnapshotRecord &g = GraphicsSnapshot;
    // The mouse's X range is -1 to 320 while the clip window is 0 to 319 wide; both span 0 to 199
    // vertically.
    EXPECT_EQ(g.Mouse.MouseMinX, -1);
    EXPECT_EQ(g.Mouse.MouseMaxX, 320);
    EXPECT_EQ(g.Mouse.MouseMinY, 0);
    EXPECT_EQ(g.Mouse.MouseMaxY, 199);
    EXPECT_EQ(g.Clip.ClipLeft, 0);
    EXPECT_EQ(g.Clip.ClipRight, 319);
    EXPECT_EQ(g.Clip.ClipTop, 0);
    EXPECT_EQ(g.Clip.ClipBottom, 199);
    EXPECT_EQ(g.SymbolMode, 0);
    EXPECT_NE(g.Failure, TextModeFailure);
    EXPECT_FALSE(TerminateRequest);
    ExpectAllUndone();
}

TEST_F(StartupDrivers, DamagedSetEndsWithTheRecoveryMessage) {
    ASSERT_TRUE(WriteEmptySet(Dir.Path(), 0));
    std::vector<uint8_t> image = ReadFileBytes(Dir.File("vgagr0.dat"));
    // Both the stream byte and the checksum are altered; the run must still return 0 and end with
    // the recovery message.
    image[12] ^= 0xFF; // inside the first section's stream
    image[1] ^= 0x5A;  // and its checksum
    WriteFileBytes(Dir.File("vgagr0.dat"), image);
    std::vector<std::string> lines = Run({"*UDC:TM=01;"});
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], Recovery);
    ExpectAllUndone();
}

// Frame colour 63 rises by one red step per two ticks from 0 to 127 and falls back by 255;
// 0x12345680 has low byte 0x80 and expects the same colours as 128.
TEST(PulseColours, CyclesFrameAndSteelColoursFromTheTickCount) {
    const struct {
        uint32_t Ticks;
        uint8_t Frame[3];
        uint8_t Steel;
    } cases[] = {
        {0, {0, 0, 63}, 16},   {2, {1, 0, 62}, 16},          {4, {2, 0, 61}, 18},
        {60, {30, 0, 33}, 46}, {64, {32, 0, 31}, 46},        {124, {62, 0, 1}, 16},
        {127, {63, 0, 0}, 16}, {128, {63, 0, 0}, 16},        {190, {32, 0, 31}, 46},
        {255, {0, 0, 63}, 16}, {0x12345680, {63, 0, 0}, 16},
    };
    for (const auto &c : cases) {
        // PulseColours takes no argument; it reads the global TickCount set here.
        TickCount = c.Ticks;
        PulseColours();
        EXPECT_EQ(Palette[63][0], c.Frame[0]) << c.Ticks;
        EXPECT_EQ(Palette[63][1], c.Frame[1]) << c.Ticks;
        EXPECT_EQ(Palette[63][2], c.Frame[2]) << c.Ticks;
        // Colour 62 is grey: all three channels get the same steel value.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Palette[62][i], c.Steel) << c.Ticks;
    }
}

// A set counts when groundNo.dat is 1056 bytes with vgagrN.dat or 1040 bytes with groundN.dat; the
// picture file may be any size, even empty, and the lowest complete set wins.
TEST(GraphicSetSearch, FirstCompleteSetByFileSizes) {
    const struct {
        const char *Name;
        std::vector<std::pair<const char *, int>> Files;
        int Expected;
    } cases[] = {
        {"nothing", {}, -1},
        {"only set 3", {{"ground3o.dat", 1056}, {"vgagr3.dat", 10}}, 3},
        {"set 0 lacks its picture file",
         {{"ground0o.dat", 1040}, {"ground1o.dat", 1056}, {"vgagr1.dat", 10}},
         1},
        {"old style set", {{"ground2o.dat", 1040}, {"ground2.dat", 10}}, 2},
        {"picture file of the other kind",
         {{"ground0o.dat", 1056}, {"ground0.dat", 10}, {"ground5o.dat", 1040}, {"ground5.dat", 1}},
         5},
        {"ground file of another size", {{"ground0o.dat", 1055}, {"vgagr0.dat", 10}}, -1},
        {"capital names", {{"GROUND4O.DAT", 1056}, {"VGAGR4.DAT", 10}}, 4},
        {"set 9 only", {{"ground9o.dat", 1040}, {"ground9.dat", 0}}, 9},
    };
    // FindGraphicSet searches the current directory, so each case runs in its own fresh directory
    // and returns to this one afterwards.
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    const std::string previous = buffer;
    for (const auto &c : cases) {
        TempDir dir;
        for (const auto &[name, size] : c.Files)
            WriteFileBytes(dir.File(name), std::vector<uint8_t>(size, 0));
        ASSERT_EQ(chdir(dir.Path().c_str()), 0);
        EXPECT_EQ(FindGraphicSet(), c.Expected) << c.Name;
        ASSERT_EQ(chdir(previous.c_str()), 0);
    }
}
