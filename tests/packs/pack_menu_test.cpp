// The level files menu end to end: the real program, headless, on the sample
// data, with packs made by dravoli-pack and by the same pack code in-process.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <sys/resource.h>

#include "codec/codec.h"
#include "pack/level_pack.h"
#include "packs_support.h"
#include "support/e2e.h"
#include "support/file_growth_limit.h"
#include "ui/color_scheme.h"

namespace {

// Every script ends with this, and EndedWith then looks for Farewell in the output.
const std::string Quit = "key Escape\nkey y\n";
// The console line of a normal end, as against Recovery after the failure screen.
const std::string Farewell = "Thank You for using DRAVOLI . Have a nice DOS !";
const std::string Recovery = "Program recovery successful. Fix the problem and restart Dravoli.";

// Loads the level file `name` through LOAD LEVEL DIRECTLY.
std::string LoadDirectly(const std::string &name) {
    return "key Alt+f\nkey d\ntype " + name + "\nkey Enter\nwait 5\n";
}
// Alt+f and v save the editor's level to name. These tests use this for new files, which are saved
// without a question.
std::string SaveDirectly(const std::string &name) {
    return "key Alt+f\nkey v\ntype " + name + "\nkey Enter\nwait 5\n";
}
// Down presses that move the list cursor n lines from #0.
std::string Downs(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "key Down\n";
    return s;
}

class PackMenu : public testing::Test {
  protected:
    TempDir Dir;
    QuietCodec Quiet;
    LevelImageRecord Plain{};
    void SetUp() override {
        // dravoli-assets writes the sample data the tests use, including sample.lvl and
        // level000.dat.
        RunResult r = RunTool("dravoli-assets", {Dir.Path()}, Dir.Path());
        ASSERT_EQ(r.ExitCode, 0) << r.Err;
        // The sample level with no version mark of its own.
        const auto sample = ReadFileBytes(Dir.File("sample.lvl"));
        // The sample's size is pinned before the image is copied out of it.
        ASSERT_EQ(sample.size(), 2048u);
        std::memcpy(Plain.Bytes, sample.data(), LevelImageBytes);
        // Zeroing bytes 30 and 31 means a mark found later in a stored copy can only have come
        // from storing.
        Plain.Bytes[30] = Plain.Bytes[31] = 0;
        WriteFileBytes(Dir.File("plain.lvl"), Bytes(Plain));
    }
    RunResult Run(const std::string &script) {
        RunResult r = RunDravoli(Dir.Path(), script);
        EXPECT_EQ(r.ExitCode, 0) << r.Err;
        return r;
    }
    std::vector<std::string> ConsoleLines(const RunResult &r) { return SplitLines(r.Out); }
    // Requiring two lines makes a short output count as a failed match instead of indexing out of
    // range.
    bool EndedWith(const RunResult &r, const std::string &line) {
        const auto lines = SplitLines(r.Out);
        return lines.size() >= 2 && lines[lines.size() - 2] == line;
    }
    std::vector<uint8_t> Screen(const std::string &dump) {
        ScreenDump d = LoadDump(Dir.File(dump));
        EXPECT_TRUE(d.Ok) << dump;
        return d.Pixels;
    }
    // The plain SectionOf form of each level, in order, as the old packs hold them.
    // StoredSectionOf gives the form a store writes.
    std::vector<std::vector<uint8_t>> Sections(const std::vector<LevelImageRecord> &levels) {
        std::vector<std::vector<uint8_t>> s;
        for (const auto &l : levels)
            s.push_back(SectionOf(l));
        return s;
    }
    std::vector<LevelImageRecord> Levels(int n) {
        std::vector<LevelImageRecord> levels;
        for (int i = 0; i < n; ++i)
            levels.push_back(TestLevel("Old " + std::to_string(i), 40 + i));
        return levels;
    }
    // Counts the directory entries besides . and ..; the failed-rewrite test uses it to spot
    // temporary files left behind.
    int FilesInDir() {
        DIR *d = opendir(Dir.Path().c_str());
        int n = 0;
        while (dirent *e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) ++n;
        closedir(d);
        return n;
    }
};

TEST_F(PackMenu, LoadListsTheTitlesAndLoadsTheChosenSection) {
    const std::string pack = Dir.File("three.dat");
    // three.dat starts as a copy of level000.dat. The tool then drops its section #3 and extracts
    // #1 as the expected result.
    WriteFileBytes(pack, ReadFileBytes(Dir.File("level000.dat")));
    ASSERT_EQ(RunTool("dravoli-pack", {"remove", pack, "3"}, Dir.Path()).ExitCode, 0);
    ASSERT_EQ(RunTool("dravoli-pack", {"extract", pack, "1", Dir.File("second.lvl")}, Dir.Path())
                  .ExitCode,
              0);
    // The list is dumped before any key moves the cursor, so #0 is drawn selected. One Down then
    // moves to #1 before Enter loads it.
    RunResult r = Run("key Alt+f\nkey l\ntype three.dat\nkey Enter\nwait 5\ndump list.bin\n" +
                      Downs(1) + "key Enter\nwait 5\n" + SaveDirectly("out.lvl") + Quit);
    EXPECT_TRUE(EndedWith(r, Farewell)) << r.Out;
    const auto list = Screen("list.bin");
    EXPECT_TRUE(ScreenHasText(list, "CHOOSE BY TITLE THE LEVEL TO LOAD :", ColLabelText));
    EXPECT_TRUE(ScreenHasText(list, "#0 Into the Crystal Caves          ", ColListSelText));
    EXPECT_TRUE(ScreenHasText(list, "#1 Winter at the Castle            ", ColListText));
    EXPECT_TRUE(ScreenHasText(list, "#2 Roots, Rocks and Runaways       ", ColListText));
    // With #3 removed, the list draws no line #3 in either colour.
    EXPECT_FALSE(ScreenHasText(list, "#3", ColListText));
    EXPECT_FALSE(ScreenHasText(list, "#3", ColListSelText));
    // The section loaded from the list saves to the same bytes as the tool's extract of #1.
    EXPECT_EQ(ReadFileBytes(Dir.File("out.lvl")), ReadFileBytes(Dir.File("second.lvl")));
}

TEST_F(PackMenu, MouseRoadThroughTheMenuAndTheList) {
    ASSERT_EQ(RunTool("dravoli-pack",
                      {"extract", Dir.File("level000.dat"), "2", Dir.File("third.lvl")}, Dir.Path())
                  .ExitCode,
              0);
    // FILES, LOAD LEVEL FROM PACK; the list of four has its lines from y 58
    // and LOAD at (109, 104).
    Run("click 24 171\nwait 5\nclick 159 47\nwait 5\ntype level000.dat\nkey Enter\nwait 5\n"
        "click 150 82\nwait 5\nclick 132 110\nwait 5\n" +
        SaveDirectly("out.lvl") + Quit);
    // The expected file is the tool's extract of #2, so the list click must pick line #2 before
    // LOAD.
    EXPECT_EQ(ReadFileBytes(Dir.File("out.lvl")), ReadFileBytes(Dir.File("third.lvl")));
}

TEST_F(PackMenu, StoreIntoAMissingPackCreatesItWithTheVersionMarkInTheCopyOnly) {
    // ask.bin catches the create question before y answers it. after.lvl then saves the editor's
    // level as it stands after the store.
    RunResult r = Run(LoadDirectly("plain.lvl") +
                      "key Alt+f\nkey s\ntype new.dat\nkey Enter\nwait 5\ndump ask.bin\nkey y\n"
                      "wait 5\n" +
                      SaveDirectly("after.lvl") + Quit);
    EXPECT_TRUE(EndedWith(r, Farewell)) << r.Out;
    EXPECT_TRUE(
        ScreenHasText(Screen("ask.bin"), "DOES NOT EXIST. SHOULD BE CREATED ?", ColMessageText));
    LevelImageRecord marked = Plain;
    marked.Bytes[30] = 0x01;
    marked.Bytes[31] = 0x05;
    const auto pack = ReadFileBytes(Dir.File("new.dat"));
    // The marked image's section equals the whole file, so the new pack holds exactly one section.
    EXPECT_EQ(pack, SectionOf(marked)); // exactly one section
    std::vector<uint8_t> decoded;
    ASSERT_TRUE(DecodeSectionBytes(pack.data(), pack.size(), decoded));
    EXPECT_EQ(decoded, Bytes(marked));
    // The editor's own level still has no mark after the store.
    EXPECT_EQ(ReadFileBytes(Dir.File("after.lvl")), Bytes(Plain));
}

TEST_F(PackMenu, PlacementsRewriteThePackAsChosen) {
    const auto s = Sections(Levels(12));
    const auto full = Join({s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9]});
    const auto twelve = Join(s);
    // The stored form of Plain, which every accepted placement below writes.
    const auto added = StoredSectionOf(Plain);
    const struct {
        const char *What;
        std::vector<uint8_t> Pack;
        std::string Keys;
        std::vector<uint8_t> Expected;
    } cases[] = {
        {"insert before line 0 of a full pack", full, "key b\nkey y\n",
         Join({added, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]})},
        {"insert after line 3 of a full pack", full, Downs(3) + "key A\nkey y\n",
         Join({s[0], s[1], s[2], s[3], added, s[4], s[5], s[6], s[7], s[8]})},
        // No question: the keys after r would have answered it with NO.
        {"replace line 9", full, Downs(9) + "key r\n",
         Join({s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], added})},
        {"full-pack question answered NO", full, "key b\nkey n\nkey Escape\nkey Escape\n", full},
        {"insert after line 9 is refused", full,
         Downs(9) + "key a\nkey Enter\nkey Escape\nkey Escape\n", full},
        {"twelve sections keep the last two", twelve, Downs(2) + "key B\nkey y\n",
         Join({s[0], s[1], added, s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[10], s[11]})},
        {"replace in a short pack", Join({s[0], s[1], s[2]}), Downs(1) + "key R\n",
         Join({s[0], added, s[2]})},
    };
    // Each case writes p.dat afresh, stores plain.lvl into it and presses the case's keys. Capital
    // A, B and R act as a, b and r, y answers the question asked before a full pack loses its last
    // section, and Enter closes a refusal.
    for (const auto &c : cases) {
        WriteFileBytes(Dir.File("p.dat"), c.Pack);
        RunResult r =
            Run(LoadDirectly("plain.lvl") + "key Alt+f\nkey s\ntype p.dat\nkey Enter\nwait 5\n" +
                c.Keys + "wait 5\n" + Quit);
        EXPECT_TRUE(EndedWith(r, Farewell)) << c.What << "\n" << r.Out;
        EXPECT_EQ(ReadFileBytes(Dir.File("p.dat")), c.Expected) << c.What;
    }
}

