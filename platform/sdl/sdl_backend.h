#pragma once
// The windowed back end (SDL2). Becomes CurrentBackend.
void StartSdlBackend();

// The name of the renderer that shows the window ("software" unless
// DRAVOLI_RENDERER=accelerated), empty while there is no window.
const char *SdlRendererName();
// Whether the window's renderer was asked to be an accelerated one.
bool SdlAcceleratedRendererAsked();

// Host input handed to the back end as the window system would deliver it,
// for tests that have no keyboard or mouse to press. Each call queues one
// event; the next PollPlatform takes it. Keys are USB usage ids (SDL's scan
// codes, e.g. 4 for A, 40 for Return), modifiers bit 0 Shift, bit 1 Ctrl,
// bit 2 Alt; motion is in window pixels; buttons 1 left, 3 right.
enum HostModifier : unsigned { HostShift = 1, HostCtrl = 2, HostAlt = 4 };
void InjectHostKey(int usage, bool down, bool repeat = false, unsigned modifiers = 0);
void InjectHostMotion(int dx, int dy);
// Motion to window point (x, y) with no relative movement, as absolute
// pointing devices report it.
void InjectHostPointerAt(int x, int y);
void InjectHostButton(int button, bool down);
void InjectHostFocus(bool gained);
void InjectHostClose();
// Text that another program put on the desktop's clipboard.
void InjectHostClipboard(const char *text);
