/*
 * Supports end-to-end tests that run the built programs as child processes and check the files
 * they leave. RunProgram forks, sends the child's output into two non-blocking pipes, reads them
 * until they close or a deadline passes, then reaps the child; RunDravoli and RunTool only
 * assemble its path, arguments and environment. ExpectMatchesGolden builds on the whole-file
 * helpers and compares screen dumps by pixel, PNG pictures by decoded pixels and anything else by
 * byte. TempDir ties a directory's removal to the outcome of the current test.
 */
#include "support/e2e.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace fs = std::filesystem;

std::string MakeTempDir() {
    // mkdtemp rewrites the trailing XXXXXX in place, so the pattern is copied into a writable,
    // NUL-terminated buffer.
    std::string pattern = (fs::temp_directory_path() / "dravoli-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        ADD_FAILURE() << "cannot create a temporary directory: " << std::strerror(errno);
        // An empty path is returned on failure, and RemoveTempDir does nothing with it.
        return {};
    }
    return buffer.data();
}

void RemoveTempDir(const std::string &dir) {
    if (dir.empty()) return;
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

TempDir::TempDir() : Path_(MakeTempDir()) {}

TempDir::~TempDir() {
    // HasFailure reports on the test running when the destructor runs.
    if (::testing::Test::HasFailure()) {
        std::cerr << "kept the files of the failed test in " << Path_ << "\n";
        return;
    }
    RemoveTempDir(Path_);
}

namespace {

bool SetBlocking(int fd, bool blocking) {
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0) return false;
    // Only O_NONBLOCK changes; the other status flags are written back as read.
    flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return fcntl(fd, F_SETFL, flags) == 0;
}

// Reads what is available from fd; false at end of file.
bool Drain(int fd, std::string &into) {
    char buffer[65536];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, static_cast<size_t>(n));
            continue;
        }
        // Any error other than EAGAIN or EWOULDBLOCK also returns false, so the caller stops
        // watching that pipe; EAGAIN means it is merely empty for now.
        if (n == 0) return false;
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

} // namespace

RunResult RunProgram(const std::string &program, const std::vector<std::string> &args,
                     const std::string &cwd, const EnvList &env, int timeoutSeconds) {
    RunResult result{-1, {}, {}};
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0) {
        result.Err = "pipe failed";
        return result;
    }
    if (pipe(errPipe) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        result.Err = "pipe failed";
        return result;
    }

    // Everything the child needs is prepared before fork (no allocation after it).
    std::vector<std::string> envStrings;
    // Inherited entries whose name is a key of env are dropped and env's entries appended, so env
    // wins: A=1 inherited with {A, 2} in env gives only A=2.
    for (char **e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        bool overridden = false;
        for (const auto &[key, value] : env)
            if (key == name) overridden = true;
        if (!overridden) envStrings.push_back(entry);
    }
    for (const auto &[key, value] : env)
        envStrings.push_back(key + "=" + value);
    std::vector<char *> envp;
    // These pointers point into envStrings and argStrings, which are not modified afterwards, so
    // they stay valid through execve.
    for (auto &s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStrings;
    argStrings.push_back(program);
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (auto &s : argStrings)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    pid_t pid = fork();
    if (pid < 0) {
        result.Err = "fork failed";
        for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
            close(fd);
        return result;
    }
    if (pid == 0) {
        // The child leads its own process group, so kill(-pid) on a time-out also reaches anything
        // it started.
        setpgid(0, 0);
        int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0) dup2(devNull, 0);
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        // The original pipe descriptors are closed after dup2; a stray open write end would keep
        // the parent from ever seeing end of file.
        for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
            close(fd);
        // A failed chdir exits with 126 and a failed exec with 127, both reported to the parent as
        // ordinary exit codes.
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
        execve(program.c_str(), argv.data(), envp.data());
        const char message[] = "exec failed\n";
        ssize_t ignored = write(2, message, sizeof message - 1);
        (void)ignored;
        _exit(127);
    }
    // Closing the parent's write ends lets the pipes report end of file once the child's side
    // closes.
    close(outPipe[1]);
    close(errPipe[1]);
    SetBlocking(outPipe[0], false);
    SetBlocking(errPipe[0], false);

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    bool outOpen = true;
    bool errOpen = true;
    bool timedOut = false;
    while (outOpen || errOpen) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd fds[2];
        int count = 0;
        if (outOpen) fds[count++] = {outPipe[0], POLLIN, 0};
        if (errOpen) fds[count++] = {errPipe[0], POLLIN, 0};
        // The wait is capped at 1000 ms and at the time left, so the deadline is checked at least
        // once a second.
        int ready = poll(fds, static_cast<nfds_t>(count),
                         static_cast<int>(std::min<long long>(left, 1000)));
        if (ready < 0 && errno != EINTR) break;
        // Both open pipes are drained after every wake-up, ready or not; one that reached end of
        // file is left out of the next poll.
        if (outOpen) outOpen = Drain(outPipe[0], result.Out);
        if (errOpen) errOpen = Drain(errPipe[0], result.Err);
    }
    if (timedOut) {
        kill(-pid, SIGKILL);
        // The child itself is also killed directly, which covers the case where it has not yet
        // made its own group.
        kill(pid, SIGKILL);
    }
    close(outPipe[0]);
    close(errPipe[0]);

    int status = 0;
    if (!timedOut) {
        // The pipes closed; the child may still be finishing (or a grandchild
        // held them): wait for it within what is left of the time.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            // Reaping still counts against the same deadline; passing it turns the run into a
            // time-out.
            if (std::chrono::steady_clock::now() >= deadline) {
                timedOut = true;
                kill(-pid, SIGKILL);
                kill(pid, SIGKILL);
                break;
            }
            usleep(1000);
        }
    }
    if (timedOut) {
        // The blocking wait reaps the killed child; Err keeps what was captured before the note.
        waitpid(pid, &status, 0);
        result.ExitCode = -1;
        result.Err += "\n[killed after " + std::to_string(timeoutSeconds) + " s]\n";
        return result;
    }
    // A child ended by signal N reports 128 plus N, so SIGKILL (9) gives 137.
    if (WIFEXITED(status))
        result.ExitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.ExitCode = 128 + WTERMSIG(status);
    return result;
}

