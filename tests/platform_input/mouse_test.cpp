#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/mouse.h"

namespace {

void SetRange(int16_t minX, int16_t maxX, int16_t minY = 0, int16_t maxY = 199) {
    MouseState.MouseMinX = minX;
    MouseState.MouseMaxX = maxX;
    MouseState.MouseMinY = minY;
    MouseState.MouseMaxY = maxY;
}

// The driver input with the pointer at (x, y), no button down and no change pending.
void StartDriverInput(int16_t x, int16_t y) {
    InstallMouseCallback();
    SetRange(-1, 320);
    OnMouseDriverEvent(80, 80, 0);
    MouseState.MouseX = x;
    MouseState.MouseY = y;
    MouseState.MouseLeftChanged = MouseState.MouseRightChanged = 0;
}

bool SameState(const MouseStateRecord &a, const MouseStateRecord &b) {
    return a.MouseX == b.MouseX && a.MouseY == b.MouseY && a.MouseLeft == b.MouseLeft &&
           a.MouseRight == b.MouseRight && a.MouseLeftChanged == b.MouseLeftChanged &&
           a.MouseRightChanged == b.MouseRightChanged;
}

} // namespace

TEST(Mouse, DriverEventsMoveRelativelyAndClamp) {
    struct Case {
        int16_t startX, startY, minX, maxX;
        int16_t x, y;
        uint16_t buttons;
        int16_t endX, endY;
        uint8_t left, right;
    };
    const Case cases[] = {
        {100, 100, -1, 320, 80, 80, 0, 100, 100, 0, 0},   // no movement
        {100, 100, -1, 320, 100, 70, 0, 110, 90, 0, 0},   // 10 right, 10 up
        {100, 100, -1, 320, 81, 80, 0, 100, 100, 0, 0},   // half a pixel is nothing
        {100, 100, -1, 320, 79, 80, 0, 99, 100, 0, 0},    // arithmetic halving
        {100, 100, -1, 320, -1, 80, 0, 59, 100, 0, 0},    // negative driver x
        {5, 5, -1, 320, 0, 0, 0, -1, 0, 0, 0},            // editor range, left and top edge
        {315, 190, -1, 320, 200, 150, 0, 320, 199, 0, 0}, // editor range, right and bottom
        {5, 5, 0, 319, 0, 80, 0, 0, 5, 0, 0},             // dialog range stops at 0
        {315, 5, 0, 319, 200, 80, 0, 319, 5, 0, 0},       // ... and at 319
        {10, 10, -1, 320, 80, 80, 1, 10, 10, 1, 0},       // left button
        {10, 10, -1, 320, 80, 80, 2, 10, 10, 0, 1},       // right button
        {10, 10, -1, 320, 80, 80, 0xFFFF, 10, 10, 1, 1},  // other bits ignored
        {0, 0, -1, 320, 32767, -32768, 0, 320, 0, 0, 0},  // extremes do not wrap
    };
    for (const Case &c : cases) {
        StartDriverInput(c.startX, c.startY);
        SetRange(c.minX, c.maxX);
        OnMouseDriverEvent(c.x, c.y, c.buttons);
        EXPECT_EQ(MouseState.MouseX, c.endX) << c.x << "," << c.y;
        EXPECT_EQ(MouseState.MouseY, c.endY) << c.x << "," << c.y;
        EXPECT_EQ(MouseState.MouseLeft, c.left);
        EXPECT_EQ(MouseState.MouseRight, c.right);
        EXPECT_EQ(MouseState.MouseLeftChanged, c.left);
        EXPECT_EQ(MouseState.MouseRightChanged, c.right);
    }
}

TEST(Mouse, ChangeFlagsAreSetOnChangesAndClearedOnlyByTheProgram) {
    StartDriverInput(50, 50);
    OnMouseDriverEvent(80, 80, 1);
    EXPECT_EQ(MouseState.MouseLeftChanged, 1);
    EXPECT_EQ(MouseState.MouseRightChanged, 0);
    // Held down: the flag stays as it is until the program clears it.
    OnMouseDriverEvent(90, 80, 1);
    EXPECT_EQ(MouseState.MouseLeftChanged, 1);
    MouseState.MouseLeftChanged = 0;
    OnMouseDriverEvent(90, 80, 1);
    EXPECT_EQ(MouseState.MouseLeftChanged, 0);
    // A press and release between two passes still leaves the flag set.
    OnMouseDriverEvent(80, 80, 0);
    OnMouseDriverEvent(80, 80, 1);
    OnMouseDriverEvent(80, 80, 0);
    EXPECT_EQ(MouseState.MouseLeftChanged, 1);
    EXPECT_EQ(MouseState.MouseLeft, 0);
}

