// The real program finds the data file and the graphic sets whatever the case
// of their names, as users copy the game's files in capitals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "support/e2e.h"

namespace {

const std::string Farewell = "Thank You for using DRAVOLI . Have a nice DOS !";
const std::string Recovery = "Program recovery successful. Fix the problem and restart Dravoli.";
const std::string DataFileMissing =
    "Dravoli could not open its neccessary datafile DRAVOLI.DAT ...";

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// The sample files in dir, named by rename (the names dravoli-assets gives in, the names
// to write out).
void WriteSamples(const TempDir &dir, std::string (*rename)(const std::string &)) {
    const std::string assets =
        dir.Path() + "/../" + std::filesystem::path(dir.Path()).filename().string() + "-assets";
    RunResult r = RunTool("dravoli-assets", {assets}, dir.Path());
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    for (const auto &entry : std::filesystem::directory_iterator(assets)) {
        const std::string name = entry.path().filename().string();
        WriteFileBytes(dir.File(rename(name)), ReadFileBytes(entry.path().string()));
    }
    std::filesystem::remove_all(assets);
}

bool HasLine(const RunResult &r, const std::string &line) {
    const std::vector<std::string> lines = SplitLines(r.Out);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

constexpr const char *QuitScript = "key Escape\nkey y\n";

} // namespace

TEST(GameFileNames, CapitalAndMixedCaseNamesAreFound) {
    struct Case {
        const char *what;
        std::string (*rename)(const std::string &);
    };
    const Case cases[] = {
        {"as written", [](const std::string &n) { return n; }},
        {"capitals", [](const std::string &n) { return Upper(n); }},
        {"mixed",
         [](const std::string &n) {
             return n == "dravoli.dat" ? std::string("Dravoli.Dat")
                                       : Upper(n.substr(0, 1)) + n.substr(1);
         }},
    };
    std::vector<uint8_t> firstScreen;
    for (const Case &c : cases) {
        TempDir dir;
        WriteSamples(dir, c.rename);
        // Once the editor is up (well after the mouse is installed), its screen.
        RunResult r = RunDravoli(dir.Path(), "move 160 100\nwait 600\ndump screen.bin\n" +
                                                 std::string(QuitScript));
        EXPECT_EQ(r.ExitCode, 0) << c.what << r.Err;
        EXPECT_TRUE(HasLine(r, Farewell)) << c.what << "\n" << r.Out;
        EXPECT_FALSE(HasLine(r, Recovery)) << c.what << "\n" << r.Out;
        // The same graphic set and level whatever the names' case.
        const std::vector<uint8_t> screen = ReadFileBytes(dir.File("screen.bin"));
        ASSERT_EQ(screen.size(), 64768u) << c.what;
        if (firstScreen.empty())
            firstScreen = screen;
        else
            EXPECT_TRUE(screen == firstScreen) << c.what;
    }
}

TEST(GameFileNames, MissingOrAmbiguousFilesAreNotGuessed) {
    {
        // Two data files that differ only in case: neither is taken.
        TempDir dir;
        WriteSamples(dir, [](const std::string &n) { return Upper(n); });
        WriteFileBytes(dir.File("Dravoli.dat"), ReadFileBytes(dir.File("DRAVOLI.DAT")));
        RunResult r = RunDravoli(dir.Path(), QuitScript);
        EXPECT_EQ(r.ExitCode, 0) << r.Err;
        EXPECT_TRUE(HasLine(r, DataFileMissing)) << r.Out;
    }
    {
        // Graphic sets whose picture files are missing in any case: the notice.
        TempDir dir;
        WriteSamples(dir, [](const std::string &n) { return Upper(n); });
        std::filesystem::remove(dir.File("VGAGR0.DAT"));
        std::filesystem::remove(dir.File("GROUND1.DAT"));
        RunResult r = RunDravoli(dir.Path(), QuitScript);
        EXPECT_EQ(r.ExitCode, 0) << r.Err;
        EXPECT_TRUE(HasLine(r, Recovery)) << r.Out;
    }
}