RunResult RunDravoli(const std::string &dir, const std::string &script,
                     const std::vector<std::string> &args, const EnvList &env) {
    std::string scriptPath = dir + "/" + ScriptFileName;
    WriteFileText(scriptPath, script);
    // The defaults come first; an env key matching one replaces its value in place and other keys
    // are appended, so {DRAVOLI_CLOCK, 23:59:59} changes only the clock.
    EnvList full = {{"DRAVOLI_SCRIPT", scriptPath}, {"DRAVOLI_CLOCK", "10:00:00"}};
    for (const auto &[key, value] : env) {
        bool replaced = false;
        for (auto &entry : full)
            if (entry.first == key) {
                entry.second = value;
                replaced = true;
            }
        if (!replaced) full.emplace_back(key, value);
    }
    // dir is the working directory, so relative paths the script uses resolve inside it.
    return RunProgram(DRAVOLI_BIN, args, dir, full);
}

std::string ToolPath(const std::string &tool) {
    return std::string(DRAVOLI_TOOLS_DIR) + "/" + tool;
}

RunResult RunTool(const std::string &tool, const std::vector<std::string> &args,
                  const std::string &cwd) {
    return RunProgram(ToolPath(tool), args, cwd);
}

void WriteSampleData(const std::string &dir) {
    RunResult r = RunTool("dravoli-assets", {dir}, dir);
    // Only a nonzero exit fails the test, with the tool's stderr shown.
    if (r.ExitCode != 0)
        ADD_FAILURE() << "dravoli-assets " << dir << " failed (" << r.ExitCode << "): " << r.Err;
}

// Whole files in large reads: a stream iterator takes a call per byte, which
// the sanitizers made the slowest part of the file-safety tests. No size is
// asked first, so files of /proc (size 0) read whole too.
std::vector<uint8_t> ReadFileBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    // An unopenable file gives the same empty vector as an empty file; callers tell them apart
    // with FileExists.
    if (!in) return {};
    std::vector<uint8_t> bytes;
    constexpr size_t Chunk = 1 << 16;
    for (;;) {
        const size_t had = bytes.size();
        // Each pass grows by 64 KiB, reads into the new tail and trims to gcount; a 100000-byte
        // file takes 65536, then 34464 with a short read that ends the loop.
        bytes.resize(had + Chunk);
        in.read(reinterpret_cast<char *>(bytes.data() + had), Chunk);
        bytes.resize(had + static_cast<size_t>(in.gcount()));
        if (!in) break;
    }
    return bytes;
}

