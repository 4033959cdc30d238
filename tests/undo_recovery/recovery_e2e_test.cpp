// The recovery file in the real program: written after a change, offered
// after the process was killed, restored byte for byte or removed.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "undo_recovery_fixture.h"

namespace {

constexpr int Rx = 55, Ry = 50, Rw = 209, Rh = 61; // the recovery question

// Runs the program in dir on the script and kills it with SIGKILL a second
// after `file` holds `content` (or after a minute). True when it had.
bool RunUntilFileThenKill(const std::string &dir, const std::string &script,
                          const std::string &file, const std::vector<uint8_t> &content) {
    WriteFileText(dir + "/" + ScriptFileName, script);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        setenv("DRAVOLI_SCRIPT", ScriptFileName, 1);
        setenv("DRAVOLI_CLOCK", "10:00:00", 1);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execl(DRAVOLI_BIN, DRAVOLI_BIN, static_cast<char *>(nullptr));
        _exit(127);
    }
    if (pid < 0) return false;
    bool seen = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!seen && std::chrono::steady_clock::now() < end) {
        seen = ReadFileBytes(file) == content;
        if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (seen) std::this_thread::sleep_for(std::chrono::seconds(1));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return seen && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(UndoRecoveryTest, TheRecoveryFileHoldsTheLevelAfterEachChange) {
    // The script runs out without quitting: the program is stopped, not closed.
    const RunResult r = Run(LoadDirectly("base.lvl") + TakeFirstPiece() + "key Right\nwait 5\n" +
                            "key Down\nwait 5\n");
    EXPECT_EQ(r.ExitCode, 3) << r.Err;
    EXPECT_EQ(ReadFileBytes(Dir.File("dravoli.rec")), BaseWithFirstPieceMoved(1, 1));

    // Undone back to the level as loaded: nothing to recover, the file goes.
    std::remove(Dir.File("dravoli.rec").c_str());
    const RunResult undone = Run(LoadDirectly("base.lvl") + TakeFirstPiece() +
                                 "key Right\nwait 5\nkey Ctrl+z\nwait 5\n");
    EXPECT_EQ(undone.ExitCode, 3) << undone.Err;
    EXPECT_FALSE(FileExists(Dir.File("dravoli.rec")));
}

TEST_F(UndoRecoveryTest, AfterAKillTheLevelIsOfferedAndRestoredByteForByte) {
    // A burst of steps, then a kill a second after the last one.
    const std::vector<uint8_t> changed = BaseWithFirstPieceMoved(10, 0);
    std::string burst;
    for (int i = 0; i < 10; ++i)
        burst += "key Right\n";
    ASSERT_TRUE(RunUntilFileThenKill(Dir.Path(),
                                     "move 160 150\nwait 20\n" + LoadDirectly("base.lvl") +
                                         TakeFirstPiece() + burst + "wait 100000000\n",
                                     Dir.File("dravoli.rec"), changed));
    ASSERT_EQ(ReadFileBytes(Dir.File("dravoli.rec")), changed);

    const RunResult r = Run("dump offer.dump\nkey y\nwait 5\n" + SaveDirectly("back.lvl") + Quit);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const ScreenDump offer = LoadDump(Dir.File("offer.dump"));
    EXPECT_TRUE(ShowsQuestion(offer, offer, Rx, Ry, Rw, Rh, RecoveryLines, 160, 150));
    EXPECT_EQ(ReadFileBytes(Dir.File("back.lvl")), changed);
    EXPECT_FALSE(FileExists(Dir.File("dravoli.rec")));
}

TEST_F(UndoRecoveryTest, ARestoredLevelIsUnsavedAndNoRemovesTheFile) {
    const std::vector<uint8_t> changed = BaseWithFirstPieceMoved(1, 0);
    // YES: the guard protects the restored level, and the file stays while it does.
    WriteFileBytes(Dir.File("dravoli.rec"), changed);
    RunResult r = Run("key y\nwait 5\nkey Escape\nwait 5\ndump quit.dump\nkey n\nwait 5\n");
    EXPECT_EQ(r.ExitCode, 3) << r.Err;
    EXPECT_TRUE(BoxAt(LoadDump(Dir.File("quit.dump")), 60, 55, 199, 49));
    EXPECT_EQ(ReadFileBytes(Dir.File("dravoli.rec")), changed);

    // NO: the file goes and the new level stays; its content is kept as
    // dravoli.rec~, in case NO was a mistake.
    r = Run("key n\nwait 5\n" + SaveDirectly("new.lvl") + Quit);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_FALSE(FileExists(Dir.File("dravoli.rec")));
    EXPECT_EQ(ReadFileBytes(Dir.File("dravoli.rec~")), changed);
    r = Run(LoadDirectly("dravoli.rec~") + SaveDirectly("undone.lvl") + Quit);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(ReadFileBytes(Dir.File("undone.lvl")), changed);
    const std::vector<uint8_t> fresh = ReadFileBytes(Dir.File("new.lvl"));
    ASSERT_EQ(fresh.size(), 2048u);
    EXPECT_EQ(std::string(fresh.begin() + OffsetTitle, fresh.begin() + OffsetTitle + 24),
              " Dravoli generated Level");
}

TEST_F(UndoRecoveryTest, ARecoveryFileThatCannotBeWrittenNeverStopsEditing) {
    // A directory of that name: neither offered nor replaced nor removed;
    // the user is told once.
    ASSERT_EQ(mkdir(Dir.File("dravoli.rec").c_str(), 0755), 0);
    const RunResult r =
        Run("key Enter\nwait 5\n" + LoadDirectly("base.lvl") + TakeFirstPiece() +
            "key Right\nwait 5\n" + "key Down\nwait 5\n" + SaveDirectly("kept.lvl") + Quit);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(ReadFileBytes(Dir.File("kept.lvl")), BaseWithFirstPieceMoved(1, 1));
    struct stat st {};
    EXPECT_TRUE(stat(Dir.File("dravoli.rec").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

TEST_F(UndoRecoveryTest, OnlyARecoveryFileWithWorkInItIsOffered) {
    // A new level of the sample's first set, as the editor makes it.
    GraphicSetState.CurrentGraphicSet = 0;
    NewLevel();
    const std::vector<uint8_t> fresh = Bytes(LevelImage);
    struct Case {
        const char *Name;
        std::vector<uint8_t> Content;
    };
    std::vector<uint8_t> shorter = Bytes(Base), longer = Bytes(Base);
    shorter.pop_back();
    longer.push_back(0);
    const Case cases[] = {
        {"one byte short", shorter},
        {"one byte long", longer},
        {"a new level", fresh},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFileBytes(Dir.File("dravoli.rec"), c.Content);
        const RunResult r = Run("dump start.dump\n" + SaveDirectly("first.lvl") + Quit);
        ASSERT_EQ(r.ExitCode, 0) << r.Err;
        EXPECT_FALSE(BoxAt(LoadDump(Dir.File("start.dump")), Rx, Ry, Rw, Rh));
        // Not offered, and left alone.
        EXPECT_EQ(ReadFileBytes(Dir.File("dravoli.rec")), c.Content);
        EXPECT_EQ(ReadFileBytes(Dir.File("first.lvl")), fresh);
        std::remove(Dir.File("first.lvl").c_str());
    }
}

} // namespace
