#pragma once
// The mouse inputs: driver events or serial packets, both ending in MouseState.
#include <cstdint>

struct MouseStateRecord {
    int16_t MouseX;
    int16_t MouseY;
    int16_t MouseMinX;
    int16_t MouseMaxX;
    int16_t MouseMinY;
    int16_t MouseMaxY;
    uint8_t MouseLeft;
    uint8_t MouseRight;
    uint8_t MouseLeftChanged;
    uint8_t MouseRightChanged;
};
extern MouseStateRecord MouseState;

enum class MouseInput : uint8_t { None, DriverCallback, Serial };
// Which input is installed; the back ends feed that one.
extern MouseInput InstalledMouseInput;

bool MouseReset();
void InstallMouseCallback();
void OnMouseDriverEvent(int16_t x, int16_t y, uint16_t buttons);
void InstallSerialMouse();
void OnSerialMouseByte(uint8_t byte);
void RemoveSerialMouse();

// Host movement by (dx, dy) pixels with the given buttons (bit 0 left,
// bit 1 right), turned into what the installed input expects: one driver
// event, or as many serial packets as the distance needs.
void FeedMouseMovement(int dx, int dy, uint8_t buttons);
