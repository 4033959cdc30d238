// The windowed back end: the picture in a resizable window, host keys as PC
// scan codes, host mouse movement taken relatively while the window holds the
// pointer, and a 100 Hz timer from the monotonic clock.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <deque>
#include <poll.h>
#include <thread>
#include <vector>

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/sdl/sdl_display_fd.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/video.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto TickLength = std::chrono::milliseconds(10);
// Later than this (a suspended machine, a debugger) the timer stops catching
// up and goes on from now.
constexpr uint64_t MaxCatchUpTicks = 6000;
// The longest stretch without asking the display for events.
constexpr auto PumpInterval = std::chrono::milliseconds(250);

// A button change with the movement that came before it.
struct ButtonChange {
    int Dx;
    int Dy;
    uint8_t Buttons;
};

struct SdlRecord {
    bool VideoTried;
    bool VideoOk;
    SDL_Window *Window;
    SDL_Renderer *Renderer;
    bool AcceleratedAsked; // DRAVOLI_RENDERER asked for the accelerated renderer
    SDL_Texture *Texture;
    bool Fullscreen;
    bool Grabbed;
    bool ReleasedByUser;     // Ctrl+F10: stays free until a click in the window
    uint8_t SwallowButtonUp; // the click that grabbed the pointer is not the program's
    bool SwallowEnterUp;
    bool SwallowF10Up;
    bool KeyDown[2][128]; // [extended][code]
    std::deque<std::vector<uint8_t>> Keys;
    std::deque<ButtonChange> ButtonChanges;
    double AccX;
    double AccY;
    int PendingDx;
    int PendingDy;
    uint8_t Buttons; // as last queued
    Clock::time_point Start;
    uint64_t TicksRun;
    Clock::time_point LastPump;
    bool NeedPump;
    uint64_t PresentCheckedAt; // the tick of the last look at the screen
    int DisplayFd;             // -1: no descriptor to sleep on
    SDL_Rect Content;          // where the picture is shown, in window coordinates
    bool HostPositionKnown;
    int LastHostX, LastHostY; // the host pointer's last window position
};

SdlRecord S{};

void QueueKey(Set1Key key, bool down) {
    std::vector<uint8_t> bytes;
    if (key.Extended) bytes.push_back(0xE0);
    bytes.push_back(down ? key.Code : static_cast<uint8_t>(key.Code | 0x80));
    S.KeyDown[key.Extended][key.Code & 0x7F] = down;
    S.Keys.push_back(std::move(bytes));
}

void QueueButtons(uint8_t buttons) {
    S.ButtonChanges.push_back({S.PendingDx, S.PendingDy, buttons});
    S.PendingDx = 0;
    S.PendingDy = 0;
    S.Buttons = buttons;
}

// Everything held goes up, so that nothing sticks when the focus moves away.
void ReleaseEverything() {
    for (int ext = 0; ext < 2; ++ext)
        for (int code = 1; code < 128; ++code)
            if (S.KeyDown[ext][code]) QueueKey({static_cast<uint8_t>(code), ext != 0}, false);
    if (S.Buttons != 0) QueueButtons(0);
}

void Grab() {
    if (S.Window == nullptr || S.Grabbed) return;
    SDL_SetRelativeMouseMode(SDL_TRUE);
    S.Grabbed = true;
    S.AccX = S.AccY = 0;
    S.NeedPump = true;
}

void Ungrab() {
    if (!S.Grabbed) return;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
    S.Grabbed = false;
    S.NeedPump = true;
}

// The largest 4:3 rectangle of whole multiples of 320 x 240 (each picture row
// 1.2 times as tall as it is wide, as on a CRT); smaller windows get a 4:3
// rectangle as large as fits.
SDL_Rect ContentRect(int width, int height) {
    int scale = std::min(width / 320, height / 240);
    int w, h;
    if (scale >= 1) {
        w = 320 * scale;
        h = 240 * scale;
    } else if (width * 3 <= height * 4) {
        w = std::max(width, 1);
        h = std::max(width * 3 / 4, 1);
    } else {
        h = std::max(height, 1);
        w = std::max(height * 4 / 3, 1);
    }
    return {(width - w) / 2, (height - h) / 2, w, h};
}

