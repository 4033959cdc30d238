// The two direct file commands, run in-process with their panel, text box,
// question and message boxes driven by an input script.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dialogs/direct_file_dialogs.h"
#include "fixture.h"
#include "level/direct_files.h"
#include "scripted.h"
#include "support/file_growth_limit.h"

namespace {

std::vector<uint8_t> LevelBytes() {
    return std::vector<uint8_t>(LevelImage.Bytes, LevelImage.Bytes + LevelImageBytes);
}

// Runs one command in a temporary directory (the typed names are relative
// to it) with the script as the user's input.
class DirectDialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEditor();
        ASSERT_NE(getcwd(savedCwd_, sizeof savedCwd_), nullptr);
        ASSERT_EQ(chdir(dir_.Path().c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(chdir(savedCwd_), 0); }

    void Run(void (*command)(), const std::string &script) { RunScripted(command, script); }

    std::string File(const std::string &name) const { return dir_.File(name); }
    std::string DumpPath(const std::string &name) const { return dir_.File(name); }

    TempDir dir_;
    char savedCwd_[4096];
};

TEST_F(DirectDialogs, SaveANewFileThenLoadItBack) {
    MakeSampleLevel();
    std::vector<uint8_t> saved = LevelBytes();
    Run(SaveLevelDirectly, "type my.lvl\ndump p.dump\nkey Enter\n");
    EXPECT_EQ(DialogState.DialogCancelled, 0);
    ScreenDump panel = LoadDump(DumpPath("p.dump"));
    ASSERT_TRUE(panel.Ok);
    EXPECT_TRUE(ShowsText(panel, 57, 67, "PLEASE ENTER FILE TO SAVE IN :", ColLabelText));
    EXPECT_TRUE(ShowsText(panel, 57, 97, "ENTER=ACCEPT , ESC=CANCEL", ColLabelText));
    EXPECT_TRUE(ShowsText(panel, 61, 82, "my.lvl", ColEditedText));
    EXPECT_EQ(DialogState.ScreenRefreshRequest, 1);
    EXPECT_EQ(ReadFileBytes(File("my.lvl")), saved);

    NewLevel();
    Run(LoadLevelDirectly, "type my.lvl\ndump p.dump\nkey Enter\n");
    EXPECT_EQ(DialogState.DialogCancelled, 0);
    panel = LoadDump(DumpPath("p.dump"));
    ASSERT_TRUE(panel.Ok);
    EXPECT_TRUE(ShowsText(panel, 57, 67, "PLEASE ENTER FILE TO LOAD FROM :", ColLabelText));
    EXPECT_EQ(EditorState.LevelLoaded, 1);
    EXPECT_EQ(LevelBytes(), saved);
}

TEST_F(DirectDialogs, EscapeOrAnEmptyNameCancels) {
    const char *scripts[] = {"type my.lvl\nkey Escape\n", "key Enter\n", "type    \nkey Enter\n"};
    for (const char *script : scripts) {
        Run(SaveLevelDirectly, script);
        EXPECT_EQ(DialogState.DialogCancelled, 1) << script;
        EXPECT_EQ(DialogState.ScreenRefreshRequest, 1) << script;
        EditorState.LevelLoaded = 1;
        Run(LoadLevelDirectly, script);
        EXPECT_EQ(DialogState.DialogCancelled, 1) << script;
        EXPECT_EQ(EditorState.LevelLoaded, 0) << script;
    }
    EXPECT_FALSE(FileExists(File("my.lvl")));
}

TEST_F(DirectDialogs, OverwriteQuestionAnsweredNoLeavesTheFile) {
    std::vector<uint8_t> old(LevelImageBytes, 0x11);
    WriteFileBytes(File("old.lvl"), old);
    Run(SaveLevelDirectly, "type old.lvl\nkey Enter\ndump q.dump\nkey n\n");
    EXPECT_EQ(DialogState.DialogCancelled, 1);
    EXPECT_EQ(ReadFileBytes(File("old.lvl")), old);
    ScreenDump dump = LoadDump(DumpPath("q.dump"));
    ASSERT_TRUE(dump.Ok);
    EXPECT_TRUE(ShowsLine(dump, 50, 50, 220, 1, "THE FILE WITH NAME"));
    EXPECT_TRUE(ShowsLine(dump, 50, 50, 220, 3, "\"old.lvl\""));
    EXPECT_TRUE(ShowsLine(dump, 50, 50, 220, 5, "ALREADY EXISTS . OVERWRITE IT ?"));

    Run(SaveLevelDirectly, "type old.lvl\nkey Enter\nkey y\n");
    EXPECT_EQ(DialogState.DialogCancelled, 0);
    EXPECT_EQ(ReadFileBytes(File("old.lvl")), LevelBytes());
}

TEST_F(DirectDialogs, LoadRefusesFilesOfTheWrongLength) {
    for (size_t size : {size_t(2047), size_t(2049)}) {
        WriteFileBytes(File("odd.lvl"), std::vector<uint8_t>(size, 0x22));
        std::vector<uint8_t> before = LevelBytes();
        Run(LoadLevelDirectly, "type odd.lvl\nkey Enter\ndump m.dump\nkey Enter\n");
        EXPECT_EQ(DialogState.DialogCancelled, 1);
        EXPECT_EQ(EditorState.LevelLoaded, 0);
        EXPECT_EQ(LevelBytes(), before);
        ScreenDump dump = LoadDump(DumpPath("m.dump"));
        ASSERT_TRUE(dump.Ok);
        EXPECT_TRUE(ShowsLine(dump, 50, 60, 220, 1, "IT DOES NOT SEEM THAT FILE")) << size;
        EXPECT_TRUE(ShowsLine(dump, 50, 60, 220, 3, "\"odd.lvl\"")) << size;
        EXPECT_TRUE(ShowsLine(dump, 50, 60, 220, 5, "IS DIRECTLY SAVED LEMMINGS LEVEL.")) << size;
    }
    Run(LoadLevelDirectly, "type nothing.lvl\nkey Enter\ndump m.dump\nkey Enter\n");
    EXPECT_EQ(DialogState.DialogCancelled, 1);
    ScreenDump dump = LoadDump(DumpPath("m.dump"));
    ASSERT_TRUE(dump.Ok);
    EXPECT_TRUE(ShowsLine(dump, 50, 50, 220, 1, "COULD NOT OPEN FILE"));
    EXPECT_TRUE(ShowsLine(dump, 50, 50, 220, 3, "\"nothing.lvl\""));
}

TEST_F(DirectDialogs, ASaveThatCannotWriteKeepsTheOldFileAndSaysSo) {
    std::vector<uint8_t> old(LevelImageBytes, 0x33);
    WriteFileBytes(File("keep.lvl"), old);
    {
        const FileGrowthLimit limit(1000); // no file may grow past 1000 bytes: every write fails
        Run(SaveLevelDirectly, "type keep.lvl\nkey Enter\nkey y\nkey Enter\n");
    }
    EXPECT_EQ(DialogState.DialogCancelled, 1);
    EXPECT_EQ(ReadFileBytes(File("keep.lvl")), old);
    ASSERT_TRUE(LastScreen.Ok);
    EXPECT_TRUE(ShowsLine(LastScreen, 50, 50, 220, 1, "COULD NOT REPLACE FILE"));
    EXPECT_TRUE(ShowsLine(LastScreen, 50, 50, 220, 3, "\"keep.lvl\""));

    mkdir(File("folder").c_str(), 0755);
    Run(SaveLevelDirectly, "type folder\nkey Enter\ndump m.dump\nkey Enter\n");
    EXPECT_EQ(DialogState.DialogCancelled, 1);
    ScreenDump dump = LoadDump(DumpPath("m.dump"));
    ASSERT_TRUE(dump.Ok);
    EXPECT_TRUE(ShowsLine(dump, 50, 50, 220, 1, "COULD NOT CREATE FILE"));
    EXPECT_TRUE(ShowsLine(dump, 50, 50, 220, 3, "\"folder\""));
}

} // namespace
