/*
 * Runs the program without a window, driven by a script on a virtual clock. Start parses the
 * script, sets the clock's starting second, clears State, and installs HeadlessBackend as
 * CurrentBackend. After that, each Poll advances one tick and runs the timer, then works through
 * the queue. Waits and file-writing commands (screen shot, dump, title, clipboard) run at once. An
 * input event runs only when Ready, and it ends that poll. Key actions also update the held keys
 * and lock toggles that HostShiftState reports. The process exits with status 3 if the program
 * outlives its script by ExhaustedLimit ticks.
 */
#include "platform/headless/headless.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>

#include <png.h>

#include "platform/clipboard.h"
#include "platform/headless/script.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/video.h"

namespace {

// How long a program may go on after its script is used up.
constexpr uint32_t ExhaustedLimit = 6000;

// The whole scripted session. Start and Stop reset it to zero. Poll increments Ticks before it
// does anything else, so ExhaustedAt is at least 1 once it is set, and 0 can mean "not yet".
struct HeadlessRecord {
    std::deque<ScriptAction> Pending;
    uint32_t Ticks;
    uint32_t DueTick;     // no action is taken before this tick (wait)
    uint32_t ExhaustedAt; // the tick at which the script was used up; 0 while not
    uint32_t StartSecond; // time of day when the clock started
    bool HostHeld[16];    // by HostKey
    uint8_t HostLocks;    // bit 0 Scroll, 1 Num, 2 Caps on
    uint8_t Buttons;
    std::string Title; // the window title the program last set
};

HeadlessRecord State{};

bool Held(HostKey key) {
    return State.HostHeld[static_cast<int>(key)];
}

// The low byte holds Shift, Ctrl and Alt, with the lock toggles from HostLocks shifted into bits 4
// to 6. The high byte holds left and right Ctrl and Alt and the held lock keys. For example, LCtrl
// held with Caps on gives 0x0004 | 0x0040 | 0x0100 = 0x0144.
uint16_t HostShiftState() {
    uint16_t s = 0;
    if (Held(HostKey::RShift)) s |= 0x0001;
    if (Held(HostKey::LShift)) s |= 0x0002;
    if (Held(HostKey::LCtrl) || Held(HostKey::RCtrl)) s |= 0x0004;
    if (Held(HostKey::LAlt) || Held(HostKey::RAlt)) s |= 0x0008;
    s |= static_cast<uint16_t>((State.HostLocks & 7) << 4);
    if (Held(HostKey::LCtrl)) s |= 0x0100;
    if (Held(HostKey::LAlt)) s |= 0x0200;
    if (Held(HostKey::RCtrl)) s |= 0x0400;
    if (Held(HostKey::RAlt)) s |= 0x0800;
    if (Held(HostKey::ScrollLock)) s |= 0x1000;
    if (Held(HostKey::NumLock)) s |= 0x2000;
    if (Held(HostKey::CapsLock)) s |= 0x4000;
    return s;
}

void LocalTime(uint8_t *hour, uint8_t *minute, uint8_t *second) {
    // 100 ticks make one second, and the time wraps at midnight. StartSecond 86399 with Ticks 250
    // gives (86399 + 2) % 86400 = 1, which is 00:00:01.
    uint32_t now = (State.StartSecond + State.Ticks / 100) % 86400;
    *hour = static_cast<uint8_t>(now / 3600);
    *minute = static_cast<uint8_t>(now / 60 % 60);
    *second = static_cast<uint8_t>(now % 60);
}

void UpdateHost(const ScriptAction &action) {
    if (action.Host == HostKey::None) return;
    bool &held = State.HostHeld[static_cast<int>(action.Host)];
    // A lock toggles only on the change from released to down, so a second down without a release
    // leaves it as it was.
    if (action.Down && !held) {
        // A lock toggles once per press, as the BIOS does.
        if (action.Host == HostKey::ScrollLock) State.HostLocks ^= 1;
        if (action.Host == HostKey::NumLock) State.HostLocks ^= 2;
        if (action.Host == HostKey::CapsLock) State.HostLocks ^= 4;
    }
    held = action.Down;
}

bool ReadyForInput() {
    return GraphicsModeActive;
}

// Every action kind other than keys, moves and buttons is always ready.
bool Ready(const ScriptAction &action) {
    switch (action.Kind) {
    case ActionKind::Key:
        return action.Immediate || (KeyboardInstalled && ReadyForInput());
    case ActionKind::Move:
    case ActionKind::Buttons:
        return InstalledMouseInput != MouseInput::None && ReadyForInput();
    default:
        return true;
    }
}

// Palette entries are 6-bit and are stretched to 8 bits by (v << 2) | (v >> 4): 63 becomes 255, 0
// stays 0, and 32 becomes 130. A row stride of 0 lets libpng derive the stride from the width.
void WriteShot(const std::string &path) {
    std::vector<uint8_t> rgb(ScreenBytes * 3);
    for (int i = 0; i < ScreenBytes; ++i)
        for (int c = 0; c < 3; ++c) {
            uint8_t v = Palette[Screen[i]][c] & 63;
            rgb[i * 3 + c] = static_cast<uint8_t>((v << 2) | (v >> 4));
        }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = ScreenWidth;
    image.height = ScreenHeight;
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr))
        std::fprintf(stderr, "input script: cannot write the screen shot %s\n", path.c_str());
}