TEST_F(PackMenu, InsertAfterLineNineShowsTheMessage) {
    const auto s = Sections(Levels(10));
    WriteFileBytes(Dir.File("p.dat"), Join(s));
    // With all ten lines filled, nine Downs reach #9. The refusal of a is dumped before Enter
    // closes it.
    Run("key Alt+f\nkey s\ntype p.dat\nkey Enter\nwait 5\n" + Downs(9) +
        "key a\nwait 5\ndump refused.bin\nkey Enter\nkey Escape\nkey Escape\n" + Quit);
    const auto screen = Screen("refused.bin");
    EXPECT_TRUE(ScreenHasText(screen, "YOU CAN NOT SAVE YOUR", ColMessageText));
    EXPECT_TRUE(ScreenHasText(screen, "LEVEL AFTER ENTRY #9 .", ColMessageText));
}

TEST_F(PackMenu, RemoveTheOnlyLevelDeletesThePack) {
    WriteFileBytes(Dir.File("one.dat"), SectionOf(Plain));
    // Delete on the only line asks to delete the whole file, and y removes it.
    RunResult r = Run("key Alt+f\nkey r\ntype one.dat\nkey Enter\nwait 5\nkey Delete\nwait 5\n"
                      "dump ask.bin\nkey y\nwait 5\n" +
                      Quit);
    EXPECT_TRUE(EndedWith(r, Farewell)) << r.Out;
    EXPECT_TRUE(ScreenHasText(Screen("ask.bin"), "DELETE WHOLE LEVEL PACK FILE ?", ColMessageText));
    EXPECT_FALSE(FileExists(Dir.File("one.dat")));
}

