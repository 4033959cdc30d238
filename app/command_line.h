#pragma once
// The command line: driver customization entries ("*UDC:MS=01;TM=01;") and
// the name of a level pack to open at once.
#include <cstdint>
#include <string_view>

// Whether an MS= or TM= entry was accepted on this run.
struct CommandLineRecord {
    bool MouseModeGiven;
    bool TimerOptionsGiven;
};
extern CommandLineRecord CommandLine;

// Longest argument the program looks at; the rest of a longer one is ignored.
constexpr size_t MaxArgumentLength = 255;

// Walks argv[1..]: records them in StartupState.CommandLineArguments, applies
// the *UDC entries (logging each to the console) and sets CommandLinePack to
// the index of the last other argument.
void ReadCommandLine(int argc, char **argv);
// One argument at 1-based position index.
void ApplyCommandLineArgument(uint8_t index, std::string_view argument);
