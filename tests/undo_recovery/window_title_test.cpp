// The level's title reaches the real window (under Xvfb, read back with xprop).
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/e2e.h"
#include "support/xvfb.h"

namespace {

constexpr const char *XpropPath = "/usr/bin/xprop";

// Starts a program in cwd; its standard output goes to outPath (or nowhere).
pid_t Start(const std::vector<std::string> &argv, const std::string &cwd, const EnvList &env,
            const std::string &outPath = "") {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (chdir(cwd.c_str()) != 0) _exit(127);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(outPath.empty() ? null : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
    dup2(null, 2);
    for (const auto &[key, value] : env)
        setenv(key.c_str(), value.c_str(), 1);
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

TEST(WindowTitle, ShowsTheLevelsTitle) {
    if (access(XvfbPath, X_OK) != 0 || access(XpropPath, X_OK) != 0)
        GTEST_SKIP() << "Xvfb or xprop is not installed: no window test";
    TempDir dir;
    WriteSampleData(dir.Path());
    const XvfbServer xvfb = StartXvfb();
    if (xvfb.Display.empty()) GTEST_SKIP() << "Xvfb did not start: no window test";
    const std::string &display = xvfb.Display;
    const EnvList env = {{"DISPLAY", ":" + display},
                         {"SDL_VIDEODRIVER", "x11"},
                         // The system's display libraries keep their buffers to the end.
                         {"LSAN_OPTIONS", "detect_leaks=0"}};
    const pid_t editor = Start({DRAVOLI_BIN}, dir.Path(), env);

    // The window is found by its name as the editor starts, then read until
    // the editor has given it the level's.
    const std::string wanted = "\"Dravoli - Dravoli generated Level\"";
    std::string seen;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (seen.find(wanted) == std::string::npos && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const pid_t xprop =
            Start({XpropPath, "-name", "Dravoli - Dravoli generated Level", "_NET_WM_NAME"},
                  dir.Path(), env, dir.File("title.txt"));
        waitpid(xprop, nullptr, 0);
        seen = ReadFileText(dir.File("title.txt"));
    }
    Stop(editor);
    Stop(xvfb.Pid);
    EXPECT_NE(seen.find(wanted), std::string::npos) << seen;
}

} // namespace