TEST_F(PackMenu, RemoveAsksWithTheTrimmedTitleAndDropsTheLevel) {
    auto levels = Levels(3);
    // A title with two leading spaces, which the question must show as "ab".
    levels[1] = TestLevel("  ab", 77);
    const auto s = Sections(levels);
    WriteFileBytes(Dir.File("p.dat"), Join(s));
    Run("key Alt+f\nkey r\ntype p.dat\nkey Enter\nwait 5\n" + Downs(1) +
        "key Enter\nwait 5\ndump ask.bin\nkey y\nwait 5\n" + Quit);
    const auto ask = Screen("ask.bin");
    EXPECT_TRUE(ScreenHasText(ask, "REMOVE LEVEL #1", ColMessageText));
    EXPECT_TRUE(ScreenHasText(ask, "\"ab\"", ColMessageText));
    EXPECT_EQ(ReadFileBytes(Dir.File("p.dat")), Join({s[0], s[2]}));
}

TEST_F(PackMenu, InvalidSectionIsReportedAndNothingIsListed) {
    auto s = Sections(Levels(3));
    s[1][4] = 0x04; // level #1 says it holds 1024 bytes
    WriteFileBytes(Dir.File("bad.dat"), Join(s));
    Run("key Alt+f\nkey l\ntype bad.dat\nkey Enter\nwait 5\ndump bad.bin\nkey Enter\nwait 5\n"
        "dump menu.bin\nkey Escape\n" +
        Quit);
    const auto bad = Screen("bad.bin");
    // The message names the level by number and the pack by its name in quotes.
    EXPECT_TRUE(ScreenHasText(bad, "LEVEL #1 IN LEVEL PACK NAMED", ColMessageText));
    EXPECT_TRUE(ScreenHasText(bad, "\"bad.dat\"", ColMessageText));
    EXPECT_TRUE(ScreenHasText(bad, "SEEMS TO BE INVALID.", ColMessageText));
    // Back in the menu, which stays open after a failed action.
    EXPECT_TRUE(ScreenHasText(Screen("menu.bin"), "LEVEL FILES ACTION MENU", ColLabelText));
}

