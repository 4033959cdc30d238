// The recovery file as the editor's own scratch file: never written through
// a link, two editors in one directory keep their own files, a file this
// user cannot manage is left alone, and leftover temporary files go.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/screen_checks.h"
#include "undo_recovery_fixture.h"

namespace {

constexpr int Rx = 55, Ry = 50, Rw = 209, Rh = 61; // the recovery question
constexpr int Nx = 40, Ny = 50, Nw = 240;          // our notices

// The count includes overlapping matches, because each search restarts one character after the
// last match. It is used to check that a console message appears exactly once.
size_t Count(const std::string &text, const std::string &part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The program running in dir on its own script file, its output in outFile.
pid_t Start(const std::string &dir, const std::string &scriptName, const std::string &script,
            const std::string &outFile) {
    // Each program reads its script from its own file name in dir, so two programs in one
    // directory do not share a script.
    WriteFileText(dir + "/" + scriptName, script);
    const pid_t pid = fork();
    if (pid == 0) {
        // In the child, failing to enter dir or to exec ends it with 127, so it never runs on
        // inside the test.
        if (chdir(dir.c_str()) != 0) _exit(127);
        setenv("DRAVOLI_SCRIPT", scriptName.c_str(), 1);
        setenv("DRAVOLI_CLOCK", "10:00:00", 1);
        const int null = open("/dev/null", O_RDWR);
        // stdout goes to outFile so the test can read the console messages; stdin and stderr go to
        // /dev/null.
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(null, 0);
        dup2(out, 1);
        dup2(null, 2);
        execl(DRAVOLI_BIN, DRAVOLI_BIN, static_cast<char *>(nullptr));
        _exit(127);
    }
    return pid;
}

// done is checked every 20 ms for up to 60 seconds. The result is true as soon as done holds and
// false on time-out, so a program that hangs fails the test instead of blocking it.
bool WaitUntil(const std::function<bool()> &done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// SIGKILL gives the program no chance to remove its recovery file. waitpid reaps the child.
void Kill(pid_t pid) {
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

// The pointer moves and 20 ticks pass before the scripted edit begins.
const char *const Editing = "move 160 150\nwait 20\n";

// Three targets are tried in turn: the data file, a pack file and a name with no file behind it.
// Each round links dravoli.rec to the target, dismisses the notice with Enter, makes one move,
// waits, and quits with y.
TEST_F(UndoRecoveryTest, ALinkNamedLikeTheRecoveryFileLeavesItsTargetAlone) {
    for (const char *target : {"dravoli.dat", "level000.dat", "missing.dat"}) {
        SCOPED_TRACE(target);
        // The target is read before the run. For missing.dat this is the result for an absent
        // file, and it must stay that way: the link is not followed to create the file.
        const std::vector<uint8_t> before = ReadFileBytes(Dir.File(target));
        // The link's target is relative, so it resolves inside Dir.
        ASSERT_EQ(symlink(target, Dir.File("dravoli.rec").c_str()), 0);
        const RunResult r =
            Run("dump notice.dump\nkey Enter\nwait 5\n" + LoadDirectly("base.lvl") +
                TakeFirstPiece() + "key Right\nwait 150\nkey Escape\nwait 5\nkey y\nwait 5\n");
        ASSERT_EQ(r.ExitCode, 0) << r.Err;
        // The target byte for byte, the link as it was.
        EXPECT_EQ(ReadFileBytes(Dir.File(target)), before);
        // readlink writes no terminator, so the buffer starts zeroed and one byte is kept free.
        char link[64] = {};
        ASSERT_GT(readlink(Dir.File("dravoli.rec").c_str(), link, sizeof link - 1), 0);
        EXPECT_STREQ(link, target);
        // Said once on the console and once in a box.
        EXPECT_EQ(Count(r.Out, "dravoli.rec is not a regular file"), 1u) << r.Out;
        const ScreenDump notice = LoadDump(Dir.File("notice.dump"));
        EXPECT_TRUE(MessageLineShows(notice, Nx, Ny, Nw, 1, "DRAVOLI.REC IS NOT A PLAIN FILE."));
        // The link is not taken for a file to recover.
        EXPECT_FALSE(BoxAt(notice, Rx, Ry, Rw, Rh));
        // The link is removed at the end of each round so that the next symlink call can create
        // the name again.
        unlink(Dir.File("dravoli.rec").c_str());
    }
    // The data file still starts the editor.
    const RunResult again = Run(Quit);
    // A final run with no link checks that dravoli.dat, used as a link target above, still starts
    // the editor.
    EXPECT_EQ(again.ExitCode, 0) << again.Err;
}

// Editor a holds dravoli.rec. Editor b, started while a still runs, must write its edit to
// dravoli-2.rec and say on its console why.
TEST_F(UndoRecoveryTest, TwoEditorsInOneDirectoryKeepTheirOwnRecoveryFiles) {
    const std::vector<uint8_t> first = BaseWithFirstPieceMoved(1, 0);
    const std::vector<uint8_t> second = BaseWithFirstPieceMoved(0, 1);
    const pid_t a =
        Start(Dir.Path(), "a.txt",
              Editing + LoadDirectly("base.lvl") + TakeFirstPiece() + "key Right\nwait 100000000\n",
              Dir.File("a.out"));
    // b starts only once a's file holds a's edit, so a has taken the name first.
    ASSERT_TRUE(WaitUntil([&] { return ReadFileBytes(Dir.File("dravoli.rec")) == first; }));

    // The second one: no question about the first one's live file.
    const pid_t b = Start(Dir.Path(), "b.txt",
                          std::string(Editing) + "dump b.dump\n" + LoadDirectly("base.lvl") +
                              TakeFirstPiece() + "key Down\nwait 100000000\n",
                          Dir.File("b.out"));
    const bool written =
        WaitUntil([&] { return ReadFileBytes(Dir.File("dravoli-2.rec")) == second; });
    // Both are killed before the ASSERT, so a failed wait cannot leave them running.
    Kill(b);
    Kill(a);
    ASSERT_TRUE(written);
    EXPECT_EQ(ReadFileBytes(Dir.File("dravoli.rec")), first);
    // b.dump is taken before b's edit: no recovery question is drawn for a's live file.
    EXPECT_FALSE(BoxAt(LoadDump(Dir.File("b.dump")), Rx, Ry, Rw, Rh));
    EXPECT_NE(ReadFileText(Dir.File("b.out")).find("dravoli.rec is in use by another Dravoli"),
              std::string::npos);

    // Both killed: each file is offered, one at a time.
    const RunResult r = Run("dump q1.dump\nkey n\nwait 5\ndump q2.dump\nkey y\nwait 5\n" +
                            SaveDirectly("back.lvl") + Quit);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // The next run offers both leftovers in turn. n to the first keeps its content as
    // dravoli.rec~. y to the second restores b's edit, which is saved as back.lvl.
    const ScreenDump q1 = LoadDump(Dir.File("q1.dump"));
    const ScreenDump q2 = LoadDump(Dir.File("q2.dump"));
    EXPECT_TRUE(ShowsQuestion(q1, q1, Rx, Ry, Rw, Rh, RecoveryLines, 160, 150));
    EXPECT_TRUE(ShowsQuestion(q2, q2, Rx, Ry, Rw, Rh, RecoveryLines, 160, 150));
    EXPECT_EQ(ReadFileBytes(Dir.File("dravoli.rec~")), first);
    EXPECT_EQ(ReadFileBytes(Dir.File("back.lvl")), second);
    EXPECT_FALSE(FileExists(Dir.File("dravoli.rec")));
    EXPECT_FALSE(FileExists(Dir.File("dravoli-2.rec")));
}

// The file is made read-only. Root could write it anyway, so as root the directory and file are
// given to uid 65534 and the program runs under that id through setpriv.
TEST_F(UndoRecoveryTest, ARecoveryFileThisUserCannotManageIsLeftAloneAndSaidSo) {
    const std::vector<uint8_t> theirs = BaseWithFirstPieceMoved(1, 0);
    const std::string rec = Dir.File("dravoli.rec");
    WriteFileBytes(rec, theirs);
    ASSERT_EQ(chmod(rec.c_str(), 0444), 0);
    const std::string script = std::string(Editing) + "dump notice.dump\nkey Enter\nwait 5\n" +
                               LoadDirectly("base.lvl") + TakeFirstPiece() + "key Down\nwait 5\n";
    WriteFileText(Dir.File(ScriptFileName), script);
    // These are the same two variables Start sets, passed here to RunProgram instead.
    const EnvList env = {{"DRAVOLI_SCRIPT", ScriptFileName}, {"DRAVOLI_CLOCK", "10:00:00"}};
    RunResult r;
    if (geteuid() == 0) {
        // Root writes anything: run as nobody in a directory of nobody's.
        ASSERT_EQ(chown(Dir.Path().c_str(), 65534, 65534), 0);
        ASSERT_EQ(chmod(Dir.Path().c_str(), 0755), 0);
        ASSERT_EQ(chown(rec.c_str(), 65534, 65534), 0);
        r = RunProgram("/usr/bin/setpriv",
                       {"--reuid=65534", "--regid=65534", "--clear-groups", DRAVOLI_BIN},
                       Dir.Path(), env);
        // If the run neither ended with 3 nor dumped a screen, it never got going as that user, so
        // the test is skipped rather than failed.
        if (r.ExitCode != 3 && !FileExists(Dir.File("notice.dump")))
            GTEST_SKIP() << "cannot run as an unprivileged user: " << r.Err;
    } else {
        r = RunProgram(DRAVOLI_BIN, {}, Dir.Path(), env);
    }
    // The exit code is 3 because the script ends without quitting.
    EXPECT_EQ(r.ExitCode, 3) << r.Err;
    const ScreenDump notice = LoadDump(Dir.File("notice.dump"));
    EXPECT_FALSE(BoxAt(notice, Rx, Ry, Rw, Rh)) << "not offered";
    // The notice names the file that cannot be written, and further down names dravoli-2.rec.
    EXPECT_TRUE(MessageLineShows(notice, Nx, Ny, Nw, 1, "DRAVOLI.REC CAN NOT BE WRITTEN"));
    EXPECT_TRUE(MessageLineShows(notice, Nx, Ny, Nw, 7, "DRAVOLI-2.REC ."));
    EXPECT_EQ(Count(r.Out, "dravoli.rec cannot be written or removed"), 1u) << r.Out;
    // The other user's file keeps its bytes, and this run's (0, 1) edit goes to dravoli-2.rec.
    EXPECT_EQ(ReadFileBytes(rec), theirs);
    EXPECT_EQ(ReadFileBytes(Dir.File("dravoli-2.rec")), BaseWithFirstPieceMoved(0, 1));
}

// A child that has already exited gives a pid with no live process behind it. Stale names are
// built from that pid, and kept ones partly from this test's live pid.
TEST_F(UndoRecoveryTest, StartUpRemovesTheTemporaryFilesOfKilledRuns) {
    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    waitpid(dead, nullptr, 0);
    const std::string d = std::to_string(dead);
    const std::string live = std::to_string(getpid());
    // These names should be removed: a leading dot, the file name, dravoli-, a dead pid, a number
    // and .tmp, as regular files.
    const std::vector<std::string> stale = {".dravoli.rec.dravoli-" + d + "-3.tmp",
                                            ".level000.dat.dravoli-" + d + "-0.tmp"};
    // These names differ by one part and must stay: a live pid, a non-numeric counter, no leading
    // dot, or no counter.
    const std::vector<std::string> kept = {
        ".base.lvl.dravoli-" + live + "-1.tmp", ".dravoli.rec.dravoli-" + d + "-x.tmp",
        "dravoli.rec.dravoli-" + d + "-1.tmp", ".dravoli.rec.dravoli-" + d + ".tmp"};
    for (const std::string &name : stale)
        WriteFileText(Dir.File(name), "x");
    for (const std::string &name : kept)
        WriteFileText(Dir.File(name), "x");
    // A directory and a link matching the removable pattern must survive, and the link's target
    // base.lvl must stay untouched.
    const std::string directory = ".x.dravoli-" + d + "-2.tmp";
    const std::string link = ".y.dravoli-" + d + "-2.tmp";
    ASSERT_EQ(mkdir(Dir.File(directory).c_str(), 0755), 0);
    ASSERT_EQ(symlink("base.lvl", Dir.File(link).c_str()), 0);

    const RunResult r = Run(Quit);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // Exactly the two stale files are counted, in one message.
    EXPECT_EQ(Count(r.Out, " -Removed 2 temporary files left by an interrupted run."), 1u) << r.Out;
    for (const std::string &name : stale)
        EXPECT_FALSE(FileExists(Dir.File(name))) << name;
    for (const std::string &name : kept)
        EXPECT_TRUE(FileExists(Dir.File(name))) << name;
    struct stat st {};
    EXPECT_EQ(lstat(Dir.File(directory).c_str(), &st), 0);
    EXPECT_EQ(lstat(Dir.File(link).c_str(), &st), 0);
    EXPECT_EQ(ReadFileBytes(Dir.File("base.lvl")), Bytes(Base));

    // Nothing left: nothing said.
    const RunResult again = Run(Quit);
    // The second start finds nothing to remove and prints no temporary-file message.
    EXPECT_EQ(again.Out.find("temporary file"), std::string::npos) << again.Out;
}

} // namespace