void Redraw() {
    if (S.Renderer == nullptr) return;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(S.Renderer, &outW, &outH);
    SDL_Rect dest = ContentRect(outW, outH);
    int winW = 0, winH = 0;
    SDL_GetWindowSize(S.Window, &winW, &winH);
    S.Content = ContentRect(winW, winH);
    SDL_SetRenderDrawColor(S.Renderer, 0, 0, 0, 255);
    SDL_RenderClear(S.Renderer);
    SDL_RenderCopy(S.Renderer, S.Texture, nullptr, &dest);
    SDL_RenderPresent(S.Renderer);
    // Talking to the display may bring events back with the replies.
    S.NeedPump = true;
}

void ToggleFullscreen() {
    if (S.Window == nullptr) return;
    S.Fullscreen = !S.Fullscreen;
    SDL_SetWindowFullscreen(S.Window, S.Fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Redraw();
}

void OnKey(const SDL_KeyboardEvent &e) {
    bool down = e.type == SDL_KEYDOWN;
    SDL_Scancode sc = e.keysym.scancode;
    // The modifiers as they were when the key went, not as they are now.
    uint16_t mods = e.keysym.mod;
    // The back end's own keys never reach the program.
    if (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) {
        if (down && (mods & KMOD_ALT) != 0) {
            if (!e.repeat) ToggleFullscreen();
            S.SwallowEnterUp = true;
            return;
        }
        if (!down && S.SwallowEnterUp) {
            S.SwallowEnterUp = false;
            return;
        }
    }
    if (sc == SDL_SCANCODE_F10) {
        if (down && (mods & KMOD_CTRL) != 0) {
            Ungrab();
            S.ReleasedByUser = true;
            S.SwallowF10Up = true;
            return;
        }
        if (!down && S.SwallowF10Up) {
            S.SwallowF10Up = false;
            return;
        }
    }
    if (sc == SDL_SCANCODE_PAUSE) {
        // Pause sends its whole sequence on the press and nothing on release.
        if (down) S.Keys.push_back({0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5});
        return;
    }
    Set1Key key = Set1FromSdl(sc);
    if (key.Code == 0) return;
    // Auto-repeat gives repeated make codes, as a keyboard does; a release of
    // a key the program never saw go down is dropped.
    if (!down && !S.KeyDown[key.Extended][key.Code]) return;
    QueueKey(key, down);
}

// Moves the program's pointer to the picture pixel under window point (x, y).
void PointerTo(int x, int y) {
    const int px = std::clamp((x - S.Content.x) * 320 / S.Content.w, 0, 319);
    const int py = std::clamp((y - S.Content.y) * 200 / S.Content.h, 0, 199);
    int atX = MouseState.MouseX + S.PendingDx, atY = MouseState.MouseY + S.PendingDy;
    for (const ButtonChange &change : S.ButtonChanges) {
        atX += change.Dx;
        atY += change.Dy;
    }
    S.PendingDx += px - atX;
    S.PendingDy += py - atY;
    S.AccX = S.AccY = 0;
}

void OnMotion(const SDL_MouseMotionEvent &e) {
    if (S.Content.w <= 0 || S.Content.h <= 0) return;
    const bool moved = !S.HostPositionKnown || e.x != S.LastHostX || e.y != S.LastHostY;
    S.HostPositionKnown = true;
    S.LastHostX = e.x;
    S.LastHostY = e.y;
    // Motion without relative movement (tablets, remote desktops, virtual
    // machines) and motion of the pointer while it is not captured: the
    // program's pointer follows the host's by position.
    if (!S.Grabbed || (e.xrel == 0 && e.yrel == 0)) {
        if (moved) PointerTo(e.x, e.y);
        return;
    }
    S.AccX += e.xrel * 320.0 / S.Content.w;
    S.AccY += e.yrel * 200.0 / S.Content.h;
    int dx = static_cast<int>(S.AccX);
    int dy = static_cast<int>(S.AccY);
    S.AccX -= dx;
    S.AccY -= dy;
    S.PendingDx += dx;
    S.PendingDy += dy;
}

void OnButton(const SDL_MouseButtonEvent &e) {
    uint8_t bit = e.button == SDL_BUTTON_LEFT ? 1 : e.button == SDL_BUTTON_RIGHT ? 2 : 0;
    if (bit == 0) return;
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    if (!S.Grabbed) {
        if (down) {
            S.ReleasedByUser = false;
            Grab();
            S.SwallowButtonUp |= bit;
        }
        return;
    }
    if (!down && (S.SwallowButtonUp & bit)) {
        S.SwallowButtonUp &= static_cast<uint8_t>(~bit);
        return;
    }
    uint8_t buttons = down ? (S.Buttons | bit) : (S.Buttons & ~bit);
    if (buttons != S.Buttons) QueueButtons(buttons);
}

void OnWindowEvent(const SDL_WindowEvent &e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (!S.ReleasedByUser) Grab();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Ungrab();
        ReleaseEverything();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        WindowCloseRequested = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        Redraw();
        break;
    default:
        break;
    }
}

