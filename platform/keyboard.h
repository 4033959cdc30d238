#pragma once
// The keyboard driver: scan-code bytes in, one remembered key out.
#include <cstdint>

constexpr uint8_t KeyNone = 0x80;
constexpr uint8_t KeyUp = 0x82;
constexpr uint8_t KeyDown = 0x83;
constexpr uint8_t KeyLeft = 0x84;
constexpr uint8_t KeyRight = 0x85;
constexpr uint8_t KeyHome = 0x86;
constexpr uint8_t KeyEnd = 0x87;
constexpr uint8_t KeyPageUp = 0x88;
constexpr uint8_t KeyPageDown = 0x89;
constexpr uint8_t KeyInsert = 0x8A;
constexpr uint8_t KeyDelete = 0x8B;
constexpr uint8_t KeyBackspace = 0x8C;
constexpr uint8_t KeyTab = 0x8D;
constexpr uint8_t KeyEscape = 0x8E;
constexpr uint8_t KeyEnter = 0x8F;
constexpr uint8_t KeyF1 = 0x90; // F1..F12 are 0x90..0x9B
constexpr uint8_t KeyF12 = 0x9B;

extern uint8_t KeyEventPending;
extern uint16_t LastKeyScan;
extern uint8_t ShiftState;
// ShiftState bits: either Shift key, either Ctrl key, either Alt key.
constexpr uint8_t ShiftKeys = 0x03;
constexpr uint8_t CtrlKeys = 0x0C;
constexpr uint8_t AltKeys = 0x30;
// ShiftState as it was when the remembered key went down: a shortcut counts
// even when its modifier is let go before the program reads the key.
extern uint8_t KeyShiftState;
// LockState as it was when the remembered key went down.
extern uint8_t KeyLockState;
extern uint8_t LockState;
// LockState bits.
constexpr uint8_t LockScroll = 0x01;
constexpr uint8_t LockNum = 0x02;
constexpr uint8_t LockCaps = 0x04;
constexpr uint8_t LockInsert = 0x08;
// True between InstallKeyboard and RemoveKeyboard; the back ends hold
// scan codes back until then, as the BIOS buffer would.
extern bool KeyboardInstalled;

void OnKeyboardByte(uint8_t byte);
void InstallKeyboard();
void RemoveKeyboard();
void SetKeyboardLeds(uint8_t bits);
uint16_t BiosShiftState();
// The lock keys as the system sees them (BiosShiftState bits 4..6), in the
// LockState layout (LockScroll, LockNum, LockCaps).
inline uint8_t BiosLockState() {
    return static_cast<uint8_t>((BiosShiftState() & 0x70) >> 4);
}
bool KeyPressed();
uint8_t ReadKey();
// Translation of LastKeyScan without the Caps Lock rule (shared by the two
// above), with the shift and lock state of the key's own key-down.
uint8_t TranslateKeyScan(uint16_t scan);
