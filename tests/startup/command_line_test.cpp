/*
 * Runs ReadCommandLine on argument lists and checks both the lines it prints and the values it
 * leaves behind. Walk resets StartupState and CommandLine, puts the program name in front of the
 * arguments and captures stdout. It returns the printed lines together with the mouse mode, timer
 * options, their "given" flags and the pack index. Arguments starting with the exact bytes "*UDC"
 * are read as a list of two-character driver entries. Every other argument is treated as a pack
 * name, and the pack index points at the last such argument.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/startup_state.h"
#include "level/editor_state.h"
#include "support/arg_list.h"
#include "support/e2e.h"

namespace {

const std::string Header =
    " * Attempting to apply User Drivers Customization from command line  ...";
const std::string BadSyntax =
    "  ! Bad syntax, following format is required: \"*UDC:VV=xx;WW=yy;\".   FAILED.";
// The accepted lines continue with two upper-case hex digits and "accepted.  Done.", so a typed fe
// prints as FE.
const std::string MouseOk = "   + Mouse driver customization            : Setting 0x";
const std::string TimerOk = "   + Hardware timer driver customization   : Setting 0x";
const std::string MouseBadNumber =
    "   + Mouse driver customization            : Bad number format.      FAILED.";

// Builds the failure line for a malformed entry, quoting the entry text as it was cut from the
// argument.
std::string BadEntry(const std::string &six) {
    return "   ! Bad entry \"" + six + "\" format             : Use \"DD=xx;\" format.    FAILED.";
}

struct Outcome {
    std::vector<std::string> Lines;
    uint8_t MouseMode;
    bool MouseGiven;
    uint8_t Timer;
    bool TimerGiven;
    uint8_t Pack;
};

// The arguments are taken by value so the program name can be inserted at index 0. Argument
// indexes, including the pack index, therefore count from the program name. ArgList keeps the
// strings alive while argv is in use.
Outcome Walk(std::vector<std::string> args) {
    StartupState = StartupStateRecord{};
    CommandLine = {};
    args.insert(args.begin(), "dravoli");
    ArgList argv(std::move(args));
    testing::internal::CaptureStdout();
    ReadCommandLine(argv.Argc(), argv.Argv());
    std::string out = testing::internal::GetCapturedStdout();
    return {SplitLines(out),           StartupState.MouseDriverMode,  CommandLine.MouseModeGiven,
            StartupState.TimerOptions, CommandLine.TimerOptionsGiven, StartupState.CommandLinePack};
}

} // namespace

// Every run of a *UDC argument prints the header, an empty line, one line per entry and a closing
// empty line. A Mouse or Timer value of -1 means that driver must not be marked as given.
TEST(CommandLine, UdcEntries) {
    struct Case {
        std::string Arg;
        std::vector<std::string> Lines;
        int Mouse; // -1: not given
        int Timer;
    } cases[] = {
        {"*UDC:", {Header, "", ""}, -1, -1},
        {"*UDC:MS=01;TM=01;",
         {Header, "", MouseOk + "01 accepted.  Done.", TimerOk + "01 accepted.  Done.", ""},
         1,
         1},
        {"*UDC:MS=fe;", {Header, "", MouseOk + "FE accepted.  Done.", ""}, 0xFE, -1},
        {"*UDC:MS=1G;", {Header, "", MouseBadNumber, ""}, -1, -1},
        {"*UDC:MS= 1;", {Header, "", MouseBadNumber, ""}, -1, -1},
        {"*UDC:XY=01;",
         {Header, "",
          "   ! No driver assigned to \"XY\" identifier : Dravoli v1.05 skips it. FAILED.", ""},
         -1,
         -1},
        // Identifiers are compared as bytes: lower case is unknown.
        {"*UDC:ms=01;",
         {Header, "",
          "   ! No driver assigned to \"ms\" identifier : Dravoli v1.05 skips it. FAILED.", ""},
         -1,
         -1},
        {"*UDC:MS=01", {Header, "", BadEntry("MS=01"), ""}, -1, -1},
        {"*UDC:MS:01;TM=02;",
         {Header, "", BadEntry("MS:01;"), TimerOk + "02 accepted.  Done.", ""},
         -1,
         2},
        // A one-character tail is not looked at; two characters are an entry.
        {"*UDC:M", {Header, "", ""}, -1, -1},
        {"*UDC:MS", {Header, "", BadEntry("MS"), ""}, -1, -1},
        {"*UDC", {Header, "", BadSyntax, ""}, -1, -1},
        {"*UDC;MS=01;", {Header, "", BadSyntax, ""}, -1, -1},
        // The last accepted value of an identifier wins.
        {"*UDC:TM=01;TM=00;",
         {Header, "", TimerOk + "01 accepted.  Done.", TimerOk + "00 accepted.  Done.", ""},
         -1,
         0},
    };
    for (const Case &c : cases) {
        Outcome o = Walk({c.Arg});
        EXPECT_EQ(o.Lines, c.Lines) << c.Arg;
        EXPECT_EQ(o.MouseGiven, c.Mouse >= 0) << c.Arg;
        if (c.Mouse >= 0) {
            EXPECT_EQ(o.MouseMode, c.Mouse) << c.Arg;
        }
        EXPECT_EQ(o.TimerGiven, c.Timer >= 0) << c.Arg;
        if (c.Timer >= 0) {
            EXPECT_EQ(o.Timer, c.Timer) << c.Arg;
        }
        // In every case the only argument is the *UDC one, so no pack name exists and the index
        // stays 0.
        EXPECT_EQ(o.Pack, 0) << c.Arg;
    }
}

TEST(CommandLine, PackNames) {
    // Not beginning with the exact "*UDC": a pack name, nothing written.
    Outcome lower = Walk({"*udc:MS=01;"});
    EXPECT_TRUE(lower.Lines.empty());
    EXPECT_EQ(lower.Pack, 1);
    EXPECT_FALSE(lower.MouseGiven);

    // With the program name at index 0, level001.dat is argument 3. The *UDC argument between the
    // two packs is not counted as a pack.
    Outcome two = Walk({"level000.dat", "*UDC:", "level001.dat"});
    EXPECT_EQ(two.Pack, 3);
    EXPECT_EQ(StartupState.CommandLineArguments.at(3), "level001.dat");

    // A *UDC argument after a pack leaves the pack index on the pack, while its timer entry is
    // still applied.
    Outcome last = Walk({"a.dat", "*UDC:TM=01;"});
    EXPECT_EQ(last.Pack, 1);
    EXPECT_EQ(last.Timer, 1);

    Outcome none = Walk({});
    EXPECT_EQ(none.Pack, 0);
    EXPECT_TRUE(none.Lines.empty());
}

TEST(CommandLine, OddArgumentsNeverBreakTheWalk) {
    // Empty, short, control bytes, bytes above 127, a 300-byte entry list.
    std::string many = "*UDC:";
    for (int i = 0; i < 50; ++i)
        many += "TM=0A;";
    // Even an empty argument counts as a pack name.
    Outcome empty = Walk({""});
    EXPECT_EQ(empty.Pack, 1);
    EXPECT_TRUE(empty.Lines.empty());

    // The 11-byte argument has a non-printable identifier, and it is echoed byte for byte in the
    // "no driver" line. That line plus the header and the two empty lines makes four.
    Outcome odd = Walk({std::string("*UDC:\x01\xff=\x7f\x80;", 11)});
    ASSERT_EQ(odd.Lines.size(), 4u);
    EXPECT_EQ(odd.Lines[2], "   ! No driver assigned to \"\x01\xff\" identifier : Dravoli v1.05 "
                            "skips it. FAILED.");

    // Only the first 255 characters count: 41 whole entries, then "TM=0" cut
    // short at the end.
    Outcome cut = Walk({many});
    // Of the 255 characters kept, 250 follow "*UDC:", and 250 = 41 * 6 + 4. That gives 41 entries
    // and a 4-character remnant, and with the header and the two empty lines, 45 lines. The timer
    // keeps 0x0A from the last whole entry.
    ASSERT_EQ(cut.Lines.size(), 2u + 41 + 1 + 1);
    EXPECT_EQ(cut.Lines[2 + 41], BadEntry("TM=0"));
    EXPECT_EQ(cut.Timer, 0x0A);
    EXPECT_EQ(StartupState.CommandLineArguments.at(1).size(), MaxArgumentLength);

    // More arguments than the one-byte index can name: the pack index stays
    // on an argument that exists and is a pack name.
    std::vector<std::string> lots(300, "pack.dat");
    lots[299] = "*UDC:";
    Outcome wide = Walk(lots);
    EXPECT_EQ(wide.Pack, 255);
    EXPECT_EQ(StartupState.CommandLineArguments.at(wide.Pack), "pack.dat");
}
