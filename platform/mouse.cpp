// The two mouse inputs. Both end in the same clamping and change-flag rules,
// so the program cannot tell which one is installed.
#include "platform/mouse.h"

#include <algorithm>
#include <cstdlib>

// The editor's ranges until start-up sets them.
MouseStateRecord MouseState{0, 0, -1, 320, 0, 199, 0, 0, 0, 0};
MouseInput InstalledMouseInput = MouseInput::None;

namespace {

// Button states seen at the previous complete event.
uint8_t SeenLeft = 0;
uint8_t SeenRight = 0;

uint8_t SerialPacket[3] = {0, 0, 0};
uint8_t SerialIndex = 0;

// The driver's pointer sits here between events; its offset is the movement.
constexpr int DriverHomeX = 80;
constexpr int DriverHomeY = 80;

int16_t Clamp(int value, int16_t low, int16_t high) {
    if (value < low) value = low;
    if (value > high) value = high;
    return static_cast<int16_t>(value);
}

void MoveBy(int dx, int dy) {
    MouseState.MouseX = Clamp(MouseState.MouseX + dx, MouseState.MouseMinX, MouseState.MouseMaxX);
    MouseState.MouseY = Clamp(MouseState.MouseY + dy, MouseState.MouseMinY, MouseState.MouseMaxY);
}

void UpdateChangeFlags() {
    if (MouseState.MouseLeft != SeenLeft) MouseState.MouseLeftChanged = 1;
    if (MouseState.MouseRight != SeenRight) MouseState.MouseRightChanged = 1;
    SeenLeft = MouseState.MouseLeft;
    SeenRight = MouseState.MouseRight;
}

// Larger moves than this cannot change a 16-bit position any further.
constexpr int MaxMove = 65535;
// One driver event carries at most this much (its coordinates are 16-bit).
constexpr int MaxDriverStep = 16000;

} // namespace

bool MouseReset() {
    // The back ends always provide a pointer. A reset cancels the event callback.
    if (InstalledMouseInput == MouseInput::DriverCallback) InstalledMouseInput = MouseInput::None;
    return true;
}

void InstallMouseCallback() {
    MouseReset();
    InstalledMouseInput = MouseInput::DriverCallback;
}

void OnMouseDriverEvent(int16_t x, int16_t y, uint16_t buttons) {
    MoveBy((x >> 1) - DriverHomeX / 2, y - DriverHomeY);
    MouseState.MouseLeft = buttons & 1;
    MouseState.MouseRight = (buttons >> 1) & 1;
    UpdateChangeFlags();
}

void InstallSerialMouse() {
    SerialIndex = 0;
    MouseState.MouseX = 0;
    MouseState.MouseY = 0;
    MouseState.MouseLeft = 0;
    MouseState.MouseRight = 0;
    SeenLeft = 0;
    SeenRight = 0;
    InstalledMouseInput = MouseInput::Serial;
}

void OnSerialMouseByte(uint8_t byte) {
    if (byte & 0x40) {
        SerialIndex = 0; // the first byte of a packet: resynchronise
    } else if (SerialIndex == 0) {
        // Not the start of a packet and none is open: a lost or garbled byte
        // (or a three-button mouse's fourth byte). Building a packet on it
        // would invent a movement and a click.
        return;
    }
    SerialPacket[SerialIndex++] = byte;
    if (SerialIndex < 3) return;
    SerialIndex = 0;
    const uint8_t b0 = SerialPacket[0];
    const int dx = static_cast<int8_t>(static_cast<uint8_t>(((b0 & 0x03) << 6) + SerialPacket[1]));
    const int dy = static_cast<int8_t>(static_cast<uint8_t>(((b0 & 0x0C) << 4) + SerialPacket[2]));
    MoveBy(dx, dy);
    MouseState.MouseLeft = (b0 >> 5) & 1;
    MouseState.MouseRight = (b0 >> 4) & 1;
    UpdateChangeFlags();
}

void RemoveSerialMouse() {
    if (InstalledMouseInput == MouseInput::Serial) InstalledMouseInput = MouseInput::None;
    SerialIndex = 0;
}

void FeedMouseMovement(int dx, int dy, uint8_t buttons) {
    dx = std::clamp(dx, -MaxMove, MaxMove);
    dy = std::clamp(dy, -MaxMove, MaxMove);
    const uint16_t driverButtons = buttons & 3;
    switch (InstalledMouseInput) {
    case MouseInput::None:
        return;
    case MouseInput::DriverCallback:
        // Usually one event; only absurdly long moves need more.
        do {
            const int stepX = std::clamp(dx, -MaxDriverStep, MaxDriverStep);
            const int stepY = std::clamp(dy, -MaxDriverStep, MaxDriverStep);
            OnMouseDriverEvent(static_cast<int16_t>(DriverHomeX + 2 * stepX),
                               static_cast<int16_t>(DriverHomeY + stepY), driverButtons);
            dx -= stepX;
            dy -= stepY;
        } while (dx != 0 || dy != 0);
        return;
    case MouseInput::Serial: {
        const uint8_t buttonBits =
            static_cast<uint8_t>(((buttons & 1) << 5) | ((buttons & 2) << 3));
        do {
            const int stepX = std::clamp(dx, -128, 127);
            const int stepY = std::clamp(dy, -128, 127);
            const uint8_t ux = static_cast<uint8_t>(stepX);
            const uint8_t uy = static_cast<uint8_t>(stepY);
            OnSerialMouseByte(
                static_cast<uint8_t>(0x40 | buttonBits | ((uy >> 6) << 2) | (ux >> 6)));
            OnSerialMouseByte(ux & 0x3F);
            OnSerialMouseByte(uy & 0x3F);
            dx -= stepX;
            dy -= stepY;
        } while (dx != 0 || dy != 0);
        return;
    }
    }
}
