// The windowed back end in a real window under Xvfb: the demo opens its
// window, the picture reaches the screen scaled to 4:3, an idle program
// sleeps, and the close request ends it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/e2e.h"
#include "support/xvfb.h"

namespace {

// A child process whose output goes to a file.
struct Child {
    pid_t Pid = -1;
    int Wait() {
        int status = 0;
        if (Pid > 0 && waitpid(Pid, &status, 0) == Pid) {
            Pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return -1;
    }
    void Stop() {
        if (Pid > 0) {
            kill(Pid, SIGKILL);
            Wait();
        }
    }
    ~Child() { Stop(); }
};

// Starts a program with stdout and stderr into outPath; extraFd stays open in the child.
pid_t Spawn(const std::vector<std::string> &argv, const std::string &outPath, const EnvList &env,
            int extraFd = -1) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
    }
    int in = open("/dev/null", O_RDONLY);
    if (in >= 0) dup2(in, 0);
    for (const auto &[key, value] : env)
        setenv(key.c_str(), value.c_str(), 1);
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    (void)extraFd;
    execv(args[0], args.data());
    _exit(127);
}

bool WaitFor(const std::function<bool()> &condition, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

uint32_t Be32(const std::vector<uint8_t> &b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// The screen of Xvfb's frame buffer file (XWD, 32 bits a pixel) as RGB.
struct Frame {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Rgb;
};

bool ReadFrame(const std::string &path, Frame &frame) {
    std::vector<uint8_t> b = ReadFileBytes(path);
    if (b.size() < 100) return false;
    uint32_t headerSize = Be32(b, 0);
    uint32_t width = Be32(b, 16);
    uint32_t height = Be32(b, 20);
    uint32_t byteOrder = Be32(b, 28); // 0 LSB first
    uint32_t bitsPerPixel = Be32(b, 44);
    uint32_t bytesPerLine = Be32(b, 48);
    uint32_t colours = Be32(b, 76);
    size_t data = headerSize + size_t{colours} * 12;
    if (bitsPerPixel != 32 || b.size() < data + size_t{bytesPerLine} * height) return false;
    frame.Width = static_cast<int>(width);
    frame.Height = static_cast<int>(height);
    frame.Rgb.resize(size_t{width} * height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t *p = &b[data + y * bytesPerLine + x * 4];
            uint32_t v =
                byteOrder == 0 ? (p[2] << 16 | p[1] << 8 | p[0]) : (p[1] << 16 | p[2] << 8 | p[3]);
            frame.Rgb[y * width + x] = v & 0xFFFFFF;
        }
    return true;
}

struct Box {
    int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
};

Box Find(const Frame &f, uint32_t rgb) {
    Box box;
    for (int y = 0; y < f.Height; ++y)
        for (int x = 0; x < f.Width; ++x)
            if (f.Rgb[y * f.Width + x] == rgb) {
                box.Left = std::min(box.Left, x);
                box.Right = std::max(box.Right, x);
                box.Top = std::min(box.Top, y);
                box.Bottom = std::max(box.Bottom, y);
            }
    return box;
}

// Time the process's threads spent on a processor, from the scheduler's own
// sums (exact, unlike the tick-sampled times of /proc/PID/stat).
double CpuSeconds(pid_t pid) {
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator(tasks, error)) {
        unsigned long long ns = 0;
        std::string stat = ReadFileText(task.path().string() + "/schedstat");
        if (std::sscanf(stat.c_str(), "%llu", &ns) == 1) total += static_cast<double>(ns) / 1e9;
    }
    return total;
}

} // namespace

