// The level's home end to end: Ctrl+S writes the level back where it was
// loaded or stored, the window title names the home, a note says it was
// stored and goes again leaving the view as it was, and the store list opens
// on the level's own place.
#include <gtest/gtest.h>

#include <algorithm>

#include "packs_support.h"
#include "support/e2e.h"
#include "support/screen_checks.h"
#include "ui/color_scheme.h"

namespace {

// Escape then y answers the quit question; every script ends this way so the editor exits with
// code 0.
const std::string Quit = "key Escape\nkey y\n";
// Bombers 99 through the skills dialog: one change of the level.
const std::string Change =
    "key Alt+s\nwait 5\nkey 3\nwait 2\ntype 99\nkey Enter\nwait 2\nkey Enter\nwait 5\n";
// The wait lets the save finish and its note appear before the next scripted step.
const std::string Save = "key Ctrl+s\nwait 5\n";

// Loads through the pack dialog: the selection moves down `downs` times from level #0, so downs 2
// loads level #2.
std::string LoadFromPack(const std::string &pack, int downs) {
    std::string s = "key Alt+f\nkey l\ntype " + pack + "\nkey Enter\nwait 5\n";
    for (int i = 0; i < downs; ++i)
        s += "key Down\n";
    return s + "key Enter\nwait 5\n";
}
// Alt+f then d loads a single level file by the typed name.
std::string LoadDirectly(const std::string &name) {
    return "key Alt+f\nkey d\ntype " + name + "\nkey Enter\nwait 5\n";
}

// Taken by value so the caller's level stays unchanged; bytes 12 and 13 become 0 and 99, the
// values the Change script is expected to leave.
LevelImageRecord Changed(LevelImageRecord level) {
    level.Bytes[12] = 0;
    level.Bytes[13] = 99;
    return level;
}

// Each test gets a fresh directory with sample data, a four-level PACK.DAT and a.lvl holding
// L[0]'s raw image.
class SaveHome : public testing::Test {
  protected:
    TempDir Dir;
    QuietCodec Quiet;
    std::vector<LevelImageRecord> L;
    std::vector<std::vector<uint8_t>> S;
    void SetUp() override {
        WriteSampleData(Dir.Path());
        for (int i = 0; i < 4; ++i) {
            L.push_back(TestLevel("Level " + std::to_string(i), 50 + i));
            S.push_back(SectionOf(L.back()));
        }
        // Written in upper case while the scripts type pack.dat, so loading relies on the
        // case-insensitive name match.
        WriteFileBytes(Dir.File("PACK.DAT"), Join(S));
        WriteFileBytes(Dir.File("a.lvl"), Bytes(L[0]));
    }
    // Every script must end with the editor exiting 0, so the check is made here once for all
    // tests.
    RunResult Run(const std::string &script) {
        RunResult r = RunDravoli(Dir.Path(), script);
        EXPECT_EQ(r.ExitCode, 0) << r.Err;
        return r;
    }
    std::string Title(const std::string &file) { return ReadFileText(Dir.File(file)); }
    ScreenDump Dump(const std::string &file) {
        ScreenDump d = LoadDump(Dir.File(file));
        EXPECT_TRUE(d.Ok) << file;
        return d;
    }
};

// Only section 2 changes, the backup holds the old pack, and the title marks the change with an
// asterisk that saving removes.
TEST_F(SaveHome, CtrlSAfterAPackLoadReplacesThatSectionOnlyAndShowsStored) {
    const auto old = ReadFileBytes(Dir.File("PACK.DAT"));
    Run(LoadFromPack("pack.dat", 2) + "title loaded.txt\n" + Change + "title changed.txt\n" +
        "move 100 100\nwait 5\ndump before.bin\n" + Save + "dump note.bin\ntitle saved.txt\n" +
        "wait 220\ndump after.bin\n" + Quit);
    // The stored section carries the version mark, so it is StoredSectionOf rather than SectionOf
    // of the changed level.
    EXPECT_EQ(ReadFileBytes(Dir.File("PACK.DAT")),
              Join({S[0], S[1], StoredSectionOf(Changed(L[2])), S[3]}));
    // The backup, named with a trailing tilde, holds the whole pack as it was before the save.
    EXPECT_EQ(ReadFileBytes(Dir.File("PACK.DAT~")), old);
    EXPECT_EQ(Title("loaded.txt"), "Dravoli - Level 2 - pack.dat #2");
    EXPECT_EQ(Title("changed.txt"), "Dravoli - Level 2 - pack.dat #2 *");
    EXPECT_EQ(Title("saved.txt"), "Dravoli - Level 2 - pack.dat #2");

    const ScreenDump before = Dump("before.bin"), note = Dump("note.bin"),
                     after = Dump("after.bin");
    ASSERT_TRUE(before.Ok && note.Ok && after.Ok);
    // after.bin is dumped 220 waits after the save and must match before.bin, so by then the note
    // is gone and the view is restored.
    EXPECT_TRUE(SameScreen(before, after));
    // The note is one line at the top of the view; nothing else changed.
    const std::string text = "STORED AS #2 IN pack.dat";
    // The note box is 6 pixels per character plus 8: the 24-character text gives 152, so x1 = (320
    // - 152) / 2 = 84 and the text starts at 88.
    const int width = 6 * static_cast<int>(text.size()) + 8, x1 = (320 - width) / 2;
    EXPECT_TRUE(TextPixelsHave(note, x1 + 4, 7, text, ColLabelText));
    // Everything below row 15, and rows 0 to 15 to either side of the box, must be unchanged by
    // the note.
    EXPECT_TRUE(SameArea(before, note, 0, 16, 319, 199));
    EXPECT_TRUE(SameArea(before, note, 0, 0, x1 - 1, 15));
    EXPECT_TRUE(SameArea(before, note, x1 + width, 0, 319, 15));
}

TEST_F(SaveHome, TheNoteGoesAtTheNextInputAndTheViewComesBack) {
    // Moving the pointer takes the note off; so does a key.
    Run(LoadFromPack("pack.dat", 1) + Change + "key Home\nmove 100 100\nwait 5\n" + Save +
        "dump note.bin\nmove 101 100\nwait 2\ndump moved.bin\n" + Save + "key End\nwait 2\n" +
        "dump keyed.bin\n" + "move 100 100\nwait 2\nkey Home\nwait 2\nmove 101 100\nwait 2\n" +
        "dump plain.bin\nkey End\nwait 2\ndump plainEnd.bin\n" + Quit);
    // moved and plain have the same pointer position and view without a note, as do keyed and
    // plainEnd after End; note differs from moved because the move took the note off.
    const ScreenDump note = Dump("note.bin"), moved = Dump("moved.bin"), keyed = Dump("keyed.bin"),
                     plain = Dump("plain.bin"), plainEnd = Dump("plainEnd.bin");
    EXPECT_FALSE(SameScreen(note, moved));
    EXPECT_TRUE(SameScreen(moved, plain));
    EXPECT_TRUE(SameScreen(keyed, plainEnd));
}

TEST_F(SaveHome, CtrlSAfterADirectLoadRewritesThatFileWithoutAsking) {
    Run(LoadDirectly("a.lvl") + "title loaded.txt\n" + Change + Save +
        "dump note.bin\ntitle saved.txt\n" + Quit);
    // A direct load is saved raw, with no version mark or encoding, and the previous file goes to
    // a.lvl~.
    EXPECT_EQ(ReadFileBytes(Dir.File("a.lvl")), Bytes(Changed(L[0])));
    EXPECT_EQ(ReadFileBytes(Dir.File("a.lvl~")), Bytes(L[0]));
    EXPECT_EQ(Title("loaded.txt"), "Dravoli - Level 0 - a.lvl");
    EXPECT_EQ(Title("saved.txt"), "Dravoli - Level 0 - a.lvl");
    const std::string text = "SAVED AS a.lvl";
    // "SAVED AS a.lvl" has 14 characters: width 92, box at x 114, text at 118.
    EXPECT_TRUE(
        TextPixelsHave(Dump("note.bin"), (320 - 6 * 14 - 8) / 2 + 4, 7, text, ColLabelText));
}

TEST_F(SaveHome, WithoutAHomeCtrlSOpensTheLevelFilesMenu) {
    Run(Save + "dump menu.bin\nkey Escape\nwait 5\ntitle new.txt\n" + Quit);
    EXPECT_TRUE(ScreenHasText(Dump("menu.bin").Pixels, "LEVEL FILES ACTION MENU", ColLabelText));
    // rfind with position 0 checks that the title starts with "Dravoli".
    EXPECT_EQ(Title("new.txt").find(" - pack.dat"), std::string::npos);
    EXPECT_EQ(Title("new.txt").rfind("Dravoli", 0), 0u);
}

// Storing gives the home pack.dat #1, saving as b.lvl moves the home there, and clearing the level
// removes it, so Ctrl+S opens the menu again.
TEST_F(SaveHome, StoreAndSaveGiveTheHomeAndClearingTakesItAway) {
    // Store after a direct load: INSERT AFTER line 0 makes the level #1.
    Run(LoadDirectly("a.lvl") +
        "key Alt+f\nkey s\ntype pack.dat\nkey Enter\nwait 5\nkey a\n"
        "wait 5\ntitle stored.txt\n" +
        "key Alt+f\nkey v\ntype b.lvl\nkey Enter\nwait 5\ntitle saved.txt\n" +
        // Clearing the level (EDIT, CLEAR LEVEL, YES).
        "key Alt+e\nwait 5\nkey c\nwait 5\nkey y\nwait 5\ntitle cleared.txt\n" + Save +
        "dump menu.bin\nkey Escape\nwait 5\n" + Quit);
    EXPECT_EQ(Title("stored.txt"), "Dravoli - Level 0 - pack.dat #1");
    EXPECT_EQ(Title("saved.txt"), "Dravoli - Level 0 - b.lvl");
    EXPECT_EQ(Title("cleared.txt").find(" - b.lvl"), std::string::npos);
    EXPECT_TRUE(ScreenHasText(Dump("menu.bin").Pixels, "LEVEL FILES ACTION MENU", ColLabelText));
}

TEST_F(SaveHome, UndoAndRedoBringBackTheHomeOfTheLevelThatComesBack) {
    const auto old = ReadFileBytes(Dir.File("PACK.DAT"));
    Run(LoadFromPack("pack.dat", 2) + LoadDirectly("a.lvl") + "title loaded.txt\n" +
        "key Ctrl+z\nwait 5\ntitle undone.txt\nkey Ctrl+y\nwait 5\ntitle redone.txt\n" +
        // Cleared, then undone: the file's level with its home.
        "key Alt+e\nwait 5\nkey c\nwait 5\nkey y\nwait 5\nkey Ctrl+z\nwait 5\n" +
        "title uncleared.txt\n" +
        // Back to the pack's level: Ctrl+S writes it into its own place only.
        "key Ctrl+z\nwait 5\n" + Save + Quit);
    EXPECT_EQ(Title("loaded.txt"), "Dravoli - Level 0 - a.lvl");
    // Not the level last saved: unsaved, but with its own home.
    EXPECT_EQ(Title("undone.txt"), "Dravoli - Level 2 - pack.dat #2 *");
    EXPECT_EQ(Title("redone.txt"), "Dravoli - Level 0 - a.lvl");
    EXPECT_EQ(Title("uncleared.txt"), "Dravoli - Level 0 - a.lvl *");
    EXPECT_EQ(ReadFileBytes(Dir.File("a.lvl")), Bytes(L[0]));
    // The last undo returns to the pack level, whose Ctrl+S writes it with the version mark into
    // slot 2 only; a.lvl keeps L[0].
    EXPECT_EQ(ReadFileBytes(Dir.File("PACK.DAT")), Join({S[0], S[1], StoredSectionOf(L[2]), S[3]}));
    EXPECT_EQ(ReadFileBytes(Dir.File("PACK.DAT~")), old);
}

// The store list selects the home slot only when the typed pack is the level's own home pack; any
// other pack opens on #0.
TEST_F(SaveHome, TheStoreListOpensOnTheHomeSlotOfItsOwnPackOnly) {
    WriteFileBytes(Dir.File("other.dat"), Join(S));
    Run(LoadFromPack("pack.dat", 3) + "key Alt+f\nkey s\ntype PACK.DAT\nkey Enter\nwait 5\n" +
        "dump home.bin\nkey Escape\nwait 5\nkey s\ntype other.dat\nkey Enter\nwait 5\n" +
        "dump other.bin\nkey Escape\nwait 5\nkey Escape\nwait 5\n" + Quit);
    const auto home = Dump("home.bin").Pixels, other = Dump("other.bin").Pixels;
    EXPECT_TRUE(ScreenHasText(home, "#3 Level 3", ColListSelText));
    EXPECT_TRUE(ScreenHasText(home, "#0 Level 0", ColListText));
    EXPECT_TRUE(ScreenHasText(other, "#0 Level 0", ColListSelText));
    EXPECT_TRUE(ScreenHasText(other, "#3 Level 3", ColListText));
}

} // namespace