void Handle(const SDL_Event &e) {
    switch (e.type) {
    case SDL_QUIT:
        WindowCloseRequested = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        OnKey(e.key);
        break;
    case SDL_MOUSEMOTION:
        OnMotion(e.motion);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        OnButton(e.button);
        break;
    case SDL_WINDOWEVENT:
        OnWindowEvent(e.window);
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        InvalidatePresentation();
        break;
    default:
        break;
    }
}

// One key transition and one mouse event per poll: the program remembers
// only the latest key, so two in one turn would lose the first.
bool DeliverInput() {
    bool delivered = false;
    if (!S.Keys.empty()) {
        if (KeyboardInstalled)
            for (uint8_t byte : S.Keys.front())
                OnKeyboardByte(byte);
        S.Keys.pop_front();
        delivered = true;
    }
    if (!S.ButtonChanges.empty()) {
        ButtonChange change = S.ButtonChanges.front();
        S.ButtonChanges.pop_front();
        FeedMouseMovement(change.Dx, change.Dy, change.Buttons);
        delivered = true;
    } else if (S.PendingDx != 0 || S.PendingDy != 0) {
        FeedMouseMovement(S.PendingDx, S.PendingDy, S.Buttons);
        S.PendingDx = 0;
        S.PendingDy = 0;
        delivered = true;
    }
    return delivered;
}

uint64_t RunDueTicks(Clock::time_point now) {
    uint64_t due = static_cast<uint64_t>((now - S.Start) / TickLength);
    if (due <= S.TicksRun) return 0;
    uint64_t count = due - S.TicksRun;
    if (count > MaxCatchUpTicks) count = MaxCatchUpTicks;
    for (uint64_t i = 0; i < count; ++i)
        RunTimerTick();
    S.TicksRun = due;
    return count;
}

// Takes the events SDL has already read, without asking the display again.
void DrainQueued() {
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
        Handle(e);
}

// Sleeps until tick `wakeTick` is due, or until the display sends something.
void WaitForTick(uint64_t wakeTick) {
    Clock::time_point deadline = S.Start + TickLength * static_cast<int64_t>(wakeTick);
    if (S.DisplayFd < 0) {
        // Input that comes meanwhile is taken then (at most 10 ms late).
        std::this_thread::sleep_until(deadline);
        S.NeedPump = true;
        return;
    }
    const auto now = Clock::now();
    // Now and then awake for SDL's own upkeep, however long the quiet.
    deadline = std::min(deadline, now + PumpInterval);
    auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now);
    if (left.count() <= 0) return;
    timespec timeout{static_cast<time_t>(left.count() / 1000000000),
                     static_cast<long>(left.count() % 1000000000)};
    pollfd display{S.DisplayFd, POLLIN, 0};
    if (ppoll(&display, 1, &timeout, nullptr) != 0) S.NeedPump = true;
}

// One turn of the poll function; the caller has nothing to do for `quiet`
// ticks unless input comes, so that many may pass in one sleep.
void PollFor(uint32_t quiet) {
    const bool closeBefore = WindowCloseRequested;
    const uint64_t quietUntil = S.TicksRun + quiet;
    for (;;) {
        const auto now = Clock::now();
        // Asking the display for events costs a handful of system calls: only
        // when it may have sent some, and now and then for SDL's own upkeep.
        if (S.VideoOk) {
            if (S.NeedPump || now - S.LastPump >= PumpInterval) {
                S.NeedPump = false;
                SDL_PumpEvents();
                S.LastPump = now;
            }
            DrainQueued();
        }
        uint64_t ticks = RunDueTicks(now);
        bool delivered = DeliverInput();
        // Comparing the screen once a tick is enough (it cannot be shown
        // more often than 60 times a second anyway).
        if (S.PresentCheckedAt != S.TicksRun) {
            S.PresentCheckedAt = S.TicksRun;
            PresentIfChanged();
        }
        if (ticks != 0 || delivered || WindowCloseRequested != closeBefore) return;
        // Without the display's descriptor input is seen only when awake.
        uint64_t sleep = 1;
        if (S.DisplayFd >= 0 && quietUntil > S.TicksRun + 1) {
            // What the caller drew since this tick's look is looked at now,
            // not a tick later, so that the long sleep can begin at once.
            if (ScreenDrawn) PresentIfChanged();
            sleep = TicksToSleep(static_cast<uint32_t>(
                std::min<uint64_t>(quietUntil - S.TicksRun, MaxCatchUpTicks)));
            // Showing a picture may have brought events into SDL's reach that
            // the descriptor no longer announces: taken before a long sleep.
            if (S.NeedPump && S.VideoOk && sleep > 1) continue;
        }
        WaitForTick(S.TicksRun + sleep);
    }
}