// The file is the raw screen bytes followed by the raw palette. ok turns false on a failed open, a
// short write or a failed close.
void WriteDump(const std::string &path) {
    FILE *f = std::fopen(path.c_str(), "wb");
    bool ok = f != nullptr && std::fwrite(Screen, 1, ScreenBytes, f) == ScreenBytes &&
              std::fwrite(Palette, 1, sizeof Palette, f) == sizeof Palette;
    if (f != nullptr && std::fclose(f) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "input script: cannot write the screen dump %s\n", path.c_str());
}

// The window title as it is now, for the tests: no window shows it.
void WriteTitle(const std::string &path) {
    FILE *f = std::fopen(path.c_str(), "wb");
    bool ok = f != nullptr &&
              std::fwrite(State.Title.data(), 1, State.Title.size(), f) == State.Title.size();
    if (f != nullptr && std::fclose(f) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "input script: cannot write the title %s\n", path.c_str());
}

// The clipboard from a file (as if another program had copied that text)
// and into one. A file that cannot be read is a script error of the test.
void ClipboardFromFile(const std::string &path) {
    std::string text;
    FILE *f = std::fopen(path.c_str(), "rb");
    bool ok = f != nullptr;
    char buffer[4096];
    size_t n = 0;
    while (ok && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    // ferror tells a read error apart from the normal end of the file, which also stops the loop.
    if (f != nullptr && std::ferror(f)) ok = false;
    if (f != nullptr) std::fclose(f);
    if (!ok)
        std::fprintf(stderr, "input script: cannot read the clipboard file %s\n", path.c_str());
    else
        SetClipboardText(text);
}

void ClipboardToFile(const std::string &path) {
    const std::string text = GetClipboardText();
    FILE *f = std::fopen(path.c_str(), "wb");
    bool ok = f != nullptr && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f != nullptr && std::fclose(f) != 0) ok = false;
    if (!ok)
        std::fprintf(stderr, "input script: cannot write the clipboard file %s\n", path.c_str());
}

void Deliver(const ScriptAction &action) {
    switch (action.Kind) {
    case ActionKind::Key:
        UpdateHost(action);
        // A shift key before the driver is there only moves the host state.
        if (KeyboardInstalled)
            for (uint8_t byte : action.Bytes)
                OnKeyboardByte(byte);
        break;
    case ActionKind::Move: {
        const MouseStateRecord &m = MouseState;
        // The target is clamped to the mouse's range, and then the difference from the current
        // position is fed. A target x of 700 with MouseMaxX 639 and MouseX 600 moves by 39.
        int x = std::max<int>(m.MouseMinX, std::min<int>(m.MouseMaxX, action.X));
        int y = std::max<int>(m.MouseMinY, std::min<int>(m.MouseMaxY, action.Y));
        FeedMouseMovement(x - m.MouseX, y - m.MouseY, State.Buttons);
        break;
    }
    case ActionKind::Buttons:
        State.Buttons = action.Buttons;
        // A button change is fed as a zero movement carrying the new button state.
        FeedMouseMovement(0, 0, State.Buttons);
        break;
    case ActionKind::Close:
        WindowCloseRequested = true;
        break;
    default:
        break;
    }
}