void WriteFileBytes(const std::string &path, const std::vector<uint8_t> &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // An open failure or a short write leaves the stream failed and fails the test.
    if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::string ReadFileText(const std::string &path) {
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void WriteFileText(const std::string &path, const std::string &text) {
    WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool FileExists(const std::string &path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

ScreenDump LoadDump(const std::string &path) {
    ScreenDump dump;
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    // Exactly 64000 pixel bytes followed by 256 palette entries of 3 bytes are required; any other
    // size leaves Ok false.
    if (bytes.size() != 64000 + 768) return dump;
    dump.Pixels.assign(bytes.begin(), bytes.begin() + 64000);
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c)
            dump.Palette[i][c] = bytes[64000 + i * 3 + c];
    dump.Ok = true;
    return dump;
}

bool WriteDumpPng(const ScreenDump &dump, const std::string &path) {
    if (!dump.Ok) return false;
    std::vector<uint8_t> rgb(64000 * 3);
    for (int i = 0; i < 64000; ++i)
        for (int c = 0; c < 3; ++c) {
            // Each 6-bit value is widened to 8 bits by shifting left 2 and repeating its top two
            // bits below: 63 becomes 255, 32 becomes 130, 0 stays 0.
            uint8_t v = dump.Palette[dump.Pixels[i]][c] & 63;
            rgb[i * 3 + c] = static_cast<uint8_t>((v << 2) | (v >> 4));
        }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = 320;
    png.height = 200;
    png.format = PNG_FORMAT_RGB;
    // Stride 0 tells libpng the rows are packed, 320 times 3 bytes each.
    return png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

void ExpectMatchesGolden(const std::string &actualPath, const std::string &goldenPath) {
    // A path starting with '/' is used as is; any other is taken relative to DRAVOLI_SOURCE_DIR.
    std::string golden = !goldenPath.empty() && goldenPath[0] == '/'
                             ? goldenPath
                             : std::string(DRAVOLI_SOURCE_DIR) + "/" + goldenPath;
    std::vector<uint8_t> actual = ReadFileBytes(actualPath);
    // An existing empty file is still compared; only a file that does not exist fails here.
    if (actual.empty() && !FileExists(actualPath)) {
        ADD_FAILURE() << "no file " << actualPath << " to compare with " << goldenPath;
        return;
    }
    const char *update = std::getenv("DRAVOLI_UPDATE_GOLDEN");
    // Update mode writes the actual bytes as the golden copy, creating its directories, and passes
    // without comparing.
    if (update != nullptr && std::string(update) == "1") {
        std::error_code ignored;
        fs::create_directories(fs::path(golden).parent_path(), ignored);
        WriteFileBytes(golden, actual);
        return;
    }
    if (!FileExists(golden)) {
        ADD_FAILURE() << "no golden file " << goldenPath
                      << " (run with DRAVOLI_UPDATE_GOLDEN=1 to make it)";
        return;
    }
    std::vector<uint8_t> expected = ReadFileBytes(golden);
    if (actual == expected) return;
    ScreenDump a = LoadDump(actualPath);
    ScreenDump e = LoadDump(golden);
    // When both files are dumps and all 64000 pixels agree, the difference must lie in the
    // palette.
    if (a.Ok && e.Ok) {
        // The first differing index i names pixel (i % 320, i / 320), so i = 650 gives (10, 2).
        std::string where = "the palette";
        for (int i = 0; i < 64000; ++i)
            if (a.Pixels[i] != e.Pixels[i]) {
                where = "pixel (" + std::to_string(i % 320) + ", " + std::to_string(i / 320) +
                        "): " + std::to_string(a.Pixels[i]) + " instead of " +
                        std::to_string(e.Pixels[i]);
                break;
            }
        WriteDumpPng(a, actualPath + ".png");
        WriteDumpPng(e, actualPath + ".golden.png");
        ADD_FAILURE() << actualPath << " differs from " << goldenPath << " first at " << where
                      << "; pictures: " << actualPath << ".png, " << actualPath << ".golden.png";
        return;
    }
    // Pictures compare by their pixels: another libpng or zlib may pack the
    // same picture into other bytes.
    const RgbImage pa = LoadPng(actualPath);
    const RgbImage pe = LoadPng(golden);
    // Two PNG files match when their sizes and decoded RGB agree, whatever their bytes.
    if (pa.Ok && pe.Ok) {
        if (pa.Width == pe.Width && pa.Height == pe.Height && pa.Rgb == pe.Rgb) return;
        std::string where = "its size";
        if (pa.Width == pe.Width && pa.Height == pe.Height)
            for (size_t i = 0; i < pa.Rgb.size(); ++i)
                if (pa.Rgb[i] != pe.Rgb[i]) {
                    // Byte i belongs to pixel i / 3, so byte 2000 of a 320-wide picture is pixel
                    // 666, at (26, 2).
                    const size_t p = i / 3;
                    where = "pixel (" + std::to_string(p % pa.Width) + ", " +
                            std::to_string(p / pa.Width) + ")";
                    break;
                }
        ADD_FAILURE() << actualPath << " differs from " << goldenPath << " first at " << where
                      << " (rerun with DRAVOLI_UPDATE_GOLDEN=1 if the change is intended)";
        return;
    }
    // at stops at the first difference or at the end of the shorter file, so a prefix of the other
    // reports its own length.
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    ADD_FAILURE() << actualPath << " differs from " << goldenPath << " first at byte " << at
                  << " (sizes " << actual.size() << " and " << expected.size() << ")";
}

RgbImage LoadPng(const std::string &path) {
    RgbImage image;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
    // Setting the format after the header is read makes libpng convert any file to 8-bit RGB,
    // which PNG_IMAGE_SIZE then sizes.
    png.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return image;
    }
    image.Ok = true;
    image.Width = static_cast<int>(png.width);
    image.Height = static_cast<int>(png.height);
    image.Rgb = std::move(rgb);
    return image;
}

std::vector<std::string> SplitLines(const std::string &text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // A final newline ends the loop with start equal to the size, so "a\nb\n" gives two lines;
    // "a\n\nb" keeps the empty middle one.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Only one carriage return directly before the line end is removed.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}
