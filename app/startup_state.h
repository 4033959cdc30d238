#pragma once
// What start-up finds out and sets up for the rest of the run: the driver
// choices, the command line, and the control panel's icon pictures.
#include <cstdint>
#include <string>
#include <vector>

struct StartupStateRecord {
    uint8_t MouseDriverMode;
    uint8_t TimerOptions;
    uint16_t WindowsVersionNumber;
    uint8_t CommandLinePack; // 1-based index into CommandLineArguments, 0 none
    // The program's arguments as given (index 1 is the first argument).
    std::vector<std::string> CommandLineArguments;
};

extern StartupStateRecord StartupState;

// MouseDriverMode (MS=), its low two bits: 1 the driver's event handler, 2
// (or 3) a serial mouse, 0 what suits the system.
constexpr uint8_t MouseModeBits = 0x03;
constexpr uint8_t MouseModeCallback = 1;
constexpr uint8_t MouseModeSerial = 2;
// TimerOptions (TM=) bit: skip the two-second timer test.
constexpr uint8_t TimerSkipTest = 0x01;

constexpr int IconBufferBytes = 120; // 7 x 7 used, 255 transparent
constexpr int IconPictureBytes = 49;
// The control panel's button pictures, taken from the data file.
extern uint8_t *IconUp;
extern uint8_t *IconDown;
extern uint8_t *IconLeft;
extern uint8_t *IconRight;
extern uint8_t *IconOrderDown;
extern uint8_t *IconOrderUp;
extern uint8_t *IconRestore;
