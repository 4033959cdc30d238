// The editor's STORE, REMOVE and SAVE LEVEL DIRECTLY on files they must not
// read or replace, end to end: the real program as an ordinary user, the
// message it shows, and every entry of the directory as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "safety_support.h"
#include "support/file_growth_limit.h"
#include "support/text_pixels.h"
#include "ui/color_scheme.h"

namespace {

const std::string Quit = "key Escape\nwait 5\nkey y\n";

std::string Command(char key, const std::string &name) {
    return "key Alt+f\nwait 5\nkey " + std::string(1, key) + "\nwait 5\ntype " + name +
           "\nkey Enter\nwait 5\n";
}

struct EditorCase {
    const char *What;
    std::function<void(const std::string &dir)> Protect; // after the files are handed over
    std::string Keys;                                    // from the menu to the message box
    std::string Message;  // line 1 of the 220-wide box at (50, 50), or line 5 of the
                          // too-large box; empty: no picture (a write failure)
    std::string AfterBox; // from the message box back to the editor
    rlim_t SizeLimit = 0;
    int Line = 1;
};

bool BoxShowsLine(const ScreenDump &dump, int boxY, int line, const std::string &text) {
    const int x = 50 + (220 - 6 * static_cast<int>(text.size())) / 2;
    for (int offset : TextPixels(x, boxY + 4 + 6 * line, text))
        if (dump.Pixels[static_cast<size_t>(offset)] != ColMessageText) return false;
    return true;
}

void RunCases(const std::vector<EditorCase> &cases) {
    for (const EditorCase &c : cases) {
        TempDir dir;
        for (const auto &[name, entry] : SampleFiles())
            WriteFileBytes(dir.File(name), entry.Bytes);
        const bool picture = !c.Message.empty();
        WriteFileText(dir.File(ScriptFileName), c.Keys + (picture ? "dump box.bin\n" : "") +
                                                    "key Enter\nwait 5\n" + c.AfterBox +
                                                    "key Escape\nwait 5\n" + Quit);
        HandDirectoryToUser(dir.Path());
        c.Protect(dir.Path());
        const Snapshot before = TakeSnapshot(dir.Path());
        const EnvList env = {{"DRAVOLI_SCRIPT", dir.File(ScriptFileName)},
                             {"DRAVOLI_CLOCK", "10:00:00"}};
        RunResult r;
        if (c.SizeLimit != 0) {
            FileGrowthLimit limit(c.SizeLimit);
            r = RunAsUser(DRAVOLI_BIN, {}, dir.Path(), env);
        } else {
            r = RunAsUser(DRAVOLI_BIN, {}, dir.Path(), env);
        }
        EXPECT_EQ(r.ExitCode, 0) << c.What << ": " << r.Err;
        const auto lines = SplitLines(r.Out);
        ASSERT_GE(lines.size(), 2u) << c.What;
        EXPECT_EQ(lines[lines.size() - 2], "Thank You for using DRAVOLI . Have a nice DOS !")
            << c.What;
        Snapshot after = TakeSnapshot(dir.Path());
        if (picture) {
            const ScreenDump dump = LoadDump(dir.File("box.bin"));
            ASSERT_TRUE(dump.Ok) << c.What;
            EXPECT_TRUE(BoxShowsLine(dump, 50, c.Line, c.Message)) << c.What;
            after.erase("box.bin");
        }
        EXPECT_TRUE(after == before) << c.What << ":" << SnapshotDifference(before, after);
    }
}

TEST(EditorFileSafety, SaveLevelDirectlyCreatesOnlyNewNames) {
    const std::string create = "COULD NOT CREATE FILE";
    RunCases({
        {"an unreadable level", Mode("level.lvl", 0), Command('v', "level.lvl"), create, ""},
        {"a read-only level", Mode("level.lvl", 0444), Command('v', "level.lvl"), create, ""},
        {"a pipe", Fifo("fifo.lvl"), Command('v', "fifo.lvl"), create, ""},
        {"/dev/zero", ZeroLink("zero.lvl"), Command('v', "zero.lvl"), create, ""},
        {"a directory", Folder("folder.lvl"), Command('v', "folder.lvl"), create, ""},
        // The box itself is shown in-process elsewhere: a screen dump cannot
        // be written under a limit that stops a level.
        {"a write failure", Nothing, Command('v', "level.lvl") + "key y\nwait 5\n", "", "", 1000},
    });
}

TEST(EditorFileSafety, StoreLevelInPackNeverReplacesWhatItCannotRead) {
    const std::string open = "COULD NOT OPEN FILE";
    const std::string replace = "COULD NOT REPLACE FILE";
    // REPLACE in the placement dialog; after the box the dialog is cancelled.
    const std::string place = "key r\nwait 5\n";
    const std::string cancel = "key Escape\nwait 5\n";
    RunCases({
        {"an unreadable pack", Mode("pack.dat", 0), Command('s', "pack.dat"), open, ""},
        {"a read-only pack", Mode("pack.dat", 0444), Command('s', "pack.dat") + place, replace,
         cancel},
        {"a pipe", Fifo("fifo.dat"), Command('s', "fifo.dat"), open, ""},
        {"/dev/zero", ZeroLink("zero.dat"), Command('s', "zero.dat"), open, ""},
        {"a directory", Folder("folder.dat"), Command('s', "folder.dat"), open, ""},
        {"a file of megabytes", Nothing, Command('s', "huge.dat"), "IS TOO LARGE FOR A LEVEL PACK.",
         "", 0, 5},
        {"a write failure", Nothing, Command('s', "big.dat") + place, replace, cancel, 70000},
    });
}

TEST(EditorFileSafety, RemoveLevelFromPackLeavesProtectedPacks) {
    const std::string open = "COULD NOT OPEN FILE";
    const std::string replace = "COULD NOT REPLACE FILE";
    // REMOVE on the first line, answered YES.
    const std::string remove = "key Enter\nwait 5\nkey y\nwait 5\n";
    RunCases({
        {"an unreadable pack", Mode("pack.dat", 0), Command('r', "pack.dat"), open, ""},
        {"a read-only pack", Mode("pack.dat", 0444), Command('r', "pack.dat") + remove, replace,
         ""},
        {"the only level of a read-only pack", Mode("one.dat", 0444),
         Command('r', "one.dat") + remove, "COULD NOT DELETE FILE", ""},
        {"a pipe", Fifo("fifo.dat"), Command('r', "fifo.dat"), open, ""},
        {"a write failure", Nothing, Command('r', "big.dat") + remove, replace, "", 70000},
    });
}

} // namespace
