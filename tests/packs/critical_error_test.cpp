// The failure screen end to end: a damaged level pack met by LOAD LEVEL FROM
// PACK ends the program after the direct save.
#include <gtest/gtest.h>

#include <cstring>

#include "codec/codec.h"
#include "dialogs/critical_error.h"
#include "pack/level_pack.h"
#include "packs_support.h"
#include "support/e2e.h"
#include "ui/color_scheme.h"
#include "ui/numbers.h"

namespace {

// Expected as the last-but-one console line once the failure screen has ended the program.
const std::string Recovery = "Program recovery successful. Fix the problem and restart Dravoli.";

class FailureScreen : public testing::Test {
  protected:
    TempDir Dir;
    QuietCodec Quiet;
    LevelImageRecord Level = TestLevel("Work in progress", 11);
    void SetUp() override {
        // dravoli-assets is run with the temporary directory as its argument to lay down the
        // sample data the program starts with.
        ASSERT_EQ(RunTool("dravoli-assets", {Dir.Path()}, Dir.Path()).ExitCode, 0);
        WriteFileBytes(Dir.File("work.lvl"), Bytes(Level));
    }
    // A pack whose level #1 the decoder refuses.
    std::vector<uint8_t> DamagedPack() {
        // The damage sits in #1, between two intact sections, so the scan accepts #0 before it
        // fails.
        auto second = SectionOf(TestLevel("Two", 2));
        second[0] = 8; // more final bits than a byte holds
        return Join({SectionOf(TestLevel("One", 1)), second, SectionOf(TestLevel("Three", 3))});
    }
    // What the listing shows for a scan of the damaged pack under name.
    std::vector<std::string> Listing(const std::string &name) {
        // Scans the same bytes in-process, so CodecState holds the values the program had at the
        // failure. Each line is then built the way the screen should print it.
        LevelPackRecord pack{};
        pack.Bytes = DamagedPack();
        ScanPackBytes(name, pack);
        const CodecStateRecord &s = CodecState;
        return {
            "DecPnt=" + IntToStr(s.DecPnt, 5) + "  Source=\"" + ListingName(s.Source) + "\"",
            "ComPnt=" + IntToStr(s.ComPnt, 5) + "  Target=\"" + ListingName(s.Target) + "\"",
            "BitCnt=" + IntToStr(s.BitCnt, 5),
            "OperNr=" + IntToStr(s.OperNr, 5) + "  Error#=" + IntToStr(s.CodecError, 2),
        };
    }
    // Loads work.lvl first so there is a level to rescue. It then opens the pack through LOAD
    // LEVEL FROM PACK and dumps the failure screen.
    std::string Start(const std::string &pack) {
        return "key Alt+f\nkey d\ntype work.lvl\nkey Enter\nwait 5\n"
               "key Alt+f\nkey l\ntype " +
               pack + "\nkey Enter\nwait 5\ndump failure.bin\n";
    }
};

TEST_F(FailureScreen, DamagedSectionShowsTheListingAndTheSaveEndsTheProgram) {
    WriteFileBytes(Dir.File("dmg.dat"), DamagedPack());
    // After the failure, Enter goes on to the direct save, which gets the name rescue.lvl.
    RunResult r = RunDravoli(Dir.Path(),
                             Start("dmg.dat") + "key Enter\nwait 5\ntype rescue.lvl\nkey Enter\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    const auto lines = SplitLines(r.Out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], Recovery);
    const auto screen = LoadDump(Dir.File("failure.bin"));
    ASSERT_TRUE(screen.Ok);
    EXPECT_TRUE(ScreenHasText(screen.Pixels, "CRITICAL COMPRESSION ERROR #05", ColMessageText));
    EXPECT_TRUE(
        ScreenHasText(screen.Pixels, "Please write down this error listing:", ColMessageText));
    const auto listing = Listing("dmg.dat");
    // substr(12) skips "DecPnt=" and its five-wide number (7 plus 5 characters), so only the name
    // part is pinned. "dmg.dat" is shown as the twelve characters "dmg.dat**   ".
    EXPECT_EQ(listing[0].substr(12), "  Source=\"dmg.dat**   \"");
    EXPECT_EQ(listing[1].substr(12), "  Target=\"*Memory**   \"");
    for (const auto &line : listing)
        EXPECT_TRUE(ScreenHasText(screen.Pixels, line, ColLabelText)) << line;
    // The level loaded before the failure reaches the rescue file unchanged.
    EXPECT_EQ(ReadFileBytes(Dir.File("rescue.lvl")), Bytes(Level));
}

TEST_F(FailureScreen, ProgramEndsEvenWhenTheSaveIsCancelled) {
    WriteFileBytes(Dir.File("damaged1.dat"), DamagedPack());
    // Escape cancels the save and a second Escape follows, yet the output still ends with the
    // recovery line.
    RunResult r =
        RunDravoli(Dir.Path(), Start("damaged1.dat") + "key Escape\nwait 5\nkey Escape\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    const auto lines = SplitLines(r.Out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], Recovery);
    const auto screen = LoadDump(Dir.File("failure.bin"));
    ASSERT_TRUE(screen.Ok);
    // A name of twelve characters is listed as it is.
    EXPECT_TRUE(ScreenHasText(screen.Pixels, Listing("damaged1.dat")[0], ColLabelText));
    EXPECT_NE(Listing("damaged1.dat")[0].find("\"damaged1.dat\""), std::string::npos);
}

} // namespace
