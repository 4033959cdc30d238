/*
 * Runs the program's console start-up as a chain of steps (memory, data file, stale temporaries,
 * keyboard, mouse, timer, display), then the graphics phase, then the shutdown. The first step
 * that fails picks a StopPoint; Stop enters its switch at that point and falls through, undoing in
 * reverse what the earlier steps set up. Buffers are allocated in the order of the Buffers table
 * into global pointers and counted in Startup.BuffersAllocated, so freeing releases exactly those
 * made. Startup.InstalledMouse records which mouse input was installed so the shutdown removes
 * that one. RunDravoli clears the shared records first and always returns 0.
 */
#include "app/startup.h"

#include <cstring>
#include <new>
#include <string>

#include "app/command_line.h"
#include "app/console.h"
#include "app/data_file.h"
#include "app/pulse_colours.h"
#include "app/startup_state.h"
#include "app/startup_steps.h"
#include "gfx/graphic_set.h"
#include "level/level_image.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "platform/whole_file.h"
#include "ui/color_scheme.h"
#include "ui/cursor.h"
#include "ui/numbers.h"

namespace {

// Where a failure (or the end of the editor) enters the shutdown; each point
// undoes what was set up before it and falls through to the earlier ones.
enum class StopPoint : uint8_t { A, B, C, D, E };

// The largest free block must reach this many bytes before any buffer is tried.
constexpr uint32_t MinimumFreeMemory = 350000;

// What the shutdown needs to undo: which mouse input went in, and how many entries of Buffers now
// hold memory.
struct StartupRecord {
    MouseInput InstalledMouse;
    int BuffersAllocated;
};
StartupRecord Startup{};

// A global pointer to fill and the byte count of the zero-filled array it receives.
struct BufferSlot {
    uint8_t **Slot;
    size_t Bytes;
};
// Allocation order; freed in reverse.
const BufferSlot Buffers[] = {
    {&OffscreenBuffer, BigBufferBytes},
    {&DataFileBuffer, BigBufferBytes},
    {&TerrainImages, ImageStoreBytes},
    {&ObjectImages, ImageStoreBytes},
    {&FrameSaveBuffer, FrameSaveBytes},
    {&CursorSaveBuffer, CursorSaveBytes},
    {&ArrowCursor, CursorPictureBytes},
    {&ScrollLeftCursor, CursorPictureBytes},
    {&ScrollRightCursor, CursorPictureBytes},
    {&MoveCursor, CursorPictureBytes},
    {&IconUp, IconBufferBytes},
    {&IconDown, IconBufferBytes},
    {&IconLeft, IconBufferBytes},
    {&IconRight, IconBufferBytes},
    {&IconOrderDown, IconBufferBytes},
    {&IconOrderUp, IconBufferBytes},
    {&IconRestore, IconBufferBytes},
};

// The failure report: the pad, the verdict that ends the step's console line, a blank line, then
// the message.
void FailWith(uint8_t pad, std::string_view failed, std::string_view message) {
    ConsolePad(pad);
    ConsoleWriteln(failed);
    ConsoleWriteln();
    ConsoleWriteln(message);
}

// Walks back from the last slot filled, so a partial allocation frees just what was made; nulling
// each pointer and zeroing the count make a second call free nothing.
void FreeBuffers() {
    for (int i = Startup.BuffersAllocated - 1; i >= 0; --i) {
        delete[] * Buffers[i].Slot;
        *Buffers[i].Slot = nullptr;
    }
    Startup.BuffersAllocated = 0;
}

// The version is kept for InitializeMouse, whose default depends on it; 0 means none found.
void CheckWindows() {
    StartupState.WindowsVersionNumber = WindowsVersion();
    const uint16_t v = StartupState.WindowsVersionNumber;
    if (v == 0) return;
    // The high byte is printed before the dot and the low byte after, two hex digits each: 0x030A
    // prints "03.0A".
    ConsoleWrite(" -MS Windows " + HexToStr(v >> 8, 2) + "." + HexToStr(v & 0xFF, 2) +
                 " detected. Drivers run in compatibility mode ...   ");
    ConsoleWriteln("Done.");
}

// Checks the largest free block first, then allocates each Buffers entry in order, counting it and
// putting a progress mark.
bool AllocateBuffers() {
    const uint32_t available = LargestFreeBlock();
    ConsoleWrite(" -Allocating memory ... " + IntToStr(static_cast<int32_t>(available), 6) +
                 " bytes available ... ");
    if (available < MinimumFreeMemory) {
        FailWith(18, "FAILED.", "Dravoli requires at least 540kB of free conventional memory ...");
        return false;
    }
    for (const BufferSlot &b : Buffers) {
        // The nothrow form yields null instead of throwing, and the () zero-fills the bytes.
        uint8_t *p = new (std::nothrow) uint8_t[b.Bytes]();
        if (p == nullptr) {
            // The host refused what it reported as free: the same verdict.
            FailWith(0, " FAILED.",
                     "Dravoli requires at least 540kB of free conventional memory ...");
            // ConsolePhase then stops at A, which frees nothing, so the buffers made so far are
            // released here.
            FreeBuffers();
            return false;
        }
        *b.Slot = p;
        ++Startup.BuffersAllocated;
        ProgressMark();
    }
    ConsoleWriteln(" Done.");
    return true;
}

// Reads up to 64000 bytes of the data file into DataFileBuffer, checks them with CheckDataFile,
// then copies the cursor, icon and colour scheme pictures out of that image into their own
// buffers.
bool LoadDataFile() {
    ConsoleWrite(" -Loading needed data from datafile ... ");
    FileOpen(DataFileName, 0);
    if (FileResult == FileFailed) {
        FailWith(28, " FAILED.", "Dravoli could not open its neccessary datafile DRAVOLI.DAT ...");
        return false;
    }
    // FileResult carries the handle after an open and the byte count after a read, so it is saved
    // before the next file call.
    const uint16_t handle = FileResult;
    ProgressMark();
    const DataFileBufferHold hold("the data file");
    FileRead(handle, 64000, DataFileBuffer);
    // A read error (a directory of that name, say) counts as nothing read.
    const size_t count = FileResult == FileFailed ? 0 : FileResult;
    FileClose(handle);
    ProgressMark();

    const DataFileStatus status = CheckDataFile(DataFileBuffer, count);
    // Corruption is tested before a version mismatch, so a damaged file never reports the wrong
    // version.
    if (status == DataFileStatus::Corrupted) {
        FailWith(26, " FAILED.", "Dravoli datafile DRAVOLI.DAT seems to be corrupted ...");
        return false;
    }
    ProgressMark();
    if (status == DataFileStatus::VersionMismatch) {
        FailWith(25, " FAILED.",
                 "Dravoli program version and DRAVOLI.DAT datafile version do not match ...");
        return false;
    }
    ProgressMark();

    // Each entry copies Bytes bytes from Offset in the data file image to Target; the targets come
    // from AllocateBuffers, and icons fill only 49 of their 120 bytes.
    const struct {
        uint8_t *Target;
        int Offset;
        int Bytes;
    } copies[] = {
        {ArrowCursor, ArrowCursorOffset, CursorPictureBytes},
        {MoveCursor, MoveCursorOffset, CursorPictureBytes},
        {ScrollLeftCursor, ScrollLeftCursorOffset, CursorPictureBytes},
        {ScrollRightCursor, ScrollRightCursorOffset, CursorPictureBytes},
        {IconUp, IconOffset(0), IconPictureBytes},
        {IconDown, IconOffset(1), IconPictureBytes},
        {IconLeft, IconOffset(2), IconPictureBytes},
        {IconRight, IconOffset(3), IconPictureBytes},
        {IconOrderDown, IconOffset(4), IconPictureBytes},
        {IconOrderUp, IconOffset(5), IconPictureBytes},
        {IconRestore, IconOffset(6), IconPictureBytes},
        {&ColorScheme[0][0], ColorSchemeOffset, ColorSchemeBytes},
    };
    for (const auto &c : copies) {
        std::memcpy(c.Target, DataFileBuffer + c.Offset, c.Bytes);
        ProgressMark();
    }
    ProgressMark();
    ConsolePad(11);
    ConsoleWriteln(" Done.");
    return true;
}

// Waits while a modifier key is held, for at most four changes of the
// clock's seconds; k ends as the number of changes seen minus one.
bool WaitForQuietKeyboard(int &k) {
    ReadRealTimeClock();
    uint8_t p = RtcTime.Second;
    k = -1;
    do {
        PollPlatform();
        ReadRealTimeClock();
        // A reading of second 0 is not counted and p keeps the earlier second, so the change out
        // of 0 counts in its place.
        if (RtcTime.Second != 0 && RtcTime.Second != p) {
            p = RtcTime.Second;
            ++k;
            // The first change only starts the count, taking k from -1 to 0, and puts no mark;
            // later ones put one each.
            if (k != 0) ProgressMark();
        }
    } while ((BiosShiftState() & 0xFF0F) != 0 && k <= 3);
    // True when the masked shift state went quiet with k still at most 3.
    return k <= 3;
}

bool InitializeKeyboard() {
    ConsoleWrite(" -Initializing keyboard driver, please do not touch any key ... ");
    int k = -1;
    if (!WaitForQuietKeyboard(k)) {
        FailWith(0, " FAILED.", "Dravoli requires enhanced keyboard and compatible BIOS ...");
        return false;
    }
    // k above 0 means k progress marks were printed during the wait.
    if (k > 0) ConsoleWrite(" ");
    // The lock state is read from the BIOS and shown on the LEDs before the program's own keyboard
    // handler goes in.
    LockState = BiosLockState();
    SetKeyboardLeds(LockState);
    InstallKeyboard();
    // The pad shrinks as k grows: k = -1 gives 5, k = 2 gives 2.
    ConsolePad(static_cast<uint8_t>(4 - k));
    ConsoleWriteln("Done.");
    return true;
}

bool InitializeMouse() {
    ConsoleWrite(" -Initializing mouse driver, please do not touch mouse ...");
    // Unless the command line gave a mouse mode, the mode is reset to 0.
    if (!CommandLine.MouseModeGiven) StartupState.MouseDriverMode = 0;
    if (!MouseReset()) {
        FailWith(10, " FAILED.",
                 "Dravoli requires MicroSoft compatible mouse driver installed ...");
        return false;
    }
    bool callback;
    // Mode 1 takes the driver's callback, 2 or 3 a serial mouse, and 0 the callback only when
    // CheckWindows found a Windows version.
    switch (StartupState.MouseDriverMode & MouseModeBits) {
    case MouseModeCallback:
        callback = true;
        break;
    case MouseModeSerial:
    case MouseModeSerial | MouseModeCallback:
        callback = false;
        break;
    default:
        callback = StartupState.WindowsVersionNumber != 0;
        break;
    }
    if (callback) {
        InstallMouseCallback();
        Startup.InstalledMouse = MouseInput::DriverCallback;
    } else {
        InstallSerialMouse();
        Startup.InstalledMouse = MouseInput::Serial;
    }
    ConsolePad(10);
    ConsoleWriteln(" Done.");
    return true;
}

uint32_t SecondsOfDay() {
    // Example: 01:02:03 gives 3723 seconds.
    return static_cast<uint32_t>(RtcTime.Hour) * 3600 + RtcTime.Minute * 60u + RtcTime.Second;
}

// Counts the timer's ticks over two seconds of the real-time clock.
bool CalibrateTimer() {
    // Waits for a change of second first, so the measurement starts at a boundary rather than part
    // way into a second.
    ReadRealTimeClock();
    const uint8_t first = RtcTime.Second;
    do {
        PollPlatform();
        ReadRealTimeClock();
    } while (RtcTime.Second == first);
    // The timer goes in at that boundary, and TickCount is read after two more.
    InstallTimer();
    uint32_t c = 0;
    ProgressMark();
    const uint32_t t0 = SecondsOfDay();
    do {
        PollPlatform();
        ReadRealTimeClock();
        uint32_t t = SecondsOfDay();
        if (t < t0) t += 24 * 3600; // the clock passed midnight
        // c counts the boundaries passed: with t0 = 100, t reaching 101 makes c 1 and 102 makes it
        // 2, ending the loop.
        if (t0 + c < t) {
            ++c;
            ProgressMark();
        }
    } while (c < 2);
    const uint16_t n = static_cast<uint16_t>(TickCount);
    // The tick count is printed as hundredths of a second: 203 ticks show "2.03s".
    ConsoleWrite(" 2 Sec = " + IntToStr(n / 100, 2) + "." + IntToStr(n % 100, 2) + "s ...");
    // Accepts 180 to 220 ticks, ten percent either way around 200 for the two seconds.
    if (n < 180 || n > 220) {
        FailWith(5, " FAILED.", "Dravoli requires the on-board timer to be set properly ...");
        return false;
    }
    ConsolePad(5);
    ConsoleWriteln(" Done.");
    return true;
}

bool InitializeTimer() {
    ConsoleWrite(" -Initializing hardware clock driver ... ");
    // Unless the command line gave timer options, none apply, so the test runs.
    if (!CommandLine.TimerOptionsGiven) StartupState.TimerOptions = 0;
    ChainSystemTimer = 1;
    if (StartupState.TimerOptions & TimerSkipTest) {
        ConsoleWrite(" Skipping test ...");
        ConsolePad(9);
        ConsoleWriteln(" Done.");
        InstallTimer();
    } else if (!CalibrateTimer()) {
        return false;
    }
    // PulseColours becomes the timer callback and is enabled only after the timer is installed;
    // Stop at D disables it before removing the timer.
    TimerCallback = PulseColours;
    TimerCallbackEnabled = 1;
    return true;
}

bool InitializeDisplay() {
    ConsoleWrite(" -Initializing graphics card ...");
    if (!VgaPresent()) {
        FailWith(36, " FAILED",
                 "Dravoli requires VGA or at least MCGA video card and compatible BIOS ...");
        return false;
    }
    ConsolePad(36);
    ConsoleWriteln(" Done.");
    SetGraphicsMode();
    DrawOnWholeScreen();
    ClearSurface(ColBackground);
    LoadColorScheme();
    InstallGraphicsCodecHooks();
    MouseState.MouseX = 0;
    MouseState.MouseY = 0;
    MouseState.MouseMinX = -1;
    MouseState.MouseMaxX = 320;
    MouseState.MouseMinY = 0;
    MouseState.MouseMaxY = 199;
    TextSymbolMode = 0;
    return true;
}

// Entered at the point of failure and falls through every later case: a stop at D removes the
// timer and mouse, then the keyboard, then the buffers, and ends with a blank console line.
void Stop(StopPoint point) {
    switch (point) {
    case StopPoint::E:
        SetTextMode();
        ConsoleWriteln();
        ConsoleWriteln();
        // A set TerminateRequest, as GraphicsPhase leaves it on a failure, picks the recovery
        // message over the farewell.
        ConsoleWriteln(TerminateRequest
                           ? "Program recovery successful. Fix the problem and restart Dravoli."
                           : "Thank You for using DRAVOLI . Have a nice DOS !");
        [[fallthrough]];
    case StopPoint::D:
        TimerCallbackEnabled = 0;
        RemoveTimer();
        // Callback mode is undone by resetting the driver, serial mode by removing its handler.
        if (Startup.InstalledMouse == MouseInput::DriverCallback)
            MouseReset();
        else if (Startup.InstalledMouse == MouseInput::Serial)
            RemoveSerialMouse();
        Startup.InstalledMouse = MouseInput::None;
        [[fallthrough]];
    case StopPoint::C:
        RemoveKeyboard();
        // Once the handler is gone, the LEDs go back to the BIOS's own lock state.
        SetKeyboardLeds(BiosLockState());
        [[fallthrough]];
    case StopPoint::B:
        FreeBuffers();
        [[fallthrough]];
    case StopPoint::A:
        ConsoleWriteln();
        break;
    }
}

// A run killed while it wrote a file leaves its hidden temporary file.
void RemoveLeftoverTemporaries() {
    const int removed = RemoveStaleTemporaries(".");
    // Nothing is said when none were found; 1 gives "file", any other count "files".
    if (removed == 0) return;
    ConsoleWriteln(" -Removed " + std::to_string(removed) + " temporary file" +
                   (removed == 1 ? "" : "s") + " left by an interrupted run.");
}

// The console phase; the point to stop at, or E when the graphics mode runs.
StopPoint ConsolePhase(int argc, char **argv) {
    ReadCommandLine(argc, argv);
    // Must come before InitializeMouse, whose default mode depends on the version found.
    CheckWindows();
    if (!AllocateBuffers()) return StopPoint::A;
    if (!LoadDataFile()) return StopPoint::B;
    RemoveLeftoverTemporaries();
    // A keyboard failure stops at B: its handler is not yet installed, so only the buffers are
    // freed.
    if (!InitializeKeyboard()) return StopPoint::B;
    if (!InitializeMouse()) return StopPoint::C;
    // Timer and display failures both stop at D, since the timer is already installed in either
    // case.
    if (!InitializeTimer()) return StopPoint::D;
    if (!InitializeDisplay()) return StopPoint::D;
    return StopPoint::E;
}

} // namespace

int RunDravoli(int argc, char **argv) {
    // The shared records are cleared before the run, so nothing left from an earlier call decides
    // the stop point.
    TerminateRequest = 0;
    StartupState.CommandLinePack = 0;
    CommandLine = {};
    Startup = {};
    ConsoleWriteln();
    ConsoleWriteln();
    ConsoleWriteln("Preparing to run Dravoli ...");
    ConsoleWriteln();
    const StopPoint point = ConsolePhase(argc, argv);
    // GraphicsPhase runs only when every console step succeeded; Stop then starts at E and undoes
    // everything.
    if (point == StopPoint::E) GraphicsPhase();
    Stop(point);
    return 0;
}