TEST(WindowSmoke, OpensDrawsPresentsScaledSleepsWhenIdleAndCloses) {
    if (access(XvfbPath, X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed: no window test";
    TempDir dir;
    const XvfbServer server = StartXvfb({"-fbdir", dir.Path(), "-br"});
    Child xvfb;
    xvfb.Pid = server.Pid;
    const std::string &display = server.Display;
    if (display.empty()) GTEST_SKIP() << "Xvfb did not start: no window test";

    Child demo;
    demo.Pid = Spawn({ToolPath("dravoli-platform-demo")}, dir.File("demo.out"),
                     {{"DISPLAY", ":" + display},
                      {"SDL_VIDEODRIVER", "x11"},
                      // The system's D-Bus library that SDL loads keeps its buffers to the
                      // end; the demo's own code is leak-checked by the scripted runs.
                      {"LSAN_OPTIONS", "detect_leaks=0"}});
    ASSERT_TRUE(WaitFor(
        [&] { return ReadFileText(dir.File("demo.out")).find("shift=") != std::string::npos; }, 30))
        << ReadFileText(dir.File("demo.out"));
    EXPECT_NE(ReadFileText(dir.File("demo.out")).find("backend sdl"), std::string::npos);

    // The demo's pointer (orange, a 5-pixel cross at 160, 100) as it reached the screen.
    Frame frame;
    Box pointer;
    ASSERT_TRUE(WaitFor(
        [&] {
            if (!ReadFrame(dir.File("Xvfb_screen0"), frame)) return false;
            pointer = Find(frame, 0xFF8200);
            return pointer.Right >= 0;
        },
        10))
        << "the picture never reached the screen";
    // 1280 x 1024 fits three times 320 x 240: five pixels 15 wide, 18 tall.
    EXPECT_EQ(pointer.Right - pointer.Left + 1, 15);
    EXPECT_NEAR(pointer.Bottom - pointer.Top + 1, 18, 1);
    Box white = Find(frame, 0xFFFFFF);
    // The frame around the colour table starts at picture (2, 22).
    EXPECT_EQ(pointer.Left - white.Left, (158 - 2) * 3);

    // Idle: the timer runs and a palette entry cycles off screen, nothing else.
    double before = CpuSeconds(demo.Pid);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    double used = CpuSeconds(demo.Pid) - before;
    EXPECT_LT(used, 0.2) << "an idle program must sleep, it used " << used << " s in 2 s";

    // SDL turns the termination signal into a close request.
    kill(demo.Pid, SIGTERM);
    EXPECT_EQ(demo.Wait(), 0);
    EXPECT_NE(ReadFileText(dir.File("demo.out")).find("end close"), std::string::npos)
        << ReadFileText(dir.File("demo.out"));
    kill(xvfb.Pid, SIGTERM);
    xvfb.Wait();
}

// The line of the demo's output that begins with `prefix`, or "".
std::string LineStarting(const std::string &text, const std::string &prefix) {
    for (const std::string &line : SplitLines(text))
        if (line.rfind(prefix, 0) == 0) return line;
    return "";
}

static bool MesaDriversInstalled() {
    for (const char *path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                             "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
                             "/usr/lib/dri/swrast_dri.so", "/usr/lib64/dri/swrast_dri.so"})
        if (access(path, R_OK) == 0) return true;
    return false;
}

TEST(WindowSmoke, SoftwareRendererByDefaultTheAcceleratedOneWhenAskedFor) {
    if (access(XvfbPath, X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed: no window test";
    TempDir dir;
    const XvfbServer server = StartXvfb();
    Child xvfb;
    xvfb.Pid = server.Pid;
    if (server.Display.empty()) GTEST_SKIP() << "Xvfb did not start: no window test";
    // Xvfb offers OpenGL through Mesa: SDL alone would take it.
    for (const bool accelerated : {false, true}) {
        EnvList env = {{"DISPLAY", ":" + server.Display},
                       {"SDL_VIDEODRIVER", "x11"},
                       {"LSAN_OPTIONS", "detect_leaks=0"}};
        if (accelerated) env.push_back({"DRAVOLI_RENDERER", "accelerated"});
        const std::string out = dir.File(accelerated ? "accelerated.out" : "default.out");
        Child demo;
        demo.Pid = Spawn({ToolPath("dravoli-platform-demo")}, out, env);
        ASSERT_TRUE(
            WaitFor([&] { return ReadFileText(out).find("shift=") != std::string::npos; }, 30))
            << ReadFileText(out);
        const std::string line = LineStarting(ReadFileText(out), "renderer ");
        if (!accelerated) {
            EXPECT_EQ(line, "renderer software");
        } else {
            EXPECT_NE(line.find("(accelerated asked)"), std::string::npos) << line;
            // Without Mesa's drivers there is no OpenGL under Xvfb, and the
            // software renderer is the right fallback.
            if (MesaDriversInstalled()) {
                EXPECT_EQ(line.find("renderer software"), std::string::npos)
                    << "an accelerated renderer was there to be had: " << line;
            }
        }
        kill(demo.Pid, SIGTERM);
        EXPECT_EQ(demo.Wait(), 0);
    }
    kill(xvfb.Pid, SIGTERM);
    xvfb.Wait();
}

TEST(WindowSmoke, NoDisplayMeansNoDisplayEvenWhenSdlFallsBackToAnInvisibleOne) {
    TempDir dir;
    // No X server, no Wayland socket: SDL would settle for its offscreen driver.
    RunResult r = RunProgram(ToolPath("dravoli-platform-demo"), {}, dir.Path(),
                             {{"DISPLAY", ":98765"},
                              {"WAYLAND_DISPLAY", "none"},
                              {"XDG_RUNTIME_DIR", dir.Path()},
                              {"SDL_VIDEODRIVER", "x11,wayland,offscreen"},
                              // Failed display connections leave the system libraries' buffers.
                              {"LSAN_OPTIONS", "detect_leaks=0"}},
                             60);
    EXPECT_EQ(r.ExitCode, 1) << r.Out << r.Err;
    EXPECT_EQ(SplitLines(r.Out), (std::vector<std::string>{"backend sdl", "no display"}));
}
