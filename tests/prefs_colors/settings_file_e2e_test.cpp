// The settings kept between runs in the real program: PREFS writes
// dravoli.ini, the next start reads it; junk and files that cannot be read
// never stop a start and are said on the console.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/e2e.h"
#include "support/screen_checks.h"
#include "ui/color_scheme.h"

namespace {

const char *const OpenPrefs = "click 24 187\nwait 2\n";
const char *const Quit = "key Escape\nkey y\n";
const char *const Closing = "Thank You for using DRAVOLI . Have a nice DOS !";
// Out of the dialog, so no control is lit by the pointer in a dump.
const char *const PointerAway = "move 310 190\nwait 2\n";

bool Contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

class SettingsE2e : public ::testing::Test {
  protected:
    void SetUp() override { WriteSampleData(Dir.Path()); }
    RunResult Run(const std::string &script) const {
        const RunResult r = RunDravoli(Dir.Path(), script);
        EXPECT_EQ(0, r.ExitCode) << r.Err;
        EXPECT_TRUE(Contains(r.Out, Closing)) << r.Out;
        return r;
    }
    std::string Dump(const std::string &name) const { return "dump " + Dir.File(name) + "\n"; }
    TempDir Dir;
};

TEST_F(SettingsE2e, ChangedInPrefsTheyAreTheSameAfterARestart) {
    // SHOW STEEL, IGNORE GROUND FLAG and PUSH TO SCROLL checked; STEEL AREAS
    // moved down one line; SHIFT SIZE 21.
    const std::string changes = "click 37 52\nclick 177 41\nclick 177 131\n"
                                "click 80 121\nclick 136 128\n"
                                "click 252 118\ntype 21\nkey Enter\n";
    Run(std::string(OpenPrefs) + changes + PointerAway + Dump("changed.dmp") + "key Enter\n" +
        Quit);
    const std::string written = ReadFileText(Dir.File("dravoli.ini"));
    for (const char *line : {"show_steel=1\n", "ignore_ground_flag=1\n", "push_to_scroll=1\n",
                             "shift_size=21\n", "selecting_priority=objects,terrain,steel\n"})
        EXPECT_TRUE(Contains(written, line)) << line << " in\n" << written;

    // The next start opens PREFS as the last one left it, and confirming
    // writes the same file.
    const RunResult r =
        Run(std::string(OpenPrefs) + PointerAway + Dump("reopened.dmp") + "key Enter\n" + Quit);
    EXPECT_FALSE(Contains(r.Out, "dravoli.ini")) << r.Out;
    const ScreenDump changed = LoadDump(Dir.File("changed.dmp"));
    const ScreenDump reopened = LoadDump(Dir.File("reopened.dmp"));
    ASSERT_TRUE(changed.Ok && reopened.Ok);
    // All but the priority list, whose highlight starts on the top line again
    // (its order is in the file written below).
    EXPECT_TRUE(SameArea(changed, reopened, 15, 6, 303, 108));
    EXPECT_TRUE(SameArea(changed, reopened, 15, 135, 303, 155));
    EXPECT_TRUE(SameArea(changed, reopened, 15, 109, 35, 134));
    EXPECT_TRUE(SameArea(changed, reopened, 127, 109, 303, 134));
    EXPECT_EQ(ReadFileText(Dir.File("dravoli.ini")), written);
}

TEST_F(SettingsE2e, JunkAndOutOfRangeLinesAreLeftOutOneByOne) {
    WriteFileText(Dir.File("dravoli.ini"), "# kept by hand\n"
                                           "show_steel=1\n"
                                           "shift_size=250\n"
                                           "wobble=1\n"
                                           "push_to_scroll=1\n"
                                           "selecting_priority=terrain,terrain,steel\n");
    const RunResult r = Run(std::string(OpenPrefs) + "key Enter\n" + Quit);
    EXPECT_TRUE(Contains(r.Out, " -dravoli.ini line 3 ignored")) << r.Out;
    EXPECT_TRUE(Contains(r.Out, " -dravoli.ini line 4 ignored")) << r.Out;
    EXPECT_TRUE(Contains(r.Out, " -dravoli.ini line 6 ignored")) << r.Out;
    EXPECT_FALSE(Contains(r.Out, "line 2 ")) << r.Out;
    const std::string written = ReadFileText(Dir.File("dravoli.ini"));
    for (const char *line : {"show_steel=1\n", "push_to_scroll=1\n", "shift_size=8\n",
                             "selecting_priority=objects,steel,terrain\n"})
        EXPECT_TRUE(Contains(written, line)) << line << " in\n" << written;
}

// A file of junk says ten of its lines and how many more, not all of them.
TEST_F(SettingsE2e, AFileOfJunkDoesNotFloodTheConsole) {
    std::string junk;
    for (int i = 0; i < 30; ++i)
        junk += "junk line " + std::to_string(i) + "\n";
    WriteFileText(Dir.File("dravoli.ini"), junk);
    const RunResult r = Run(Quit);
    EXPECT_TRUE(Contains(r.Out, "dravoli.ini line 10 ignored")) << r.Out;
    EXPECT_FALSE(Contains(r.Out, "dravoli.ini line 11 ")) << r.Out;
    EXPECT_TRUE(Contains(r.Out, " -20 more lines of dravoli.ini ignored")) << r.Out;
}

// A file that cannot be read is said once and the defaults hold; PREFS then
// cannot keep the settings there, says so, and leaves that name alone.
TEST_F(SettingsE2e, ADirectoryInItsPlaceNeverStopsTheStart) {
    ASSERT_EQ(0, mkdir(Dir.File("dravoli.ini").c_str(), 0755));
    const RunResult r = Run(std::string(OpenPrefs) + "click 37 52\nkey Enter\nwait 2\n" +
                            Dump("refused.dmp") + "key Enter\n" + Quit);
    EXPECT_TRUE(Contains(r.Out, " -dravoli.ini is not a regular file: default settings used"))
        << r.Out;
    const ScreenDump refused = LoadDump(Dir.File("refused.dmp"));
    EXPECT_TRUE(MessageLineShows(refused, 60, 50, 200, 3, "COULD NOT BE KEPT IN"));
    struct stat st {};
    ASSERT_EQ(0, stat(Dir.File("dravoli.ini").c_str(), &st));
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(SettingsE2e, AFileTooLargeToBeOursIsNotRead) {
    WriteFileText(Dir.File("dravoli.ini"), "show_steel=1\n" + std::string(20000, '#'));
    const RunResult r = Run(std::string(OpenPrefs) + "key Enter\n" + Quit);
    EXPECT_TRUE(Contains(r.Out, " -dravoli.ini is too large: default settings used")) << r.Out;
    EXPECT_TRUE(Contains(ReadFileText(Dir.File("dravoli.ini")), "show_steel=0\n"));
}

} // namespace