TEST(Mouse, SerialPacketsDecodeAndResynchronise) {
    InstallSerialMouse();
    SetRange(-1, 320);
    EXPECT_EQ(InstalledMouseInput, MouseInput::Serial);
    EXPECT_EQ(MouseState.MouseX, 0);
    EXPECT_EQ(MouseState.MouseY, 0);
    MouseState.MouseX = 100;
    MouseState.MouseY = 150;
    MouseState.MouseLeftChanged = MouseState.MouseRightChanged = 0;
    // dx = 0xFF (-1), dy = 0x81 (-127), no button.
    for (uint8_t b : {0x4B, 0x3F, 0x01})
        OnSerialMouseByte(b);
    EXPECT_EQ(MouseState.MouseX, 99);
    EXPECT_EQ(MouseState.MouseY, 23);
    EXPECT_EQ(MouseState.MouseLeft, 0);
    EXPECT_EQ(MouseState.MouseLeftChanged, 0);
    // A packet cut short: the next byte with bit 6 starts a new one.
    for (uint8_t b : {0x60, 0x05, 0x40, 0x02, 0x03})
        OnSerialMouseByte(b);
    EXPECT_EQ(MouseState.MouseX, 101);
    EXPECT_EQ(MouseState.MouseY, 26);
    EXPECT_EQ(MouseState.MouseLeft, 0);
    EXPECT_EQ(MouseState.MouseLeftChanged, 0);
    // Buttons: bit 5 left, bit 4 right.
    for (uint8_t b : {0x70, 0x00, 0x00})
        OnSerialMouseByte(b);
    EXPECT_EQ(MouseState.MouseLeft, 1);
    EXPECT_EQ(MouseState.MouseRight, 1);
    EXPECT_EQ(MouseState.MouseLeftChanged, 1);
    EXPECT_EQ(MouseState.MouseRightChanged, 1);
    // Clamped to the range like the driver input.
    for (int i = 0; i < 5; ++i)
        for (uint8_t b : {0x71, 0x3F, 0x00})
            OnSerialMouseByte(b); // dx = 127
    EXPECT_EQ(MouseState.MouseX, 320);
}

TEST(Mouse, SerialBytesOutsideAPacketAreDropped) {
    InstallSerialMouse();
    SetRange(-1, 320);
    MouseState.MouseX = 100;
    MouseState.MouseY = 100;
    MouseState.MouseLeftChanged = MouseState.MouseRightChanged = 0;
    // Stray bytes (a lost first byte, a three-button mouse's fourth byte)
    // must not make a packet, a movement or a click of their own.
    for (uint8_t b : {0x3F, 0x3F, 0x3F, 0x20, 0x20, 0x20})
        OnSerialMouseByte(b);
    EXPECT_EQ(MouseState.MouseX, 100);
    EXPECT_EQ(MouseState.MouseY, 100);
    EXPECT_EQ(MouseState.MouseLeft, 0);
    for (uint8_t b : {0x40, 0x01, 0x02, 0x20})
        OnSerialMouseByte(b);
    EXPECT_EQ(MouseState.MouseX, 101);
    EXPECT_EQ(MouseState.MouseY, 102);
    EXPECT_EQ(MouseState.MouseLeftChanged, 0);
}

TEST(Mouse, BothInputsGiveTheSameStateForTheSameMovement) {
    struct Step {
        int dx, dy;
        uint8_t buttons;
        bool clearFlags; // the program consumed the changes before this step
    };
    const std::vector<Step> steps = {
        {0, 0, 0, false},   {10, -5, 0, false},    {0, 0, 1, false},
        {3, 4, 1, true},    {500, 0, 1, false},    {-700, -300, 0, true},
        {-1, 1, 2, false},  {127, 128, 3, true},   {-128, -129, 3, false},
        {0, 0, 0, false},   {200000, 0, 0, false}, {-200000, 9999, 1, false},
        {161, 99, 0, true}, {-160, -1, 2, false},
    };
    for (int16_t minX : {int16_t{-1}, int16_t{0}}) {
        const int16_t maxX = minX == -1 ? 320 : 319;
        std::vector<MouseStateRecord> driver, serial;
        for (MouseInput input : {MouseInput::DriverCallback, MouseInput::Serial}) {
            if (input == MouseInput::DriverCallback) {
                InstallMouseCallback();
                OnMouseDriverEvent(80, 80, 0);
            } else {
                InstallSerialMouse();
            }
            SetRange(minX, maxX);
            MouseState.MouseX = 160;
            MouseState.MouseY = 100;
            MouseState.MouseLeftChanged = MouseState.MouseRightChanged = 0;
            for (const Step &s : steps) {
                if (s.clearFlags) MouseState.MouseLeftChanged = MouseState.MouseRightChanged = 0;
                FeedMouseMovement(s.dx, s.dy, s.buttons);
                (input == MouseInput::DriverCallback ? driver : serial).push_back(MouseState);
            }
        }
        ASSERT_EQ(driver.size(), serial.size());
        for (size_t i = 0; i < driver.size(); ++i) {
            EXPECT_TRUE(SameState(driver[i], serial[i]))
                << "step " << i << ": driver (" << driver[i].MouseX << "," << driver[i].MouseY
                << ") serial (" << serial[i].MouseX << "," << serial[i].MouseY << ")";
        }
        // The movement is really there, not just equal.
        EXPECT_EQ(driver[1].MouseX, 170);
        EXPECT_EQ(driver[1].MouseY, 95);
        EXPECT_EQ(driver[4].MouseX, maxX);
        EXPECT_EQ(driver[5].MouseX, minX);
        EXPECT_EQ(driver[5].MouseY, 0);
        EXPECT_EQ(driver[12].MouseX, minX + 161);
    }
}

TEST(Mouse, ResetCancelsTheCallbackInput) {
    EXPECT_TRUE(MouseReset());
    InstallMouseCallback();
    EXPECT_EQ(InstalledMouseInput, MouseInput::DriverCallback);
    EXPECT_TRUE(MouseReset());
    EXPECT_EQ(InstalledMouseInput, MouseInput::None);
    // Nothing is installed: movement goes nowhere.
    MouseState.MouseX = 10;
    FeedMouseMovement(5, 5, 1);
    EXPECT_EQ(MouseState.MouseX, 10);
    InstallSerialMouse();
    RemoveSerialMouse();
    EXPECT_EQ(InstalledMouseInput, MouseInput::None);
}