void Poll() {
    ++State.Ticks;
    RunTimerTick();
    // Wait sets DueTick relative to now, which stops the loop unless it waits 0 ticks. File
    // commands are popped below and the loop goes on within the same poll.
    while (!State.Pending.empty() && State.Ticks >= State.DueTick) {
        ScriptAction &action = State.Pending.front();
        if (action.Kind == ActionKind::Wait) {
            State.DueTick = State.Ticks + action.Ticks;
        } else if (action.Kind == ActionKind::Shot) {
            WriteShot(action.Path);
        } else if (action.Kind == ActionKind::Dump) {
            WriteDump(action.Path);
        } else if (action.Kind == ActionKind::Title) {
            WriteTitle(action.Path);
        } else if (action.Kind == ActionKind::ClipIn) {
            ClipboardFromFile(action.Path);
        } else if (action.Kind == ActionKind::ClipOut) {
            ClipboardToFile(action.Path);
        } else {
            // An input event that is not ready stays at the front, and every command behind it
            // waits too. A delivered one is popped and ends the poll, so each poll delivers at
            // most one input event.
            if (!Ready(action)) break;
            Deliver(action);
            State.Pending.pop_front();
            break;
        }
        State.Pending.pop_front();
    }
    // Exhaustion counts only once the queue is empty and no wait is pending, which is the same
    // test HeadlessScriptDone uses.
    if (!State.Pending.empty() || State.Ticks < State.DueTick) return;
    if (State.ExhaustedAt == 0) State.ExhaustedAt = State.Ticks;
    // A script used up at tick 1200 ends the process at tick 7200. stdout is flushed first so the
    // program's output comes before the message.
    if (State.Ticks - State.ExhaustedAt >= ExhaustedLimit) {
        std::fflush(stdout);
        std::fputs("input script ended before the program did\n", stderr);
        std::exit(3);
    }
}

bool DisplayAvailable() {
    return true;
}
void BeginGraphics() {}
void EndGraphics() {}
void Present(const uint8_t *, const uint8_t (*)[3]) {}

// No window: the title is only kept for the script's `title`.
void SetTitle(const char *title) {
    State.Title = title != nullptr ? title : "";
}

// The fields are initialised by position, so the functions must stay in the order of
// PlatformBackend's members.
const PlatformBackend HeadlessBackend = {
    "headless", DisplayAvailable, BeginGraphics, EndGraphics, Present,
    Poll,       HostShiftState,   LocalTime,     SetTitle,
};

// DRAVOLI_CLOCK=HH:MM:SS, or the host's time of day.
bool ClockStart(uint32_t &second) {
    // Without the variable, the host's local time of day is used.
    const char *value = std::getenv("DRAVOLI_CLOCK");
    if (value == nullptr) {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        second = static_cast<uint32_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
        return true;
    }
    unsigned h = 0, m = 0, s = 0;
    char end = 0;
    // Requiring 8 characters, and exactly 3 conversions so that %c found nothing, rejects trailing
    // text. "7:05:09x" is 8 long but yields 4 conversions and is refused, while "07:05:09" gives 7
    // * 3600 + 5 * 60 + 9 = 25509.
    if (std::strlen(value) != 8 || std::sscanf(value, "%2u:%2u:%2u%c", &h, &m, &s, &end) != 3 ||
        h > 23 || m > 59 || s > 59) {
        std::fprintf(stderr, "DRAVOLI_CLOCK must be HH:MM:SS, not \"%s\"\n", value);
        return false;
    }
    second = h * 3600 + m * 60 + s;
    return true;
}

bool Start(std::string_view text, std::string_view name) {
    std::vector<ScriptAction> actions;
    std::string error;
    if (!ParseScript(text, name, actions, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    uint32_t start = 0;
    if (!ClockStart(start)) return false;
    // State is replaced only after the script and the clock have both been accepted, so a failed
    // start leaves a running session untouched.
    State = HeadlessRecord{};
    State.Pending.assign(actions.begin(), actions.end());
    State.StartSecond = start;
    CurrentBackend = &HeadlessBackend;
    return true;
}

} // namespace

bool StartHeadlessBackend(const char *scriptPath) {
    std::ifstream in(scriptPath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read the input script %s\n", scriptPath);
        return false;
    }
    // The whole file is read as bytes, with no translation of line ends.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Start(text, scriptPath);
}

bool StartHeadlessBackendFromText(std::string_view script) {
    return Start(script, "script");
}

void StopHeadlessBackend() {
    // CurrentBackend is left alone when another back end has replaced this one, but State is
    // always cleared.
    if (CurrentBackend == &HeadlessBackend) CurrentBackend = nullptr;
    State = HeadlessRecord{};
}

bool HeadlessScriptDone() {
    return State.Pending.empty() && State.Ticks >= State.DueTick;
}

uint32_t HeadlessTicks() {
    return State.Ticks;
}