TEST_F(PackMenu, CommandLinePackOffersItsLevelsAtOnce) {
    // The pack named on the command line opens its list at once. A mouse move and a longer wait
    // come before the dump, and Enter loads #0.
    RunResult r = RunDravoli(Dir.Path(),
                             "move 200 150\nwait 20\ndump list.bin\nkey Enter\nwait 5\n" +
                                 SaveDirectly("first.lvl") + Quit,
                             {"level000.dat"});
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_TRUE(
        ScreenHasText(Screen("list.bin"), "#3 Brick by Brick                  ", ColListText));
    // The tool's extract of #0 is the expected result of loading that first line.
    ASSERT_EQ(RunTool("dravoli-pack",
                      {"extract", Dir.File("level000.dat"), "0", Dir.File("expected.lvl")},
                      Dir.Path())
                  .ExitCode,
              0);
    EXPECT_EQ(ReadFileBytes(Dir.File("first.lvl")), ReadFileBytes(Dir.File("expected.lvl")));
}

// A store whose new pack cannot be written completely: the old one stays.
TEST_F(PackMenu, FailedRewriteLeavesTheOldPack) {
    const auto s = Sections(Levels(3));
    const auto old = Join({s[0], s[1], s[2]});
    WriteFileBytes(Dir.File("p.dat"), old);
    const int files = FilesInDir();
    const std::string script = LoadDirectly("plain.lvl") +
                               "key Alt+f\nkey s\ntype p.dat\nkey Enter\nwait 5\nkey b\nwait 5\n"
                               "key Enter\nkey Escape\nkey Escape\n" +
                               Quit;
    RunResult r;
    {
        const FileGrowthLimit limit(old.size()); // the program's files may not grow past this
        r = RunDravoli(Dir.Path(), script);
    }
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_TRUE(EndedWith(r, Farewell)) << r.Out;
    EXPECT_EQ(ReadFileBytes(Dir.File("p.dat")), old);
    EXPECT_EQ(FilesInDir(), files + 1); // the script; no temporary file left
    // The same choice without the limit goes through.
    Run(script);
    // Key b inserts before #0, so the level's stored form leads the three old sections.
    EXPECT_EQ(ReadFileBytes(Dir.File("p.dat")), Join({StoredSectionOf(Plain), s[0], s[1], s[2]}));
}

TEST_F(PackMenu, LevelThatWouldNotReadBackIsRefusedWithAMessage) {
    WriteFileBytes(Dir.File("noise.lvl"), Bytes(IncompressibleLevel()));
    const auto old = Join(Sections(Levels(3)));
    WriteFileBytes(Dir.File("p.dat"), old);
    // The replace with noise.lvl is refused with a message. Escape returns to the menu, where s
    // starts a store into the missing fresh.dat, y agrees to create it, and the same refusal
    // follows.
    RunResult r = Run(LoadDirectly("noise.lvl") +
                      "key Alt+f\nkey s\ntype p.dat\nkey Enter\nwait 5\nkey r\nwait 5\n"
                      "dump refused.bin\nkey Enter\nkey Escape\n"
                      "key s\ntype fresh.dat\nkey Enter\nkey y\nwait 5\nkey Enter\nkey Escape\n" +
                      Quit);
    EXPECT_TRUE(EndedWith(r, Farewell)) << r.Out;
    const auto refused = Screen("refused.bin");
    EXPECT_TRUE(ScreenHasText(refused, "\"p.dat\"", ColMessageText));
    EXPECT_TRUE(ScreenHasText(refused, "WAS NOT CHANGED.", ColMessageText));
    EXPECT_EQ(ReadFileBytes(Dir.File("p.dat")), old);
    // A pack that could not receive the level is not created either.
    EXPECT_FALSE(FileExists(Dir.File("fresh.dat")));
}

} // namespace