void Poll() {
    PollFor(0);
}

void PollQuiet(uint32_t ticks) {
    PollFor(ticks);
}

// SDL falls back to drivers that show nothing (offscreen, dummy) when there
// is no display: that is no display for the user, unless asked for by name.
bool InvisibleDriverNotAskedFor() {
    const char *driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return true;
    if (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0)
        return false;
    const char *asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked == nullptr || SDL_strcasecmp(asked, driver) != 0;
}

// The largest whole multiple of 320 x 240 that fits the desktop, at most 4.
int InitialScale() {
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return 3;
    int scale = std::min((bounds.w - 32) / 320, (bounds.h - 64) / 240);
    return std::clamp(scale, 1, 4);
}

void EndGraphics();

// The picture is a 320 x 200 texture scaled by whole numbers: SDL's software
// renderer does that in a few milliseconds a frame, while its OpenGL renderer
// on a machine without a graphics processor (Mesa's software rasteriser)
// costs five times the processor time, many threads and a hundred megabytes.
// DRAVOLI_RENDERER=accelerated asks for the accelerated renderer.
bool AcceleratedRendererAsked() {
    const char *asked = SDL_getenv("DRAVOLI_RENDERER");
    return asked != nullptr && SDL_strcasecmp(asked, "accelerated") == 0;
}

// Before the window and its renderer are made: the window's frame buffer
// must not itself be made through an accelerated renderer either. The user's
// own SDL_RENDER_DRIVER, if set, still wins.
void AskForRenderer(bool accelerated) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, accelerated ? nullptr : "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, accelerated ? nullptr : "0");
}

