/*
 * Reads the program's arguments into StartupState and treats each one that begins with "*UDC" as a
 * list of driver settings, logging the outcome of every entry to the console. Any other argument
 * is taken as the pack to open. ReadCommandLine truncates and stores argv, then passes positions 1
 * to 255 to ApplyCommandLineArgument. That function cuts the text after "*UDC:" into six-character
 * chunks for ApplyEntry, which hands the known ids to ApplyValue to parse and store.
 */
#include "app/command_line.h"

#include <string>

#include "app/console.h"
#include "app/startup_state.h"
#include "level/level_image.h"
#include "ui/numbers.h"

// Zero-initialised, so both flags stay false until ApplyValue accepts an entry.
CommandLineRecord CommandLine{};

namespace {

// Character at 1-based position p, or 0 when the argument is shorter.
char CharAt(std::string_view arg, size_t p) {
    // The p >= 1 test keeps p - 1 from wrapping round. For the five-character "*UDC:", CharAt(arg,
    // 6) gives 0.
    return p >= 1 && p <= arg.size() ? arg[p - 1] : 0;
}

// The caption is written without a line end, so the verdict finishes the same console line. When
// the parse gives -1, target and given are left as they were.
void ApplyValue(std::string_view caption, std::string_view digits, uint8_t &target, bool &given) {
    ConsoleWrite(caption);
    int32_t v = HexStrToInt(digits, 2);
    if (v == -1) {
        ConsoleWriteln("Bad number format.      FAILED.");
        return;
    }
    ConsoleWriteln("Setting 0x" + HexToStr(static_cast<uint32_t>(v), 2) + " accepted.  Done.");
    target = static_cast<uint8_t>(v);
    given = true;
}

void ApplyEntry(std::string_view arg, size_t start) {
    // start is 1-based. For "*UDC:MS=01;" with start 6 the chunk is "MS=01;", with '=' at 8 and
    // ';' at 11. A short last chunk makes CharAt return 0, so it is reported as bad.
    std::string_view entry = arg.substr(start - 1, 6);
    if (CharAt(arg, start + 2) != '=' || CharAt(arg, start + 5) != ';') {
        ConsoleWriteln("   ! Bad entry \"" + std::string(entry) +
                       "\" format             : Use \"DD=xx;\" format.    FAILED.");
        return;
    }
    std::string_view id = entry.substr(0, 2);
    std::string_view digits = entry.substr(3, 2);
    // The ids are compared exactly, so lower-case "ms" goes to the unknown-id branch.
    if (id == "MS") {
        ApplyValue("   + Mouse driver customization            : ", digits,
                   StartupState.MouseDriverMode, CommandLine.MouseModeGiven);
    } else if (id == "TM") {
        ApplyValue("   + Hardware timer driver customization   : ", digits,
                   StartupState.TimerOptions, CommandLine.TimerOptionsGiven);
    } else {
        ConsoleWriteln("   ! No driver assigned to \"" + std::string(id) +
                       "\" identifier : Dravoli v" + HexToStr(ProgramVersion >> 8, 1) + "." +
                       HexToStr(ProgramVersion, 2) + " skips it. FAILED.");
    }
}
} // namespace

void ApplyCommandLineArgument(uint8_t index, std::string_view argument) {
    // Anything past MaxArgumentLength is cut off before it is tested, so a longer *UDC list loses
    // its tail entries.
    std::string_view arg = argument.substr(0, MaxArgumentLength);
    // Each argument that is not UDC overwrites CommandLinePack, so the last such argument wins.
    if (arg.substr(0, 4) != "*UDC") {
        StartupState.CommandLinePack = index;
        return;
    }
    ConsoleWriteln(" * Attempting to apply User Drivers Customization from command line  ...");
    ConsoleWriteln();
    if (CharAt(arg, 5) != ':') {
        ConsoleWriteln("  ! Bad syntax, following format is required: \"*UDC:VV=xx;WW=yy;\".   "
                       "FAILED.");
        ConsoleWriteln();
        return;
    }
    // Entries are six characters apart. For "*UDC:MS=01;TM=02;" (17 characters) start takes 6 and
    // 12 and stops at 18. Trailing characters that make up less than an entry are still tried and
    // reported.
    for (size_t start = 6; start < arg.size(); start += 6)
        ApplyEntry(arg, start);
    ConsoleWriteln();
}

void ReadCommandLine(int argc, char **argv) {
    // Clearing first means a second call does not append after an earlier list.
    StartupState.CommandLineArguments.clear();
    // argv[0] is stored too, so CommandLineArguments[i] matches argv[i]. A null entry is stored as
    // an empty string.
    for (int i = 0; i < argc; ++i)
        StartupState.CommandLineArguments.emplace_back(
            std::string_view(argv[i] ? argv[i] : "").substr(0, MaxArgumentLength));
    // CommandLinePack is one byte: arguments past the 255th are not looked at,
    // so that an index can never wrap round to another argument.
    for (int i = 1; i < argc && i <= 255; ++i)
        ApplyCommandLineArgument(static_cast<uint8_t>(i), StartupState.CommandLineArguments[i]);
}
