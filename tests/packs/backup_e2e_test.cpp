// Backups made by the editor: the first replace or delete of a pack or level
// file in a run keeps its old bytes and mode as NAME~; a backup that cannot be
// written refuses the change with a message.
#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

#include "packs_support.h"
#include "support/e2e.h"
#include "ui/color_scheme.h"

namespace {

// Every script ends with this. Run then checks that the exit code is 0.
const std::string Quit = "key Escape\nkey y\n";

// Alt+f and d choose LOAD LEVEL DIRECTLY, which reads the named level file into the editor.
std::string LoadDirectly(const std::string &name) {
    return "key Alt+f\nkey d\ntype " + name + "\nkey Enter\nwait 5\n";
}
// Stores the editor's level into pack through Alt+f and s. It moves the list cursor down from #0
// by downs lines and presses r to replace that line, so a downs of 1 replaces level #1.
std::string Replace(const std::string &pack, int downs) {
    std::string s = "key Alt+f\nkey s\ntype " + pack + "\nkey Enter\nwait 5\n";
    for (int i = 0; i < downs; ++i)
        s += "key Down\n";
    return s + "key r\nwait 5\n";
}

// Only the nine permission bits are compared. A path that stat cannot reach gives 0, so an
// equality check against a real mode fails.
unsigned ModeOf(const std::string &path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

class BackupE2E : public testing::Test {
  protected:
    TempDir Dir;
    QuietCodec Quiet;
    // Holds the sections of levels "Old 0" to "Old 2" in that order, which the tests join into the
    // packs they write.
    std::vector<std::vector<uint8_t>> S;
    LevelImageRecord A = TestLevel("Level A", 11);
    LevelImageRecord B = TestLevel("Level B", 12);
    void SetUp() override {
        WriteSampleData(Dir.Path());
        for (int i = 0; i < 3; ++i)
            S.push_back(SectionOf(TestLevel("Old " + std::to_string(i), 40 + i)));
        WriteFileBytes(Dir.File("a.lvl"), Bytes(A));
        WriteFileBytes(Dir.File("b.lvl"), Bytes(B));
    }
    // EXPECT rather than ASSERT lets a test go on to check its files after a bad exit code.
    RunResult Run(const std::string &script) {
        RunResult r = RunDravoli(Dir.Path(), script);
        EXPECT_EQ(r.ExitCode, 0) << r.Err;
        return r;
    }
};

TEST_F(BackupE2E, FirstRewriteOfARunKeepsTheOldPackWithItsMode) {
    const auto old = Join({S[0], S[1], S[2]});
    WriteFileBytes(Dir.File("MYPACK.DAT"), old);
    chmod(Dir.File("MYPACK.DAT").c_str(), 0640);
    WriteFileBytes(Dir.File("MYPACK.DAT~"), {1, 2, 3}); // an older backup goes
    // Two replaces in one run (typed in small letters): the backup is the
    // pack before the first.
    Run(LoadDirectly("a.lvl") + Replace("mypack.dat", 1) + LoadDirectly("b.lvl") +
        Replace("mypack.dat", 2) + Quit);
    EXPECT_EQ(ReadFileBytes(Dir.File("MYPACK.DAT")),
              Join({S[0], StoredSectionOf(A), StoredSectionOf(B)}));
    // The backup is the pack from before the first replace, not the [S0, A, S2] left between the
    // two replaces. The older three-byte backup is overwritten.
    EXPECT_EQ(ReadFileBytes(Dir.File("MYPACK.DAT~")), old);
    EXPECT_EQ(ModeOf(Dir.File("MYPACK.DAT~")), 0640u);
    // The name was typed in small letters, yet the backup sits beside the existing upper-case file
    // and no small-letter copy appears.
    EXPECT_FALSE(FileExists(Dir.File("mypack.dat~")));

    // The next run backs up what the last one left.
    const auto before = ReadFileBytes(Dir.File("MYPACK.DAT"));
    // Zero downs replaces line #0.
    Run(LoadDirectly("a.lvl") + Replace("MYPACK.DAT", 0) + Quit);
    // A new run takes a new first backup, which overwrites the one kept by the earlier run.
    EXPECT_EQ(ReadFileBytes(Dir.File("MYPACK.DAT~")), before);
}

TEST_F(BackupE2E, RemovingLevelsAndSavingOverAFileKeepTheOldBytes) {
    const auto three = Join({S[0], S[1], S[2]});
    WriteFileBytes(Dir.File("three.dat"), three);
    WriteFileBytes(Dir.File("one.dat"), S[1]);
    // Alt+f and r start a removal from three.dat. Down selects #1, Enter asks and y confirms,
    // leaving [S0, S2].
    const std::string remove1 = "key Alt+f\nkey r\ntype three.dat\nkey Enter\nwait 5\nkey Down\n"
                                "key Enter\nwait 5\nkey y\nwait 5\n";
    // one.dat holds a single section, so removing #0 deletes the whole file once y confirms.
    const std::string removeLast =
        "key Alt+f\nkey r\ntype one.dat\nkey Enter\nwait 5\nkey Enter\nwait 5\nkey y\nwait 5\n";
    // Saves the level loaded from b.lvl over the existing a.lvl, and y answers the question asked
    // before overwriting.
    const std::string saveOverA =
        LoadDirectly("b.lvl") + "key Alt+f\nkey v\ntype a.lvl\nkey Enter\nwait 5\nkey y\nwait 5\n";
    Run(remove1 + removeLast + saveOverA + Quit);
    EXPECT_EQ(ReadFileBytes(Dir.File("three.dat")), Join({S[0], S[2]}));
    EXPECT_EQ(ReadFileBytes(Dir.File("three.dat~")), three);
    EXPECT_FALSE(FileExists(Dir.File("one.dat")));
    // The deleted pack's bytes survive in its backup even though the pack itself is gone.
    EXPECT_EQ(ReadFileBytes(Dir.File("one.dat~")), S[1]);
    EXPECT_EQ(ReadFileBytes(Dir.File("a.lvl")), Bytes(B));
    EXPECT_EQ(ReadFileBytes(Dir.File("a.lvl~")), Bytes(A));
    // A new file and a new pack have nothing to keep.
    Run(LoadDirectly("a.lvl") + "key Alt+f\nkey v\ntype c.lvl\nkey Enter\nwait 5\n" +
        "key Alt+f\nkey s\ntype new.dat\nkey Enter\nwait 5\nkey y\nwait 5\n" + Quit);
    EXPECT_TRUE(FileExists(Dir.File("c.lvl")));
    EXPECT_TRUE(FileExists(Dir.File("new.dat")));
    EXPECT_FALSE(FileExists(Dir.File("c.lvl~")));
    EXPECT_FALSE(FileExists(Dir.File("new.dat~")));
}

TEST_F(BackupE2E, ABackupThatCannotBeWrittenRefusesTheChangeNamingTheFile) {
    const auto old = Join({S[0], S[1], S[2]});
    WriteFileBytes(Dir.File("p.dat"), old);
    WriteFileBytes(Dir.File("one.dat"), S[0]);
    // A directory under each backup name makes the backup write fail for the pack replace, the
    // removal and the direct save alike.
    for (const char *name : {"p.dat~", "one.dat~", "a.lvl~"})
        ASSERT_EQ(mkdir(Dir.File(name).c_str(), 0755), 0);
    // Dumps the message box to box.bin and closes it with Enter. Every step reuses that file, and
    // the screen checks below match the a.lvl~ message of the last step.
    const std::string box = "wait 5\ndump box.bin\nkey Enter\nwait 5\n";
    Run(LoadDirectly("b.lvl") + Replace("p.dat", 0) + box + "key Escape\nkey Escape\nwait 5\n" +
        "key Alt+f\nkey r\ntype one.dat\nkey Enter\nwait 5\nkey Enter\nwait 5\nkey y\n" + box +
        "key Escape\nwait 5\n" + "key Alt+f\nkey v\ntype a.lvl\nkey Enter\nwait 5\nkey y\n" + box +
        "key Escape\nwait 5\n" + Quit);
    const ScreenDump d = LoadDump(Dir.File("box.bin"));
    ASSERT_TRUE(d.Ok);
    EXPECT_TRUE(ScreenHasText(d.Pixels, "COULD NOT WRITE THE BACKUP FILE", ColMessageText));
    EXPECT_TRUE(ScreenHasText(d.Pixels, "\"a.lvl~\"", ColMessageText));
    EXPECT_TRUE(ScreenHasText(d.Pixels, "NOTHING WAS CHANGED.", ColMessageText));
    // None of the three refused changes touched its file.
    EXPECT_EQ(ReadFileBytes(Dir.File("p.dat")), old);
    EXPECT_EQ(ReadFileBytes(Dir.File("one.dat")), S[0]);
    EXPECT_EQ(ReadFileBytes(Dir.File("a.lvl")), Bytes(A));
}

} // namespace