// The window with its renderer and picture, still hidden. Made when the
// display is first asked about, so that a display that cannot show our
// window counts as no display at all.
bool OpenWindow() {
    if (S.Window != nullptr) return true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    S.AcceleratedAsked = AcceleratedRendererAsked();
    AskForRenderer(S.AcceleratedAsked);
    int scale = InitialScale();
    S.Window = SDL_CreateWindow("Dravoli", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                320 * scale, 240 * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (S.Window != nullptr) {
        S.Renderer = SDL_CreateRenderer(
            S.Window, -1, S.AcceleratedAsked ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
        // No accelerated renderer to be had: the light one still shows the picture.
        if (S.Renderer == nullptr && S.AcceleratedAsked) {
            AskForRenderer(false);
            S.Renderer = SDL_CreateRenderer(S.Window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (S.Renderer != nullptr)
        S.Texture = SDL_CreateTexture(S.Renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
    if (S.Texture == nullptr) {
        SDL_LogError(SDL_LOG_CATEGORY_VIDEO, "cannot open the window: %s", SDL_GetError());
        EndGraphics();
        return false;
    }
    SDL_SetWindowMinimumSize(S.Window, 320, 240);
    S.Content = ContentRect(320 * scale, 240 * scale);
    return true;
}

bool DisplayAvailable() {
    if (!S.VideoTried) {
        S.VideoTried = true;
        S.VideoOk = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (S.VideoOk && (InvisibleDriverNotAskedFor() || !OpenWindow())) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            S.VideoOk = false;
        }
    }
    return S.VideoOk;
}

void BeginGraphics() {
    if (!DisplayAvailable() || !OpenWindow()) return;
    SDL_ShowWindow(S.Window);
    SDL_ShowCursor(SDL_DISABLE);
    S.Fullscreen = false;
    S.Grabbed = false;
    S.ReleasedByUser = false;
    SDL_RaiseWindow(S.Window);
    if (SDL_GetWindowFlags(S.Window) & SDL_WINDOW_INPUT_FOCUS) Grab();
    S.DisplayFd = DisplayConnectionFd(S.Window);
    S.NeedPump = true;
    InvalidatePresentation();
}

void EndGraphics() {
    Ungrab();
    ReleaseEverything();
    if (S.Texture != nullptr) SDL_DestroyTexture(S.Texture);
    if (S.Renderer != nullptr) SDL_DestroyRenderer(S.Renderer);
    if (S.Window != nullptr) SDL_DestroyWindow(S.Window);
    S.Texture = nullptr;
    S.Renderer = nullptr;
    S.Window = nullptr;
    S.Fullscreen = false;
    S.DisplayFd = -1;
}

void Present(const uint8_t *pixels, const uint8_t (*palette)[3]) {
    if (S.Texture == nullptr) return;
    uint32_t colours[256];
    for (int i = 0; i < 256; ++i) {
        uint32_t rgb = 0;
        for (int c = 0; c < 3; ++c) {
            uint32_t v = palette[i][c] & 63u;
            rgb = (rgb << 8) | (v << 2) | (v >> 4);
        }
        colours[i] = 0xFF000000u | rgb;
    }
    void *target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(S.Texture, nullptr, &target, &pitch) != 0) {
        InvalidatePresentation(); // not shown: try again at the next poll
        return;
    }
    for (int y = 0; y < ScreenHeight; ++y) {
        uint32_t *row = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(target) + y * pitch);
        const uint8_t *source = pixels + y * ScreenWidth;
        for (int x = 0; x < ScreenWidth; ++x)
            row[x] = colours[source[x]];
    }
    SDL_UnlockTexture(S.Texture);
    Redraw();
}

uint16_t HostShiftState() {
    SDL_Keymod mods = SDL_GetModState();
    uint16_t s = 0;
    if (mods & KMOD_RSHIFT) s |= 0x0001;
    if (mods & KMOD_LSHIFT) s |= 0x0002;
    if (mods & KMOD_CTRL) s |= 0x0004;
    if (mods & KMOD_ALT) s |= 0x0008;
    if (mods & KMOD_SCROLL) s |= 0x0010;
    if (mods & KMOD_NUM) s |= 0x0020;
    if (mods & KMOD_CAPS) s |= 0x0040;
    if (mods & KMOD_LCTRL) s |= 0x0100;
    if (mods & KMOD_LALT) s |= 0x0200;
    if (mods & KMOD_RCTRL) s |= 0x0400;
    if (mods & KMOD_RALT) s |= 0x0800;
    if (S.KeyDown[0][0x46]) s |= 0x1000;
    if (S.KeyDown[0][0x45]) s |= 0x2000;
    if (S.KeyDown[0][0x3A]) s |= 0x4000;
    return s;
}

void LocalTime(uint8_t *hour, uint8_t *minute, uint8_t *second) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    *hour = static_cast<uint8_t>(local.tm_hour);
    *minute = static_cast<uint8_t>(local.tm_min);
    *second = static_cast<uint8_t>(local.tm_sec);
}

void SetTitle(const char *title) {
    if (S.Window != nullptr) SDL_SetWindowTitle(S.Window, title);
}

// The desktop's clipboard works only while the window is open.
bool SetClipboard(const char *text) {
    return S.Window != nullptr && SDL_SetClipboardText(text) == 0;
}

bool GetClipboard(std::string &text) {
    text.clear();
    if (S.Window == nullptr) return false;
    if (!SDL_HasClipboardText()) return true;
    char *got = SDL_GetClipboardText();
    if (got == nullptr) return false;
    text = got;
    SDL_free(got);
    return true;
}

const PlatformBackend SdlBackend = {
    "sdl",          DisplayAvailable, BeginGraphics, EndGraphics,  Present,      Poll,
    HostShiftState, LocalTime,        SetTitle,      SetClipboard, GetClipboard, PollQuiet,
};

} // namespace

const char *SdlRendererName() {
    SDL_RendererInfo info;
    if (S.Renderer == nullptr || SDL_GetRendererInfo(S.Renderer, &info) != 0) return "";
    return info.name;
}

bool SdlAcceleratedRendererAsked() {
    return S.Renderer != nullptr && S.AcceleratedAsked;
}

void StartSdlBackend() {
    S = SdlRecord{};
    S.Start = Clock::now();
    S.DisplayFd = -1;
    SDL_SetMainReady();
    // No SDL_Quit at exit: the window goes with the process, and after a lost
    // display connection any further call would hang in the X library.
    SDL_Init(0);
    CurrentBackend = &SdlBackend;
}
